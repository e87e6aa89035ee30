/*
 * Checks calendar arithmetic, parsing and formatting of dates and time spans, and that the current
 * time comes from whichever clock is installed.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Error.h"

namespace sol {
namespace {

TEST(DateTime, CalendarFieldsAndTicksAgree) {
    DateTime epoch(1970, 1, 1);
    EXPECT_EQ(epoch.Ticks(), kUnixEpochTicks);
    DateTime d(2024, 2, 29, 23, 59, 58, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Millisecond(), 123);
    // 31 days of January and 29 of February make 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // Two seconds carry through minute, hour, day and the leap month's end, while the milliseconds
    // stay.
    EXPECT_EQ(d.AddSeconds(2).Format("yyyy-MM-dd HH:mm:ss fff"), "2024-03-01 00:00:00 123");
    // February 2025 has no 29th, so the day is pulled back to the month's last.
    EXPECT_EQ(d.AddMonths(12).Day(), 28);
    EXPECT_EQ(DateTime(2024, 3, 5, 7, 8, 9).Format("yyyy|M|d|H|m|s"), "2024|3|5|7|8|9");
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1'000).Format("HH:mm:ss"), "00:00:01");
    EXPECT_EQ(DateTime(2023, 12, 31) - DateTime(2023, 1, 1), TimeSpan(364 * kTicksPerDay));
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentError);
    EXPECT_THROW(DateTime(1, 1, 1).AddDays(-1), ArgumentError);
    // Far out of range, whether or not the arithmetic would wrap back into the calendar.
    EXPECT_THROW(DateTime(2024, 1, 1).AddTicks(INT64_MAX), ArgumentError);
    // At 10,000 ticks a millisecond this passes 2^64 by 8,384, so unchecked arithmetic would wrap
    // to a believable time just after 1970.
    EXPECT_THROW(DateTime::FromUnixMilliseconds(1'844'674'407'370'956), ArgumentError);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(INT64_MIN), ArgumentError);
}

TEST(DateTime, ParsesExactPatternsAndTheUsualTexts) {
    auto d = DateTime::ParseExact("2024-05-06 07:08:09 010", "yyyy-MM-dd HH:mm:ss fff");
    EXPECT_EQ(d, DateTime(2024, 5, 6, 7, 8, 9, 10));
    // An exact pattern needs all its fields; the milliseconds are missing here.
    EXPECT_THROW(DateTime::ParseExact("2024-05-06 07:08:09", "yyyy-MM-dd HH:mm:ss fff"), ParseError);
    EXPECT_THROW(DateTime::ParseExact("2024-13-06 07:08:09 000", "yyyy-MM-dd HH:mm:ss fff"), ParseError);
    EXPECT_EQ(DateTime::TryParse("2024/5/6 7:08"), DateTime(2024, 5, 6, 7, 8));
    EXPECT_EQ(DateTime::TryParse("2024-05-06T07:08:09.5"), DateTime(2024, 5, 6, 7, 8, 9, 500));
    EXPECT_EQ(DateTime::TryParse(" 2024-05-06 "), DateTime(2024, 5, 6));
    EXPECT_FALSE(DateTime::TryParse("tomorrow"));
    EXPECT_FALSE(DateTime::TryParse(""));
    // Well formed, but February has no 30th, so the calendar is checked as well as the shape.
    EXPECT_FALSE(DateTime::TryParse("2024-02-30"));
}

TEST(TimeSpan, WritesTheStandardForm) {
    EXPECT_EQ(TimeSpan(kTicksPerHour + 2 * kTicksPerMinute + 3 * kTicksPerSecond).ToString(), "01:02:03");
    // A tick is 100 nanoseconds, so five ticks fill the seventh decimal place. The sign stands
    // once, before the days.
    EXPECT_EQ(TimeSpan(-(2 * kTicksPerDay + 5)).ToString(), "-2.00:00:00.0000005");
    EXPECT_EQ(TimeSpan::FromDays(2.5).TotalHours(), 60);
}

TEST(WallClock, AnInstalledClockDrivesNow) {
    struct Fixed : WallClock {
        std::int64_t UtcNowTicks() const override { return DateTime(2030, 1, 2, 3).Ticks(); }
        // The offset of two hours turns 3 o'clock UTC into 5 o'clock local time.
        std::int64_t LocalOffsetTicks(std::int64_t) const override { return 2 * kTicksPerHour; }
    };
    WallClock::Install(std::make_shared<Fixed>());
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 1, 2, 3));
    EXPECT_EQ(DateTime::Now(), DateTime(2030, 1, 2, 5));
    // The installed clock is shared beyond this test, so it is taken out again to keep the fixed
    // date from later tests.
    WallClock::Install(nullptr);
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

}  // namespace
}  // namespace sol
