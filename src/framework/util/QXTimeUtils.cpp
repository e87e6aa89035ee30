/*
 * Keeps one process-wide clock and builds date conversions, calendar comparisons and "new day,
 * week, month or year" checks on it. The current time is a base, taken from the device or set from
 * a server, plus the real time elapsed since the last check. The period checks compare that time
 * with a text stored under a name in QXDictionaryData, and can store the current time there in the
 * same call. DateUtil and Date::Timer stand apart: they use the device's UTC time or zone offset,
 * component routines and a simple accumulating alarm.
 */
#include "framework/util/QXTimeUtils.h"

#include <chrono>

#include "base/Error.h"
#include "base/Number.h"
#include "base/Text.h"
#include "engine/scene/Object.h"
#include "framework/data/QXModelBase.h"
#include "framework/util/QXString.h"

namespace sol {
namespace {

struct Clock {
    bool ready = false;
    DateTime mToLocalTime;        // the epoch in the device's own zone; nothing reads it
    std::int64_t mStartTime = 0;  // UTC ticks since the epoch at the last check
    std::int64_t mNetTime = 0;    // a server's ticks since the epoch, once set
    bool mIsNetTime = false;
    // Reading of RealtimeSinceStartup() in seconds at the last check; elapsed time is measured
    // from here.
    float m_CheckTimeSinceStart = 0;
    // Replaces the steady clock as the source of real time when set.
    std::function<float()> realtime;
    // Taken when State() first runs, which may be later than the actual start of the process.
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

Clock& State() {
    static Clock clock;
    return clock;
}

// Makes sure a first check has been done. CheckNowTime must go through State(), not Ready(), and
// sets the flag itself, so the two do not recurse.
Clock& Ready() {
    auto& clock = State();
    if (!clock.ready) QXTimeUtils::CheckNowTime();
    return clock;
}

std::int64_t Base(const Clock& clock) { return clock.mIsNetTime ? clock.mNetTime : clock.mStartTime; }

float Elapsed(const Clock& clock) { return QXTimeUtils::RealtimeSinceStartup() - clock.m_CheckTimeSinceStart; }

std::string Stored(std::string_view name) { return QXDictionaryData::Instance().GetValue(name, ""); }

}  // namespace

// Best set before the first check: m_CheckTimeSinceStart holds a reading of the source then in
// use, and elapsed time is only meaningful between readings of one source.
void QXTimeUtils::SetRealtimeSource(std::function<float()> source) { State().realtime = std::move(source); }

float QXTimeUtils::RealtimeSinceStartup() {
    auto& clock = State();
    if (clock.realtime) return clock.realtime();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - clock.processStart).count();
}

void QXTimeUtils::CheckNowTime() {
    auto& clock = State();
    if (!clock.ready) {
        clock.ready = true;
        const DateTime epoch(1970, 1, 1);
        clock.mToLocalTime = epoch.AddTicks(WallClock::Current()->LocalOffsetTicks(epoch.Ticks()));
    }
    // A check returns to the device's time; a server time set earlier is no longer used until a
    // setter is called again.
    clock.mIsNetTime = false;
    // The base and the real-time reading belong together and are renewed as a pair; renewing just
    // one would count the elapsed time twice or lose it.
    clock.mStartTime = DateTime::UtcNow().Ticks() - kUnixEpochTicks;
    clock.m_CheckTimeSinceStart = RealtimeSinceStartup();
}

DateTime QXTimeUtils::CurrentNetTime() {
    auto& clock = Ready();
    float elapsed = Elapsed(clock);
    auto ticks = static_cast<std::int64_t>(elapsed * 10000000.0f);
    // BeiJingTime() is the zero point that tick counts are added to, here and in the GetDateTime
    // functions.
    return BeiJingTime().AddTicks(Base(clock) + ticks);
}

std::int64_t QXTimeUtils::CurrentTimeMillis() {
    auto& clock = Ready();
    // No zero point is added here, so this is a plain count since the epoch. Base and elapsed time
    // are each cut to whole milliseconds before they are added.
    return Base(clock) / kTicksPerMillisecond + static_cast<std::int64_t>(Elapsed(clock) * 1000.0f);
}

// The server setters switch the base but keep the real-time measurement of the last check, so
// a server time also gets the real time since then; nothing sets one yet to say otherwise.
void QXTimeUtils::SetNetTime(std::int64_t netTime) {
    // Ready() has to come before the flag is set: a first check made later would clear mIsNetTime
    // and discard the server time.
    auto& clock = Ready();
    clock.mNetTime = ScaledTicks(netTime, kTicksPerSecond);
    clock.mIsNetTime = true;
}

void QXTimeUtils::SetNetTimeMillis(std::int64_t netTimeMillis) {
    auto& clock = Ready();
    clock.mNetTime = ScaledTicks(netTimeMillis, kTicksPerMillisecond);
    clock.mIsNetTime = true;
}

bool QXTimeUtils::IsNetTime() { return Ready().mIsNetTime; }

DateTime QXTimeUtils::GetDateTime(std::int64_t seconds) {
    return BeiJingTime().AddTicks(ScaledTicks(seconds, kTicksPerSecond));
}
DateTime QXTimeUtils::GetDateTime(std::string_view seconds) { return GetDateTime(ParseInt64(seconds)); }
DateTime QXTimeUtils::GetDateTimeM(std::int64_t millis) {
    return BeiJingTime().AddTicks(ScaledTicks(millis, kTicksPerMillisecond));
}
DateTime QXTimeUtils::GetDateTimeM(std::string_view millis) { return GetDateTimeM(ParseInt64(millis)); }

std::int64_t QXTimeUtils::DateTimeToMillis(const DateTime& time) {
    // The reverse of GetDateTimeM, which holds because both use the same zero point.
    return (time.Ticks() - BeiJingTime().Ticks()) / kTicksPerMillisecond;
}

// Blank or unreadable text gives the zero point instead of an error, so a damaged stored date
// looks very old to the period checks.
DateTime QXTimeUtils::GetConvertIntDateTime(std::string_view text) {
    if (Utf8::Trim(text).empty()) return BeiJingTime();
    auto parsed = DateTime::TryParse(text);
    if (!parsed) return BeiJingTime();
    // Dividing and multiplying again drops the fraction of a second: 12:00:00.750 becomes
    // 12:00:00.
    std::int64_t seconds = (parsed->Ticks() - BeiJingTime().Ticks()) / kTicksPerSecond;
    return BeiJingTime().AddTicks(seconds * kTicksPerSecond);
}

std::string QXTimeUtils::CurrentTime(bool showMillis) {
    return CurrentNetTime().Format(showMillis ? "yyyy-MM-dd HH:mm:ss fff" : "yyyy-MM-dd HH:mm:ss");
}

std::string QXTimeUtils::CurrentTime(std::int64_t millis, bool showMillis) {
    return GetDateTimeM(millis).Format(showMillis ? "yyyy-MM-dd HH:mm:ss fff" : "yyyy-MM-dd HH:mm:ss");
}

std::string QXTimeUtils::GetShowTime(std::int64_t seconds, int type) {
    if (type != 1) return "";
    auto date = GetDateTime(seconds);
    // Month and day are not padded: 5 March 2024 gives "2024.3.5".
    return QXString::Format("{0}.{1}.{2}", date.Year(), date.Month(), date.Day());
}

std::string QXTimeUtils::GetShowTime(std::string_view seconds, int type) {
    return GetShowTime(ParseInt64(seconds), type);
}

std::string QXTimeUtils::GetDataTimeSpan(std::string_view text) {
    // The text needs the milliseconds, as CurrentTime(true) writes them. The span is positive when
    // the text lies in the past.
    auto then = DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss fff");
    return (CurrentNetTime() - then).ToString();
}

double QXTimeUtils::GetTimeSpan(std::string_view text) {
    auto then = DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss fff");
    return (CurrentNetTime() - then).TotalMilliseconds();
}

double QXTimeUtils::GetTimeSpan(double millis) { return static_cast<double>(CurrentTimeMillis()) - millis; }

bool QXTimeUtils::IsSameDay(const DateTime& a, const DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

bool QXTimeUtils::IsToday(const DateTime& time) { return IsSameDay(time, CurrentNetTime()); }

bool QXTimeUtils::IsConsecutiveDay(const DateTime& a, const DateTime& b) {
    int days = (a - b).Days();
    return days >= -1 && days <= 1;
}

bool QXTimeUtils::IsSameMonth(const DateTime& a, const DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

// Finds the first reset moment after the earlier date and tests whether the later one still lies
// before it. The order of the two dates does not matter.
bool QXTimeUtils::IsSameWeek(DateTime date1, DateTime date2, DayOfWeek resetDay, int restHour) {
    DateTime early = date1 > date2 ? date2 : date1;
    DateTime late = date1 > date2 ? date1 : date2;
    int offsetDays = static_cast<int>(resetDay) - static_cast<int>(early.DayOfWeek());
    DateTime reset = early.Date().AddHours(offsetDays * 24 + restHour);
    // With a Monday reset at 5 and an early date on Wednesday noon, the offset is -2 days and
    // gives Monday 05:00, already past, so the limit moves to the next Monday 05:00.
    if (early > reset) reset = reset.AddDays(7);
    return reset > late;
}

int QXTimeUtils::GetWeekIndexByYear(const DateTime& dt) {
    DateTime first(dt.Year(), 1, 1);
    int d = RoundToInt32((dt - first).TotalDays());
    int j = static_cast<int>(first.DayOfWeek());
    int w = static_cast<int>(dt.DayOfWeek());
    // Weeks run Monday to Sunday, and the one holding 1 January is 1. For Monday 8 January 2024:
    // (7 - 6 - 1 + 14) / 7 = 2. At midnight the sum is a multiple of 7, so the extra day that
    // rounding adds in the afternoon vanishes in the division.
    return (d + (j == 0 ? 0 : j - 7) - (w == 0 ? 7 : w) + 14) / 7;
}

bool QXTimeUtils::IsNewDay(bool setDayTime) { return IsNewDay("DayTime", setDayTime); }

bool QXTimeUtils::IsNewDay(std::string_view name, bool setDayTime) {
    std::string text = Stored(name);
    bool fresh = text.empty() || !IsToday(GetConvertIntDateTime(text));
    // Storing the time makes the next call on the same day return false; without setDayTime the
    // answer stays true.
    if (fresh && setDayTime) SetDayTime(name);
    return fresh;
}

void QXTimeUtils::SetDayTime() { SetDayTime("DayTime"); }
void QXTimeUtils::SetDayTime(std::string_view name) {
    QXDictionaryData::Instance().SetValue(name, CurrentNetTime().Format("yyyy-MM-dd HH:mm:ss"));
}
// Day, week, month and year setters write the same kind of record, so each check needs a name of
// its own: a day check storing under a shared name would also use up the new week.
void QXTimeUtils::SetWeekTime(std::string_view name) { SetDayTime(name); }
void QXTimeUtils::SetMonthTime(std::string_view name) { SetDayTime(name); }
void QXTimeUtils::SetYearTime(std::string_view name) { SetDayTime(name); }

// True until "DayTime" is first stored, so ask before calling IsNewDay(true) or SetDayTime().
bool QXTimeUtils::IsFirstDay() { return Stored("DayTime").empty(); }

bool QXTimeUtils::IsNewWeek(std::string_view name, bool set) {
    std::string text = Stored(name);
    // Week numbers start at 1, so -1 differs from each of them and a missing record counts as new.
    int stored = text.empty() ? -1 : GetWeekIndexByYear(GetConvertIntDateTime(text));
    bool fresh = stored != GetWeekIndexByYear(CurrentNetTime());
    if (fresh && set) SetWeekTime(name);
    return fresh;
}

bool QXTimeUtils::IsNewMonth(std::string_view name, bool set) {
    std::string text = Stored(name);
    int stored = text.empty() ? -1 : GetConvertIntDateTime(text).Month();
    bool fresh = stored != CurrentNetTime().Month();
    if (fresh && set) SetMonthTime(name);
    return fresh;
}

bool QXTimeUtils::IsNewYear(std::string_view name, bool set) {
    std::string text = Stored(name);
    int stored = text.empty() ? -1 : GetConvertIntDateTime(text).Year();
    bool fresh = stored != CurrentNetTime().Year();
    if (fresh && set) SetYearTime(name);
    return fresh;
}

std::int64_t DateUtil::GetTimeStamp(bool secondFlag) {
    double ms = static_cast<double>(DateTime::UtcNow().Ticks() - kUnixEpochTicks) / kTicksPerMillisecond;
    // Rounds to the nearest unit instead of cutting: 1600 ms give 2 seconds.
    return RoundToInt64(secondFlag ? ms / 1000.0 : ms);
}

DateTime DateUtil::GetFromTimeStamp(std::int64_t timeStamp) {
    auto utc = DateTime::FromUnixMilliseconds(timeStamp);
    // The zone offset is asked for at the stamp's own moment, so seasonal clock changes are
    // followed.
    return utc.AddTicks(WallClock::Current()->LocalOffsetTicks(utc.Ticks()));
}

namespace {
// Both parameters are taken by value because the routine outlives the call that starts it; a
// reference to the task would dangle after the wait.
Routine RunAfter(float delay, Date::Timer::Task task) {
    co_await Wait(delay);
    task();
}
}  // namespace

void Date::Timer::Schedule(Component& component, float delay, Task task) {
    behaviour = Handle<Component>(component);
    // On an inactive owner the task is dropped, not postponed, though the component is still
    // recorded.
    if (!component.Owner().ActiveInHierarchy()) return;
    component.StartRoutine(RunAfter(delay, std::move(task)));
}

void Date::Timer::StopSchedule(Component& component) {
    behaviour = Handle<Component>(component);
    // Stops every routine of the component, including ones that were not started by Schedule.
    if (component.Owner().ActiveInHierarchy()) component.StopAllRoutines();
}

bool Date::Timer::Tick(float time) {
    currentTime += time;
    // Fires once the sum exceeds alarmTime, and the excess is discarded: with an alarm of 1 and
    // steps of 0.4, the third call (1.2) returns true and counting restarts from 0.
    if (currentTime > alarmTime) {
        currentTime = 0;
        return true;
    }
    return false;
}

DateTime Date::Timer::TimestampToDateTime(std::int64_t stamp) {
    auto epoch = DateTime(1970, 1, 1);
    // The offset is the one in force at the epoch, not at the stamp. DateTimeToTimestamp uses the
    // same one, so the two functions reverse each other to the second.
    auto local = epoch.AddTicks(WallClock::Current()->LocalOffsetTicks(epoch.Ticks()));
    return local.AddTicks(ScaledTicks(stamp, kTicksPerSecond));
}

std::int64_t Date::Timer::DateTimeToTimestamp(const DateTime& temp) {
    auto epoch = DateTime(1970, 1, 1);
    auto local = epoch.AddTicks(WallClock::Current()->LocalOffsetTicks(epoch.Ticks()));
    return (temp - local).Ticks() / kTicksPerSecond;
}

std::string Date::Timer::Date2String(const DateTime& d) {
    return QXString::Format("{0}|{1}|{2}|{3}|{4}|{5}", d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second());
}

DateTime Date::Timer::String2Date(std::string_view text) {
    auto parts = Utf8::Split(text, '|');
    // Parts after the sixth are ignored.
    if (parts.size() < 6) throw ParseError("a date text has six parts: " + std::string(text));
    return DateTime(ParseInt32(parts[0]), ParseInt32(parts[1]), ParseInt32(parts[2]), ParseInt32(parts[3]),
                    ParseInt32(parts[4]), ParseInt32(parts[5]));
}

// The differences are signed, b minus a, and rounded: 40 hours count as 2 days, 10 hours as 0.
int Date::Timer::DiffDays(const DateTime& a, const DateTime& b) { return RoundToInt32((b - a).TotalDays()); }
int Date::Timer::DiffHours(const DateTime& a, const DateTime& b) { return RoundToInt32((b - a).TotalHours()); }
int Date::Timer::DiffMinutes(const DateTime& a, const DateTime& b) { return RoundToInt32((b - a).TotalMinutes()); }
int Date::Timer::DiffSeconds(const DateTime& a, const DateTime& b) { return RoundToInt32((b - a).TotalSeconds()); }

}  // namespace sol
