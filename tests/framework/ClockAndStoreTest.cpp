#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "base/Number.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXDebug.h"
#include "framework/data/DataTableExtension.h"
#include "framework/data/QXModelBase.h"
#include "framework/util/QXTimeUtils.h"
#include "services/core/AppPaths.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

/// A wall clock the test sets, in a zone of its choosing.
struct SetClock : WallClock {
    std::int64_t utc = 0;
    std::int64_t offset = 0;
    std::int64_t UtcNowTicks() const override { return utc; }
    std::int64_t LocalOffsetTicks(std::int64_t) const override { return offset; }
};

TEST(QXTimeUtils, DaysTurnAtMidnightUtcPlus8InAnyZoneAndTheFloatClockAdvances) {
    auto clock = std::make_shared<SetClock>();
    WallClock::Install(clock);
    float realtime = 0;
    QXTimeUtils::SetRealtimeSource([&] { return realtime; });
    // 15:59:59 UTC is 23:59:59 on the UTC+8 clock.
    clock->utc = DateTime(2024, 3, 5, 15, 59, 59).Ticks();
    for (std::int64_t zone : {-10 * kTicksPerHour, std::int64_t{0}, 9 * kTicksPerHour}) {
        clock->offset = zone;
        QXTimeUtils::CheckNowTime();
        auto stored = QXTimeUtils::GetConvertIntDateTime("2024-03-05 12:00:00");
        EXPECT_TRUE(QXTimeUtils::IsToday(stored));
        realtime += 1.0f;  // one second later: midnight UTC+8
        EXPECT_EQ(QXTimeUtils::CurrentTime(false), "2024-03-06 00:00:00");
        EXPECT_EQ(QXTimeUtils::CurrentTimeMillis(), DateTime(2024, 3, 5, 16).ToUnixMilliseconds());
        EXPECT_FALSE(QXTimeUtils::IsToday(stored));
        realtime = 0;
    }
    EXPECT_EQ(QXTimeUtils::CurrentTimeMillis(), DateTime(2024, 3, 5, 15, 59, 59).ToUnixMilliseconds());
    // A later check counts only the real time that passes after it; part milliseconds are cut.
    realtime = 100;
    QXTimeUtils::CheckNowTime();
    EXPECT_EQ(QXTimeUtils::CurrentTime(false), "2024-03-05 23:59:59");
    realtime = 100.0015f;
    EXPECT_EQ(QXTimeUtils::CurrentTimeMillis(), DateTime(2024, 3, 5, 15, 59, 59).ToUnixMilliseconds() + 1);
    // A device clock moved during the run is not seen until the clock is checked again.
    clock->utc += kTicksPerDay;
    EXPECT_EQ(QXTimeUtils::CurrentTime(false), "2024-03-05 23:59:59");
    QXTimeUtils::CheckNowTime();
    EXPECT_EQ(QXTimeUtils::CurrentTime(false), "2024-03-06 23:59:59");
    realtime = 0;
    EXPECT_EQ(QXTimeUtils::GetDateTime(0), DateTime(1970, 1, 1, 8));
    EXPECT_FALSE(QXTimeUtils::IsSameDay(DateTime(2024, 3, 5), DateTime(2025, 3, 5)));
    EXPECT_EQ(QXTimeUtils::GetShowTime(0, 1), "1970.1.1");
    EXPECT_EQ(QXTimeUtils::GetShowTime(0, 2), "");
    EXPECT_THROW(QXTimeUtils::GetShowTime("x", 2), ParseError);
    EXPECT_EQ(QXTimeUtils::GetConvertIntDateTime("garbage"), DateTime(1970, 1, 1, 8));
    EXPECT_EQ(QXTimeUtils::DateTimeToMillis(DateTime(1970, 1, 1, 8, 0, 1)), 1000);
    EXPECT_EQ(QXTimeUtils::DateTime2SJC(DateTime(1970, 1, 1, 8, 0, 1)), 1000);
    EXPECT_EQ(QXTimeUtils::MillisToDateTime(1500), DateTime(1970, 1, 1, 8, 0, 1, 500));
    // A given Unix time on the UTC+8 clock, with and without its milliseconds; the text form of
    // a time reads the same as its number.
    EXPECT_EQ(QXTimeUtils::CurrentTime(std::int64_t{86'401'500}, true), "1970-01-02 08:00:01 500");
    EXPECT_EQ(QXTimeUtils::CurrentTime(std::int64_t{86'401'500}, false), "1970-01-02 08:00:01");
    EXPECT_EQ(QXTimeUtils::GetDateTimeM(std::string_view("86401500")), QXTimeUtils::GetDateTimeM(86'401'500));
    EXPECT_EQ(QXTimeUtils::GetDateTime(std::string_view("86401")), QXTimeUtils::GetDateTime(86'401));
    EXPECT_THROW(QXTimeUtils::GetDataTimeSpan("2024-03-05 12:00:00"), ParseError);
    WallClock::Install(nullptr);
    QXTimeUtils::SetRealtimeSource(nullptr);
}

TEST(QXTimeUtils, WeeksMonthsAndDiffs) {
    EXPECT_EQ(QXTimeUtils::GetWeekIndexByYear(DateTime(2023, 1, 1)), 1);  // a Sunday
    EXPECT_EQ(QXTimeUtils::GetWeekIndexByYear(DateTime(2023, 1, 2)), 2);  // the first Monday after
    EXPECT_EQ(QXTimeUtils::GetWeekIndexByYear(DateTime(2024, 1, 1)), 1);  // a Monday
    EXPECT_EQ(QXTimeUtils::GetWeekIndexByYear(DateTime(2024, 1, 7)), 1);  // its Sunday
    EXPECT_EQ(QXTimeUtils::GetWeekIndexByYear(DateTime(2024, 1, 7, 13)), 1)
        << "a Sunday afternoon is still in its week";
    DateTime reset(2024, 3, 4, 5);  // Monday 05:00
    EXPECT_FALSE(QXTimeUtils::IsSameWeek(reset, reset, DayOfWeek::Monday, 5));
    EXPECT_TRUE(QXTimeUtils::IsSameWeek(DateTime(2024, 3, 4, 6), DateTime(2024, 3, 10, 23), DayOfWeek::Monday, 5));
    EXPECT_FALSE(QXTimeUtils::IsSameWeek(DateTime(2024, 3, 4, 6), DateTime(2024, 3, 11, 6), DayOfWeek::Monday, 5));
    // Before its day's reset an hour belongs to the week that ends there, in either order.
    EXPECT_TRUE(QXTimeUtils::IsSameWeek(DateTime(2024, 3, 4, 4), DateTime(2024, 3, 4, 4, 30), DayOfWeek::Monday, 5));
    EXPECT_FALSE(QXTimeUtils::IsSameWeek(DateTime(2024, 3, 4, 6), DateTime(2024, 3, 4, 4), DayOfWeek::Monday, 5));
    // With the reset at Sunday 00:00, Saturday night is the week's last hour and Sunday the next week.
    EXPECT_TRUE(QXTimeUtils::IsSameWeek(DateTime(2024, 3, 9, 23), DateTime(2024, 3, 4, 4, 30), DayOfWeek::Sunday, 0));
    EXPECT_FALSE(QXTimeUtils::IsSameWeek(DateTime(2024, 3, 10, 23), DateTime(2024, 3, 4, 4, 30), DayOfWeek::Sunday, 0));
    EXPECT_TRUE(QXTimeUtils::IsSameMonth(DateTime(2024, 3, 3), DateTime(2024, 3, 28)));
    EXPECT_FALSE(QXTimeUtils::IsSameMonth(DateTime(2024, 3, 3), DateTime(2025, 3, 3)));
    EXPECT_FALSE(QXTimeUtils::IsSameMonth(DateTime(2024, 3, 31), DateTime(2024, 4, 1)));
    DateTime start(2024, 1, 1);
    EXPECT_EQ(Date::Timer::DiffDays(start, start.AddHours(60)), 2);
    EXPECT_EQ(Date::Timer::DiffDays(start, start.AddHours(84)), 4);
    EXPECT_EQ(Date::Timer::String2Date(Date::Timer::Date2String(DateTime(2024, 3, 5, 7, 8, 9))),
              DateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(Date::Timer::Date2String(DateTime(2024, 3, 5, 7, 8, 9)), "2024|3|5|7|8|9");
    EXPECT_THROW(Date::Timer::String2Date("2024|3"), ParseError);
    EXPECT_THROW(Date::Timer::String2Date("2024|3|5|7|8"), ParseError) << "the seconds are needed too";
    EXPECT_TRUE(QXTimeUtils::IsConsecutiveDay(DateTime(2024, 1, 2), DateTime(2024, 1, 1)));
    EXPECT_FALSE(QXTimeUtils::IsConsecutiveDay(DateTime(2024, 1, 3), DateTime(2024, 1, 1)));
    // Whole days truncated toward zero, on both sides.
    EXPECT_TRUE(QXTimeUtils::IsConsecutiveDay(DateTime(2024, 1, 1), DateTime(2024, 1, 2, 12)));
    EXPECT_TRUE(QXTimeUtils::IsConsecutiveDay(DateTime(2024, 1, 2, 23, 59), DateTime(2024, 1, 1)));
    EXPECT_FALSE(QXTimeUtils::IsConsecutiveDay(DateTime(2024, 1, 1), DateTime(2024, 1, 3)));
}

struct Folder {
    std::string path = (std::filesystem::temp_directory_path() / ("sol-store-" + std::to_string(::getpid()))).string();
    Folder() { std::filesystem::remove_all(path); }
    ~Folder() { std::filesystem::remove_all(path); }
};

TEST(QXDictionaryData, GetValueWritesRepeatedKeysAreRefusedAndValuesRoundTrip) {
    Folder folder;
    ApplicationFramework app(folder.path, folder.path + "/content");
    QXDictionaryData::SetInstance({});
    auto& store = QXDictionaryData::Instance();
    EXPECT_EQ(store.GetValue("a", "A"), "A");
    ASSERT_TRUE(app.Setting().GetObject<QXDictionaryData>("QXDictionaryData")) << "a default that is read is stored";
    EXPECT_EQ(store.GetValue("a", "B"), "A");
    store.SetValue("n", 5, true);
    store.SetValue("n", 5, true);
    EXPECT_EQ(store.GetDictionary("n")->mValue, "10");
    store.SetValue("f", 1.5f);
    EXPECT_EQ(store.GetDictionary("f")->mValue, "1.5") << "the invariant form, whatever the locale";
    EXPECT_EQ(store.GetFloat("f", 0), 1.5f);
    store.SetList("l", {});
    EXPECT_EQ(store.GetDictionary("l")->mValue, "");
    store.SetList("l", {"x", "y"});
    EXPECT_EQ(store.GetDictionary("l")->mValue, "x,y");
    EXPECT_THROW(store.AddData({"a", "again"}, true), KeyError);
    EXPECT_EQ(store.mList.size(), 4u);
    store.SetValue("bad", "x");
    EXPECT_EQ(store.GetDictionary("bad")->mValue, "x") << "a text literal is stored as text, not as a flag";
    EXPECT_THROW(store.GetInt("bad", 0), ParseError);
    // What the settings store holds reads back as the same list, in order.
    auto saved = app.Setting().GetObject<QXDictionaryData>("QXDictionaryData");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->mList.size(), 5u);
    EXPECT_EQ(saved->mList[0].mKey, "a");
    EXPECT_EQ(saved->mList[4].mKey, "bad");
    // An entry added without saving stays out of the settings store until the next write.
    store.AddData({"quiet", "q"}, false);
    EXPECT_EQ(app.Setting().GetObject<QXDictionaryData>("QXDictionaryData")->mList.size(), 5u);
    store.SetValue("neg", "-3");
    EXPECT_FALSE(store.GetBool("neg", true)) << "true only above 0";
    EXPECT_EQ(store.GetFloat("g", 0.25f), 0.25f);
    EXPECT_EQ(store.GetDictionary("g")->mValue, "0.25") << "a default is stored in the invariant form too";
    // Markers: a fresh one is a new day, and once set it is not.
    EXPECT_TRUE(QXTimeUtils::IsNewDay("Login", true));
    EXPECT_FALSE(QXTimeUtils::IsNewDay("Login", false));
    EXPECT_FALSE(QXTimeUtils::IsNewMonth("Login", false));
}

TEST(QXTimeUtils, MarkersServerTimeAndDeviceStamps) {
    Folder folder;
    ApplicationFramework app(folder.path, folder.path + "/content");
    QXDictionaryData::SetInstance({});
    auto clock = std::make_shared<SetClock>();
    clock->offset = 2 * kTicksPerHour;
    WallClock::Install(clock);
    float realtime = 0;
    QXTimeUtils::SetRealtimeSource([&] { return realtime; });
    // Tuesday 5 March 2024, 10:00 on the UTC+8 clock.
    clock->utc = DateTime(2024, 3, 5, 2).Ticks();
    QXTimeUtils::CheckNowTime();
    EXPECT_TRUE(QXTimeUtils::IsFirstDay());
    // Asking about a marker never set stores it, empty, and leaves it empty.
    EXPECT_TRUE(QXTimeUtils::IsNewDay("Fresh", false));
    const auto* fresh = QXDictionaryData::Instance().GetDictionary("Fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->mValue, "");
    EXPECT_TRUE(QXTimeUtils::IsNewDay(true));
    EXPECT_EQ(QXDictionaryData::Instance().GetValue("DayTime", ""), "2024-03-05 10:00:00");
    EXPECT_FALSE(QXTimeUtils::IsFirstDay());
    EXPECT_FALSE(QXTimeUtils::IsNewDay(false));
    EXPECT_TRUE(QXTimeUtils::IsNewWeek("Week", true)) << "an empty marker counts as week -1";
    EXPECT_FALSE(QXTimeUtils::IsNewWeek("Week", false));
    // A marker stores the time only when it answers new and is asked to.
    int marker = 0;
    for (auto isNew : {&QXTimeUtils::IsNewWeek, &QXTimeUtils::IsNewMonth, &QXTimeUtils::IsNewYear}) {
        const std::string name = "Marker" + std::to_string(++marker);
        EXPECT_TRUE(isNew(name, false)) << name;
        EXPECT_TRUE(isNew(name, false)) << name << " was stored without the flag";
        EXPECT_TRUE(isNew(name, true)) << name;
        EXPECT_FALSE(isNew(name, true)) << name << " was not stored with the flag";
    }
    QXTimeUtils::SetYearTime("Year");
    EXPECT_FALSE(QXTimeUtils::IsNewYear("Year", false));
    QXTimeUtils::SetMonthTime("Month");

    // A year later in the same week and month: the week and month markers ignore the year.
    realtime = 364 * 24 * 3600.0f;
    EXPECT_EQ(QXTimeUtils::CurrentTime(false).substr(0, 10), "2025-03-04");
    EXPECT_TRUE(QXTimeUtils::IsNewDay(false));
    EXPECT_FALSE(QXTimeUtils::IsNewWeek("Week", false));
    EXPECT_FALSE(QXTimeUtils::IsNewMonth("Month", false));
    EXPECT_TRUE(QXTimeUtils::IsNewYear("Year", true));
    EXPECT_FALSE(QXTimeUtils::IsNewYear("Year", false));
    realtime = 0;

    // A server time replaces the device's as the base.
    EXPECT_FALSE(QXTimeUtils::IsNetTime());
    QXTimeUtils::SetNetTime(86400);
    EXPECT_TRUE(QXTimeUtils::IsNetTime());
    EXPECT_EQ(QXTimeUtils::CurrentTime(false), "1970-01-02 08:00:00");
    QXTimeUtils::SetNetTimeMillis(1500);
    EXPECT_EQ(QXTimeUtils::CurrentTimeMillis(), 1500);
    EXPECT_DOUBLE_EQ(QXTimeUtils::GetTimeSpan(500.0), 1000);
    EXPECT_EQ(QXTimeUtils::CurrentTime(true), "1970-01-01 08:00:01 500");
    QXTimeUtils::CheckNowTime();
    EXPECT_FALSE(QXTimeUtils::IsNetTime());

    // The device's own stamps are in its own zone (UTC+2 here), rounded half to even.
    clock->utc = DateTime(1970, 1, 1).Ticks() + 2500 * kTicksPerMillisecond;
    EXPECT_EQ(DateUtil::GetTimeStamp(false), 2500);
    EXPECT_EQ(DateUtil::GetTimeStamp(true), 2);
    clock->utc = DateTime(1970, 1, 1).Ticks() + 1500 * kTicksPerMillisecond;
    EXPECT_EQ(DateUtil::GetTimeStamp(true), 2) << "rounded, not cut";
    clock->utc = DateTime(1970, 1, 1).Ticks() + 14996 * kTicksPerMillisecond / 10;
    EXPECT_EQ(DateUtil::GetTimeStamp(true), 1) << "the seconds are rounded once, from the exact time";
    EXPECT_EQ(DateUtil::GetFromTimeStamp(0), DateTime(1970, 1, 1, 2));
    EXPECT_EQ(Date::Timer::TimestampToDateTime(60), DateTime(1970, 1, 1, 2, 1));
    EXPECT_EQ(Date::Timer::DateTimeToTimestamp(DateTime(1970, 1, 1, 2, 1)), 60);
    EXPECT_EQ(Date::Timer::DateTimeToTimestamp(DateTime(1970, 1, 1, 1, 59, 58, 500)), -1) << "cut toward zero";
    EXPECT_EQ(Date::Timer::DiffHours(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 5, 30)), 6);
    EXPECT_EQ(Date::Timer::DiffMinutes(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 2, 30)), 2);
    EXPECT_EQ(Date::Timer::DiffSeconds(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 7)), 7);
    // Every unit rounds an exact half to the even neighbour, down and up alike.
    const DateTime origin(2024, 1, 1);
    for (auto [unit, step] :
         {std::pair{&Date::Timer::DiffHours, kTicksPerHour}, std::pair{&Date::Timer::DiffMinutes, kTicksPerMinute},
          std::pair{&Date::Timer::DiffSeconds, kTicksPerSecond}}) {
        EXPECT_EQ(unit(origin, origin.AddTicks(step * 5 / 2)), 2) << step;
        EXPECT_EQ(unit(origin, origin.AddTicks(step * 7 / 2)), 4) << step;
        EXPECT_EQ(unit(origin.AddTicks(step * 7 / 2), origin), -4) << step;
    }

    // Where the zone's offset changes over the year, a device stamp is placed with the offset
    // of its own instant, while the timer's stamps count from the epoch in the epoch's offset.
    struct SummerClock : SetClock {
        std::int64_t LocalOffsetTicks(std::int64_t at) const override {
            return at >= DateTime(2024, 3, 31).Ticks() ? 2 * kTicksPerHour : kTicksPerHour;
        }
    };
    WallClock::Install(std::make_shared<SummerClock>());
    const std::int64_t june = DateTime(2024, 6, 1, 12).ToUnixMilliseconds();
    EXPECT_EQ(DateUtil::GetFromTimeStamp(june), DateTime(2024, 6, 1, 14));
    EXPECT_EQ(Date::Timer::TimestampToDateTime(june / 1000), DateTime(2024, 6, 1, 13));
    EXPECT_EQ(Date::Timer::DateTimeToTimestamp(DateTime(2024, 6, 1, 13)), june / 1000);
    WallClock::Install(nullptr);
    QXTimeUtils::SetRealtimeSource(nullptr);
}

TEST(QXModelBase, RecordsTravelByFieldOrByPublicNamesAndTheStoreEmpties) {
    BuildInfo build;
    build.mGameVersion = "1.2.0";
    build.mStronger = 1;
    const std::string byField = QXModelBase::Serialization(build);
    const std::string byName = QXModelBase::Serialization2(build);
    EXPECT_NE(byField.find("\"mGameVersion\":\"1.2.0\""), std::string::npos);
    EXPECT_NE(byName.find("\"GameVersion\":\"1.2.0\""), std::string::npos);
    EXPECT_EQ(byName.find("mEND_OF_JSON"), std::string::npos) << "the end marker has no public name";
    EXPECT_EQ(QXModelBase::Deserialization<BuildInfo>(byField).mStronger, 1);
    EXPECT_EQ(QXModelBase::Create<BuildInfo>(byName).mGameVersion, "1.2.0");
    // Both wire spellings read; where both appear the field name wins.
    EXPECT_EQ(BuildInfo::Read(R"({"GameVersion":"2.0","mShenhe":1})").mGameVersion, "2.0");
    EXPECT_EQ(BuildInfo::Read(R"({"GameVersion":"2.0","mGameVersion":"3.0"})").mGameVersion, "3.0");
    EXPECT_THROW(QXModelBase::Deserialization<BuildInfo>("{"), ParseError);

    Folder folder;
    ApplicationFramework app(folder.path, folder.path + "/content");
    QXDictionaryData::SetInstance({});
    auto& store = QXDictionaryData::Instance();
    EXPECT_EQ(store.GetLong("big", 5'000'000'000LL), 5'000'000'000LL);
    store.SetValue("big", std::int64_t{-7});
    EXPECT_EQ(store.GetLong("big", 0), -7);
    EXPECT_TRUE(store.GetBool("on", true));
    store.CleanAllData();
    EXPECT_TRUE(store.mList.empty());
    EXPECT_EQ(store.GetDictionary("big"), nullptr);
    auto saved = app.Setting().GetObject<QXDictionaryData>("QXDictionaryData");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->mList.empty()) << "emptying saves";
}

// The store is made once per process, so its first use is watched in a process of its own: the
// thread-safe style starts this test binary again with only this test.
TEST(QXDictionaryData, FirstUseReadsTheStoredListAndRebuildsItsIndex) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto firstUse = [] {
        std::string wrong;
        if (QXDictionaryData::Exists()) wrong += "the store was made before its first use; ";
        Folder folder;
        ApplicationFramework app(folder.path, folder.path + "/content");
        QXDictionaryData stored;
        stored.mList = {{"OffLineData", "2024-03-05 10:00:00 000"}, {"n", "3"}, {"n", "7"}};
        app.Setting().SetObject("QXDictionaryData", stored);
        auto& store = QXDictionaryData::Instance();
        // A read of a stored key finds it instead of appending a second entry.
        if (store.GetValue("OffLineData", "") != "2024-03-05 10:00:00 000") wrong += "the stored key is not read; ";
        if (store.GetInt("n", 0) != 3) wrong += "of a key stored twice, the first entry does not count; ";
        store.SetValue("n", 1, true);
        auto saved = app.Setting().GetObject<QXDictionaryData>("QXDictionaryData");
        if (!saved || saved->mList.size() != 3 || saved->mList[1].mValue != "4" || saved->mList[2].mValue != "7")
            wrong += "the saved list is not the stored one with the first n raised to 4; ";
        return wrong;
    };
    EXPECT_EXIT(
        {
            const std::string wrong = firstUse();
            std::fputs(wrong.c_str(), stderr);
            std::exit(wrong.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

struct DeckRow : QXModelBase {
    std::string Value;
    bool ParseDataRow(std::string_view row, const void*) override {
        auto columns = Utf8::Split(row, DataTableExtension::DataSplitSeparators[0]);
        if (columns.size() < 2) return false;
        m_Id = ParseInt32(Utf8::TrimChars(columns[0], "\""));
        Value = Utf8::TrimChars(columns[1], "\"");
        return true;
    }
};

TEST(QXTimeUtils, TextFormsFailOnTheWrongShapeAndBadDatesFallBackToTheEpoch) {
    auto clock = std::make_shared<SetClock>();
    clock->utc = DateTime(2024, 3, 5, 2).Ticks();  // 10:00 on the UTC+8 clock
    WallClock::Install(clock);
    float realtime = 0;
    QXTimeUtils::SetRealtimeSource([&] { return realtime; });
    QXTimeUtils::CheckNowTime();
    EXPECT_EQ(QXTimeUtils::GetDataTimeSpan("2024-03-06 11:00:00 500"), "-1.01:00:00.5000000");
    EXPECT_EQ(QXTimeUtils::GetDataTimeSpan("2024-03-03 06:57:56 000"), "2.03:02:04");
    EXPECT_DOUBLE_EQ(QXTimeUtils::GetTimeSpan(std::string_view("2024-03-05 10:00:01 250")), -1250);
    EXPECT_DOUBLE_EQ(QXTimeUtils::GetTimeSpan(std::string_view("2024-03-05 09:59:59 000")), 1000);
    for (const char* text : {"2024-03-05 10:00:00", "2024-03-05 10:00:00.123", "junk"}) {
        EXPECT_THROW(QXTimeUtils::GetDataTimeSpan(text), Error) << text;
        EXPECT_THROW(QXTimeUtils::GetTimeSpan(std::string_view(text)), Error) << text;
    }
    EXPECT_EQ(QXTimeUtils::GetShowTime(std::string_view("86400"), 1), "1970.1.2");
    EXPECT_EQ(QXTimeUtils::GetShowTime(86400, 2), "");
    EXPECT_THROW(QXTimeUtils::GetShowTime(std::string_view("x"), 2), Error) << "the text is read before the type";
    // Seconds or milliseconds whose ticks would wrap round to 1970 are no date at all.
    EXPECT_THROW(QXTimeUtils::GetShowTime(std::string_view("1844674407371"), 1), ArgumentError);
    EXPECT_THROW(QXTimeUtils::GetDateTimeM(1'844'674'407'370'956), ArgumentError);
    EXPECT_THROW(QXTimeUtils::GetDateTime(INT64_MIN), ArgumentError);
    EXPECT_THROW(Date::Timer::TimestampToDateTime(INT64_MAX / 1000), ArgumentError);
    EXPECT_THROW(Date::Timer::TimestampToDateTime(INT64_MIN / 1000), ArgumentError);
    EXPECT_THROW(Date::Timer::String2Date("2023|2|29|0|0|0"), Error);
    EXPECT_EQ(Date::Timer::String2Date("2024|2|29|0|0|0"), DateTime(2024, 2, 29));
    EXPECT_THROW(Date::Timer::DiffSeconds(DateTime(1900, 1, 1), DateTime(2000, 1, 1)), OverflowError);
    EXPECT_EQ(Date::Timer::DiffDays(DateTime(2024, 1, 1).AddHours(84), DateTime(2024, 1, 1)), -4);
    // Whole seconds, truncated toward the epoch on both sides of it.
    EXPECT_EQ(QXTimeUtils::GetConvertIntDateTime("2024-03-05 07:08:09.9"), DateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(QXTimeUtils::GetConvertIntDateTime("1970-01-01 07:59:58.5"), DateTime(1970, 1, 1, 7, 59, 59));
    EXPECT_EQ(QXTimeUtils::GetConvertIntDateTime("junk"), DateTime(1970, 1, 1, 8));
    EXPECT_EQ(QXTimeUtils::GetConvertIntDateTime(""), DateTime(1970, 1, 1, 8));
    WallClock::Install(nullptr);
    QXTimeUtils::SetRealtimeSource(nullptr);
}

TEST(DataTableExtension, TablesByNameAndColumnValues) {
    Folder folder;
    ApplicationFramework app(folder.path, folder.path + "/content");
    QXConfigComponent config;
    for (auto [key, value] : {std::pair{"CustomNameSpace", "Solitaire"}, std::pair{"CustomFilePrefix", "CF"},
                              std::pair{"CustomAssembly", "Game"}}) {
        config.mCustomDic.Set(key, QXGroup(QXGroup::DataType::String, key, std::any(std::string(value))));
    }
    GameEntryBase::QXConfig = &config;
    DataTableExtension::DataRowClassPrefixName.clear();
    // The prefix is made by the first load, even one whose empty name loads nothing.
    DataTableExtension::LoadDataTable(app.DataTable(), "", "t/Decks.txt", &config);
    EXPECT_EQ(DataTableExtension::DataRowClassPrefixName, "Solitaire.CF");
    app.DataTable().RegisterRowType<DeckRow>("Solitaire.CFDecksInfo, Game");
    File::CreateDirectories(folder.path + "/content/t");
    File::Write(folder.path + "/content/t/Decks.txt", "# id\tvalue\n1\t\"1,2,3\"\n\n2\tfour\n");
    DataTableExtension::LoadDataTable(app.DataTable(), "DecksInfo", "t/Decks.txt", &config);
    File::Write(folder.path + "/content/t/Other.txt", "9\tnine\n");
    DataTableExtension::LoadDataTable(app.DataTable(), "DecksInfo_Side_Extra", "t/Other.txt", &config);
    // A name of no known row type is passed over without a trace: no table, no report.
    DataTableExtension::LoadDataTable(app.DataTable(), "Nothing_Side", "t/Other.txt", &config);
    DataTableExtension::LoadDataTable(app.DataTable(), "DecksInfo", "t/Other.txt", &config, "Elsewhere");
    // The prefix is made once: a later change of the custom values does not move it.
    config.mCustomDic.Set("CustomNameSpace",
                          QXGroup(QXGroup::DataType::String, "CustomNameSpace", std::any(std::string("Other"))));
    DataTableExtension::LoadDataTable(app.DataTable(), "DecksInfo_Main", "t/Decks.txt", &config);
    // Each read reports back with the caller's user data, which is how the caller knows its own.
    std::vector<const void*> reported;
    app.Event().Subscribe(LoadDataTableSuccessEventArgs::EventId(),
                          EventHandler::Named(&reported, "reported", [&](const void*, GameEventArgs& args) {
                              reported.push_back(static_cast<LoadDataTableSuccessEventArgs&>(args).UserData);
                          }));
    app.Update(0, 0, false);
    EXPECT_EQ(reported, (std::vector<const void*>{&config, &config}));
    auto* table = app.DataTable().GetDataTable<DeckRow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 2u);
    EXPECT_EQ(table->GetDataRow(1)->Value, "1,2,3");
    EXPECT_EQ(table->GetDataRow(9), nullptr) << "a name of three parts reads nothing";
    auto* named = app.DataTable().GetDataTable<DeckRow>("Main");
    ASSERT_NE(named, nullptr) << "the part after \"_\" names the table";
    EXPECT_EQ(named->Count(), 2u);
    EXPECT_EQ(app.DataTable().GetDataTable<DeckRow>("Side"), nullptr);
    EXPECT_EQ(DataTableExtension::ParseVector3("1,2,3,4"), (Vec3{1, 2, 3}));
    EXPECT_THROW(DataTableExtension::ParseVector3("1,2"), IndexError);
    EXPECT_EQ(DataTableExtension::ParseColor32("255,0,0,255"), (Color{1, 0, 0, 1}));
    GameEntryBase::QXConfig = nullptr;
}

/// A platform component that counts what reaches its crash recorder.
struct CrashCount : PlatformSeam {
    int reports = 0;
    bool IsDebug() override { return false; }
    /// Like the real recorder, it writes a line of its own while it records.
    void RecordCustomException(const std::string& name, const std::string&, const std::string&) override {
        ++reports;
        QXDebug::Log0("recording " + name);
    }
};

TEST(DataTableExtension, TheLookedUpRowNameIsLoggedAndThePrefixWaitsForTheConfiguration) {
    Folder folder;
    ApplicationFramework app(folder.path, folder.path + "/content");
    app.DataTable().RegisterRowType<DeckRow>("Solitaire.CFDecksInfo, Game");
    DataTableExtension::DataRowClassPrefixName.clear();
    // A load before the configuration is registered has no name space to build the prefix
    // from: it loads nothing and leaves the prefix for a later load to make.
    GameEntryBase::QXConfig = nullptr;
    DataTableExtension::LoadDataTable(app.DataTable(), "DecksInfo", "t/Decks.txt", nullptr, "Game");
    EXPECT_EQ(DataTableExtension::DataRowClassPrefixName, "");
    EXPECT_EQ(app.DataTable().GetDataTable<DeckRow>(), nullptr);

    QXConfigComponent config;
    for (auto [key, value] : {std::pair{"CustomNameSpace", "Solitaire"}, std::pair{"CustomFilePrefix", "CF"},
                              std::pair{"CustomAssembly", "Game"}}) {
        config.mCustomDic.Set(key, QXGroup(QXGroup::DataType::String, key, std::any(std::string(value))));
    }
    config.mCustomDic.Set("ShowAllLog", QXGroup(QXGroup::DataType::Bool, "ShowAllLog", std::any(true)));
    CrashCount platform;
    GameEntryBase::QXConfig = &config;
    GameEntryBase::Platform = &platform;
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The name of every row class looked up is written, found or not; a name refused before
    // the look-up writes nothing.
    for (const char* name : {"DecksInfo_Main", "Nothing", "DecksInfo_A_B", ""})
        DataTableExtension::LoadDataTable(app.DataTable(), name, "t/Decks.txt", nullptr);
    Log::RemoveSink(sink);
    GameEntryBase::QXConfig = nullptr;
    GameEntryBase::Platform = nullptr;
    EXPECT_EQ(DataTableExtension::DataRowClassPrefixName, "Solitaire.CF");
    EXPECT_NE(app.DataTable().GetDataTable<DeckRow>("Main"), nullptr);
    EXPECT_EQ(lines,
              (std::vector<std::string>{">> Solitaire.CFDecksInfo, Game \n \n", ">> Solitaire.CFNothing, Game \n \n"}));
}

TEST(QXLogHelper, TheDeviceLogFileTakesEveryLineAndOneThatCannotBeMadeStopsNothing) {
    Folder folder;
    ApplicationFramework app(folder.path, folder.path + "/content");
    QXConfigComponent config;
    config.mCustomDic.Set("LogLocalWriter", QXGroup(QXGroup::DataType::Bool, "LogLocalWriter", std::any(true)));
    GameEntryBase::QXConfig = &config;
    // A log file that cannot be made is an error line, and the start that asked for it goes on
    // with the hook in place: the line itself reaches the crash recorder.
    CrashCount platform;
    GameEntryBase::Platform = &platform;
    AppPaths::SetDataFolder(folder.path + "/missing/folder");
    test::ExpectErrorLog("cannot create the device log");
    EXPECT_NO_THROW(QXLogHelper::LogMessageReceived());
    EXPECT_EQ(platform.reports, 1);
    GameEntryBase::Platform = nullptr;
    AppPaths::SetDataFolder(folder.path);

    // The file is named by the device's local time at start.
    auto clock = std::make_shared<SetClock>();
    clock->utc = DateTime(2026, 3, 4, 23, 6, 7).Ticks();
    clock->offset = TimeSpan::FromHours(2).Ticks();
    // A file left under the same name by an earlier start is emptied, not added to.
    File::Write(folder.path + "/Solitaire_Log_2026-03-05-01-06-07.txt", "stale line\n");
    WallClock::Install(clock);
    QXLogHelper::LogMessageReceived();
    WallClock::Install(nullptr);
    auto path = QXLogHelper::LocalLogPath();
    EXPECT_EQ(path, folder.path + "/Solitaire_Log_2026-03-05-01-06-07.txt");
    EXPECT_EQ(File::Read(path), "");
    QXDebug::Log0("into the file");
    EXPECT_NE(File::Read(path).find(">> into the file \n \n\n"), std::string::npos) << "the line, then its stack";
    test::ExpectErrorLog("caught: broke");
    GameEntryBase::Platform = &platform;
    Log::Exception("caught", "broke", "at Frame\nat Loop");
    GameEntryBase::Platform = nullptr;
    EXPECT_NE(File::Read(path).find("caught: broke\nat Frame\nat Loop\n"), std::string::npos)
        << "a line's stack follows it on the next line";
    EXPECT_NE(File::Read(path).find(">> recording Exception"), std::string::npos)
        << "a line written while a report is made still reaches the file";
    // The setting is read at every line: off, nothing goes in; on again, the open file takes lines.
    config.mCustomDic.Set("LogLocalWriter", QXGroup(QXGroup::DataType::Bool, "LogLocalWriter", std::any(false)));
    QXDebug::Log0("while off");
    config.mCustomDic.Set("LogLocalWriter", QXGroup(QXGroup::DataType::Bool, "LogLocalWriter", std::any(true)));
    QXDebug::Log0("on again");
    EXPECT_EQ(File::Read(path).find("while off"), std::string::npos);
    EXPECT_NE(File::Read(path).find(">> on again"), std::string::npos);
    GameEntryBase::QXConfig = nullptr;
}

}  // namespace
}  // namespace sol
