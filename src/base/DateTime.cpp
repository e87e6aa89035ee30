/*
 * Converts between 100 ns ticks and calendar fields, does date arithmetic, and writes and reads
 * date texts. A DateTime stores nothing but its tick count: Split derives year, month and day on
 * demand, and DaysToDate goes the other way. Arithmetic that would leave the years 1 to 9999
 * throws. The current time comes from a WallClock held in one mutex-guarded slot for the whole
 * process, which Install can replace at run time.
 */
#include "base/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "base/Error.h"
#include "base/Number.h"
#include "base/Text.h"

namespace sol {
namespace {

constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
// Entry m - 1 holds the days before month m and entry m the days up to its end, so neighbours
// differ by the month's length. The thirteenth entry serves December and stops the search in
// Split.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Counts days from 0001-01-01, which is day 0; the fields must already be valid. For 2000-03-01
// the 1999 full years give 729635 + 499 - 19 + 4 = 730119, and the leap table adds 60, making
// 730179.
std::int64_t DaysToDate(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
}

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) throw ArgumentError("date outside the calendar");
    return ticks;
}

std::int64_t RoundedTicks(double value, std::int64_t scale) {
    double milliseconds = value * (static_cast<double>(scale) / kTicksPerMillisecond);
    // Halves round away from zero, so -2.5 ms becomes -3 ms.
    double rounded = milliseconds < 0 ? -std::floor(-milliseconds + 0.5) : std::floor(milliseconds + 0.5);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    // Below 9.2e14 ms the multiplication by 10,000 stays within an int64, whose limit is about
    // 9.22e18.
    if (!(std::fabs(rounded) < 9.2e14)) throw ArgumentError("time value out of range");
    return static_cast<std::int64_t>(rounded) * kTicksPerMillisecond;
}

class SystemClock : public WallClock {
public:
    std::int64_t UtcNowTicks() const override {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    }
    // The offset is looked up for the given instant, so daylight saving time in force at that
    // moment is included.
    std::int64_t LocalOffsetTicks(std::int64_t utcTicks) const override {
        std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
        std::tm local{};
        localtime_r(&seconds, &local);
        return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    }
};

struct ClockSlot {
    std::mutex mutex;
    std::shared_ptr<const WallClock> clock = std::make_shared<SystemClock>();
};

// The static is built on the first call, and C++ makes that initialisation thread-safe; the mutex
// then guards the pointer.
ClockSlot& Slot() {
    static ClockSlot slot;
    return slot;
}

[[noreturn]] void BadDate(std::string_view text, std::string_view pattern) {
    throw ParseError("\"" + std::string(text) + "\" does not match \"" + std::string(pattern) + "\"");
}

int RunLength(std::string_view pattern, std::size_t i) {
    std::size_t j = i;
    while (j < pattern.size() && pattern[j] == pattern[i])
        ++j;
    return static_cast<int>(j - i);
}

std::string Padded(int value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width)
        text.insert(text.begin(), '0');
    return text;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundedTicks(days, kTicksPerDay)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(RoundedTicks(hours, kTicksPerHour)); }

std::string TimeSpan::ToString() const {
    std::int64_t ticks = mTicks;
    std::string out;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64, whose
    // positive counterpart does not fit.
    std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    if (ticks < 0) out.push_back('-');
    std::uint64_t days = magnitude / kTicksPerDay;
    std::uint64_t rest = magnitude % kTicksPerDay;
    if (days) out += std::to_string(days) + ".";
    out += Padded(static_cast<int>(rest / kTicksPerHour), 2) + ":";
    out += Padded(static_cast<int>(rest / kTicksPerMinute % 60), 2) + ":";
    out += Padded(static_cast<int>(rest / kTicksPerSecond % 60), 2);
    // The fraction, like the days, appears only when it is not zero: minus one day and 1.5 seconds
    // gives "-1.00:00:01.5000000".
    if (auto fraction = static_cast<int>(rest % kTicksPerSecond)) out += "." + Padded(fraction, 7);
    return out;
}

DateTime DateTime::FromTicks(std::int64_t ticks) { return DateTime(CheckedTicks(ticks)); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw ArgumentError("no such date and time");
    }
    mTicks = DaysToDate(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
             second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

std::int64_t ScaledTicks(std::int64_t count, std::int64_t ticksPerUnit) {
    std::int64_t ticks = 0;
    // 10^15 milliseconds would need 10^19 ticks, more than an int64 holds, so the multiplication
    // itself is checked.
    if (__builtin_mul_overflow(count, ticksPerUnit, &ticks)) throw ArgumentError("date outside the calendar");
    return ticks;
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms) {
    return DateTime(kUnixEpochTicks).AddTicks(ScaledTicks(ms, kTicksPerMillisecond));
}

DateTime DateTime::UtcNow() { return DateTime(CheckedTicks(WallClock::Current()->UtcNowTicks())); }

DateTime DateTime::Now() {
    // One clock serves both calls, so an Install in between cannot pair one clock's time with
    // another's offset.
    auto clock = WallClock::Current();
    auto utc = clock->UtcNowTicks();
    return DateTime(CheckedTicks(utc + clock->LocalOffsetTicks(utc)));
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentError("no month " + std::to_string(month));
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// Takes off whole cycles of 400, 100, 4 and 1 years, which have 146097, 36524, 1461 and 365 days,
// until n is the zero-based day of the year.
void DateTime::Split(int& year, int& month, int& day) const {
    std::int64_t n = mTicks / kTicksPerDay;
    std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    // The last day of a 400-year cycle, day 146096, divides to 4 because the final century is a
    // day longer; it still belongs to century 3. The same holds below for 31 December of a leap
    // year, day 1460 of its four years.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    n -= y1 * 365;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so n / 32 never starts too late and the loop only has to
    // step forward. In a common year n = 59 starts at month 2, moves on to 3 because 59 >= 59, and
    // gives 1 March.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m])
        ++m;
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
    int y, m, d;
    Split(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Split(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Split(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Split(y, m, d);
    return static_cast<int>(mTicks / kTicksPerDay - DaysToDate(y, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t sum = 0;
    // Overflow is checked first, as a wrapped sum could land inside the calendar and pass
    // CheckedTicks.
    if (__builtin_add_overflow(mTicks, ticks, &sum)) throw ArgumentError("date outside the calendar");
    return DateTime(CheckedTicks(sum));
}
DateTime DateTime::AddSeconds(double v) const { return AddTicks(RoundedTicks(v, kTicksPerSecond)); }
DateTime DateTime::AddHours(double v) const { return AddTicks(RoundedTicks(v, kTicksPerHour)); }
DateTime DateTime::AddDays(double v) const { return AddTicks(RoundedTicks(v, kTicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Split(y, m, d);
    // Months count from zero here, and the year division rounds down: one month before January is
    // index -1, which gives the previous year and month 12.
    int index = m - 1 + months;
    int year = y + (index >= 0 ? index / 12 : (index - 11) / 12);
    int month = ((index % 12) + 12) % 12 + 1;
    if (year < 1 || year > 9999) throw ArgumentError("date outside the calendar");
    // The day is cut to the target month's length, so 2024-03-31 less one month is 2024-02-29. The
    // time of day is kept.
    int day = std::min(d, DaysInMonth(year, month));
    return DateTime(DaysToDate(year, month, day) * kTicksPerDay + mTicks % kTicksPerDay);
}

std::string DateTime::Format(std::string_view pattern) const {
    int y, mo, d;
    Split(y, mo, d);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        // A run of the same letter is one field, and its length sets the minimum width.
        int n = RunLength(pattern, i);
        switch (c) {
            case 'y': out += n <= 2 ? Padded(y % 100, n) : Padded(y, n); break;
            case 'M': out += Padded(mo, n); break;
            case 'd': out += Padded(d, n); break;
            case 'H': out += Padded(Hour(), n); break;
            case 'h': out += Padded(Hour() % 12 == 0 ? 12 : Hour() % 12, n); break;
            case 'm': out += Padded(Minute(), n); break;
            case 's': out += Padded(Second(), n); break;
            case 'f': {
                std::string fraction = Padded(static_cast<int>(mTicks % kTicksPerSecond), 7);
                // Takes the leading digits of the seven, so the fraction is cut, not rounded.
                out += fraction.substr(0, static_cast<std::size_t>(std::min(n, 7)));
                break;
            }
            case 't': out += Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM"); break;
            case '\'':
            case '"': {
                auto close = pattern.find(c, i + 1);
                // A quote without a partner runs to the end of the pattern; the index then passes
                // the size and the loop ends.
                if (close == std::string_view::npos) close = pattern.size();
                out.append(pattern.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            default: out.append(static_cast<std::size_t>(n), c); break;
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    // Fields the pattern does not name keep these values, so a pattern with only a time gives that
    // time on 0001-01-01.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    std::int64_t fraction = 0;
    std::size_t at = 0;
    // Takes as many digits as it can up to maxDigits and moves past them. The limit is what
    // separates the fields of a pattern such as "yyyyMMdd".
    auto number = [&](int minDigits, int maxDigits) {
        std::size_t start = at;
        while (at < text.size() && static_cast<int>(at - start) < maxDigits && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (static_cast<int>(at - start) < minDigits) BadDate(text, pattern);
        return ParseInt32(text.substr(start, at - start));
    };
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        int n = RunLength(pattern, i);
        // A single letter accepts one or two digits; for the fields using this, a longer run wants
        // exactly its own count.
        int wide = n == 1 ? 2 : n;
        switch (c) {
            case 'y': y = n <= 2 ? 2000 + number(n, 2) : number(n, std::max(n, 4)); break;
            case 'M': mo = number(n, wide); break;
            case 'd': d = number(n, wide); break;
            case 'H': h = number(n, wide); break;
            case 'm': mi = number(n, wide); break;
            case 's': s = number(n, wide); break;
            case 'f': {
                std::size_t start = at;
                int digits = number(n, n);
                (void)start;
                // Scales the digits to ticks: "123" for fff is multiplied by 10^4, giving
                // 1,230,000 ticks or 123 ms.
                std::int64_t scale = 1;
                for (int k = n; k < 7; ++k)
                    scale *= 10;
                fraction = digits * scale;
                break;
            }
            default:
                for (int k = 0; k < n; ++k) {
                    if (at >= text.size() || text[at] != c) BadDate(text, pattern);
                    ++at;
                }
                break;
        }
        i += static_cast<std::size_t>(n);
    }
    if (at != text.size()) BadDate(text, pattern);
    // Digits can fit the pattern and still form no date, such as 30 February. The ArgumentError is
    // turned into a ParseError, so callers have one failure to handle.
    try {
        return DateTime(y, mo, d, h, mi, s).AddTicks(fraction);
    } catch (const ArgumentError&) {
        BadDate(text, pattern);
    }
}

std::optional<DateTime> DateTime::TryParse(std::string_view original) {
    std::string text(Utf8::Trim(original));
    for (auto& c : text) {
        if (c == '/' || c == '.') c = '-';
        if (c == 'T') c = ' ';
    }
    auto parts = Utf8::Split(text, ' ', false);
    if (parts.empty() || parts.size() > 2) return std::nullopt;
    auto date = Utf8::Split(parts[0], '-');
    if (date.size() != 3) return std::nullopt;
    try {
        int fields[3];
        for (int k = 0; k < 3; ++k) {
            if (date[k].empty() || date[k].size() > 4) return std::nullopt;
            for (char c : date[k]) {
                if (c < '0' || c > '9') return std::nullopt;
            }
            fields[k] = ParseInt32(date[k]);
        }
        int h = 0, mi = 0, s = 0, ms = 0;
        if (parts.size() == 2) {
            std::string time = parts[1];
            // The fraction follows the seconds after a "-" here, since "." became "-" above.
            auto dash = time.find('-');
            if (dash != std::string::npos) {
                std::string fraction = time.substr(dash + 1);
                time = time.substr(0, dash);
                if (fraction.empty() || fraction.size() > 7) return std::nullopt;
                // Fills up on the right, since ".5" means 500 ms; digits after the third are
                // dropped.
                while (fraction.size() < 3)
                    fraction.push_back('0');
                ms = ParseInt32(fraction.substr(0, 3));
            }
            auto clock = Utf8::Split(time, ':');
            if (clock.size() < 2 || clock.size() > 3) return std::nullopt;
            h = ParseInt32(clock[0]);
            mi = ParseInt32(clock[1]);
            if (clock.size() == 3) s = ParseInt32(clock[2]);
        }
        return DateTime(fields[0], fields[1], fields[2], h, mi, s, ms);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::shared_ptr<const WallClock> WallClock::Current() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    // The caller gets its own shared pointer, so a clock in use stays alive after Install replaces
    // it.
    return slot.clock;
}

void WallClock::Install(std::shared_ptr<const WallClock> clock) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace sol
