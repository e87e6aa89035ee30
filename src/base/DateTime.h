#pragma once
/// Dates and times as 100 ns ticks since 0001-01-01 00:00:00, carrying no zone; spans of ticks;
/// and the wall clock, which the host injects (a stepped one in tests). Texts use the
/// invariant culture: "yyyy-MM-dd HH:mm:ss fff" and friends.
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sol {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
/// The ticks from year 1 to 1970-01-01 00:00:00, the Unix epoch.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

/// `count` units of `ticksPerUnit` ticks; ArgumentError where the ticks would not fit, so that
/// a huge count cannot wrap round into the calendar.
std::int64_t ScaledTicks(std::int64_t count, std::int64_t ticksPerUnit);

/// A signed length of time in ticks.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : mTicks(ticks) {}
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);

    constexpr std::int64_t Ticks() const { return mTicks; }
    /// Whole days.
    constexpr int Days() const { return static_cast<int>(mTicks / kTicksPerDay); }
    constexpr double TotalDays() const { return static_cast<double>(mTicks) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(mTicks) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(mTicks) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(mTicks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(mTicks) / kTicksPerMillisecond; }

    /// The standard form "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(mTicks + o.mTicks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(mTicks - o.mTicks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-mTicks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t mTicks = 0;
};

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A calendar date with a time of day, from 0001-01-01 to 9999-12-31.
class DateTime {
public:
    constexpr DateTime() = default;
    /// Throws ArgumentError outside the calendar's range.
    static DateTime FromTicks(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    /// The UTC date and time of a Unix time stamp.
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    /// Now, from the injected wall clock: in UTC, and in the device's own zone.
    static DateTime UtcNow();
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return mTicks; }
    /// Milliseconds since the epoch, reading this value as UTC; truncated toward zero.
    std::int64_t ToUnixMilliseconds() const { return (mTicks - kUnixEpochTicks) / kTicksPerMillisecond; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(mTicks / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(mTicks / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(mTicks / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(mTicks / kTicksPerMillisecond % 1000); }
    sol::DayOfWeek DayOfWeek() const { return static_cast<sol::DayOfWeek>((mTicks / kTicksPerDay + 1) % 7); }
    /// The start of this value's day.
    DateTime Date() const { return DateTime(mTicks - mTicks % kTicksPerDay); }

    /// Each add throws ArgumentError when the result leaves the calendar. Fractions of the
    /// doubles are rounded to whole milliseconds, as the game's clock does.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    /// A custom pattern: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f tt, text in quotes,
    /// and any other character as it stands.
    std::string Format(std::string_view pattern) const;
    /// Reads text that follows a pattern exactly; throws ParseError otherwise.
    static DateTime ParseExact(std::string_view text, std::string_view pattern);
    /// Reads the usual date texts: "yyyy-MM-dd", "yyyy/M/d", with an optional time "H:mm",
    /// "H:mm:ss" or "H:mm:ss.fff" after a blank or "T". Nothing when the text is none of them.
    static std::optional<DateTime> TryParse(std::string_view text);

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(mTicks - other.mTicks); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : mTicks(ticks) {}
    void Split(int& year, int& month, int& day) const;
    std::int64_t mTicks = 0;
};

/// Where "now" comes from. The host installs its own; the default reads the system clock.
class WallClock {
public:
    virtual ~WallClock() = default;
    /// The current UTC time, as ticks since year 1.
    virtual std::int64_t UtcNowTicks() const = 0;
    /// The device zone's offset from UTC at a UTC instant, in ticks.
    virtual std::int64_t LocalOffsetTicks(std::int64_t utcTicks) const = 0;

    static std::shared_ptr<const WallClock> Current();
    /// Replaces the clock; passing nothing restores the system clock.
    static void Install(std::shared_ptr<const WallClock> clock);
};

}  // namespace sol
