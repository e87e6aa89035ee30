#pragma once
/// The game clock: the device's UTC time read once at first use, advanced by the real time since
/// start-up (in single precision, as the game has always counted it), shown as a wall clock in
/// UTC+8 so that the day changes at midnight UTC+8 on every device. Also conversions, day, week,
/// month and year comparisons, and named new-day markers kept in the dictionary store.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "engine/scene/Component.h"

namespace sol {

class QXTimeUtils {
public:
    /// Where the real time since start-up comes from (seconds). Unset, it is the machine's
    /// steady clock, which runs through stalls as a wall clock must; a test that sets its own
    /// wall clock sets this beside it.
    static void SetRealtimeSource(std::function<float()> source);
    static float RealtimeSinceStartup();

    /// Takes the device time again as the base.
    static void CheckNowTime();
    static DateTime CurrentNetTime();
    static std::int64_t CurrentTimeMillis();
    static void SetNetTime(std::int64_t netTime);
    static void SetNetTimeMillis(std::int64_t netTimeMillis);
    static bool IsNetTime();
    /// The wall clock of Unix seconds and milliseconds.
    static DateTime GetDateTime(std::int64_t sceond);
    static DateTime GetDateTime(std::string_view sceond);
    static DateTime GetDateTimeM(std::int64_t millis);
    static DateTime GetDateTimeM(std::string_view millis);
    static DateTime MillisToDateTime(std::int64_t millis) { return GetDateTimeM(millis); }
    static std::int64_t DateTimeToMillis(const DateTime& time);
    static std::int64_t DateTime2SJC(const DateTime& time) { return DateTimeToMillis(time); }
    /// Never fails: bad or empty text gives 1970-01-01 08:00:00.
    static DateTime GetConvertIntDateTime(std::string_view dateTimeStr);
    static std::string CurrentTime(bool showMillis);
    static std::string CurrentTime(std::int64_t millis, bool showMillis);
    static std::string GetShowTime(std::int64_t seconds, int type);
    static std::string GetShowTime(std::string_view seconds, int type);
    /// The span from an exact "yyyy-MM-dd HH:mm:ss fff" text to now; other texts throw.
    static std::string GetDataTimeSpan(std::string_view dateTimeStr);
    static double GetTimeSpan(std::string_view dateTimeStr);
    static double GetTimeSpan(double millis);

    static bool IsSameDay(const DateTime& time1, const DateTime& time2);
    static bool IsToday(const DateTime& time);
    static bool IsConsecutiveDay(const DateTime& time1, const DateTime& time2);
    static bool IsSameMonth(const DateTime& dateTime1, const DateTime& dateTime2);
    static bool IsSameWeek(DateTime date1, DateTime date2, DayOfWeek resetDay, int restHour);
    static int GetWeekIndexByYear(const DateTime& dt);

    static bool IsNewDay(bool setDayTime);
    static bool IsNewDay(std::string_view name, bool setDayTime);
    static void SetDayTime();
    static void SetDayTime(std::string_view name);
    static void SetWeekTime(std::string_view name);
    static void SetMonthTime(std::string_view name);
    static void SetYearTime(std::string_view name);
    static bool IsFirstDay();
    /// Week and month are compared without the year, as the markers always were.
    static bool IsNewWeek(std::string_view name, bool set);
    static bool IsNewMonth(std::string_view name, bool set);
    static bool IsNewYear(std::string_view name, bool set);

    /// 1970-01-01 08:00:00, the epoch on the UTC+8 wall clock. A function, not a stored field:
    /// it never changes, and so needs no set-up and no order of static initialisers.
    static DateTime BeiJingTime() { return DateTime(1970, 1, 1, 8); }
};

/// Time stamps and dates in the device's own zone.
class DateUtil {
public:
    static std::int64_t GetTimeStamp(bool secondFlag);
    static DateTime GetFromTimeStamp(std::int64_t timeStamp);
};

namespace Date {

/// A countdown, the compact date text, and stamp conversions in the device's own zone.
class Timer {
public:
    using Task = std::function<void()>;
    Timer() = default;
    explicit Timer(float time) : alarmTime(time) {}
    void SetTimer(float time) {
        alarmTime = time;
        currentTime = 0;
    }
    /// True, and counting again from 0, once the time passes the alarm.
    bool Tick(float time);
    void Clear() { currentTime = 0; }

    /// When the component's object is active, runs the task once after `delay` seconds of
    /// game time, in a routine of that component (so it ends with the component's routines);
    /// otherwise the task is dropped.
    static void Schedule(Component& _behaviour, float delay, Task task);
    /// Stops every routine of the component when its object is active.
    static void StopSchedule(Component& _behaviour);
    /// The component passed last to Schedule or StopSchedule.
    inline static Handle<Component> behaviour;

    /// Throws ArgumentError for a stamp beyond the calendar.
    static DateTime TimestampToDateTime(std::int64_t stamp);
    static std::int64_t DateTimeToTimestamp(const DateTime& temp);
    /// 2024|3|5|7|8|9 for 5 March 2024 07:08:09.
    static std::string Date2String(const DateTime& date);
    /// Throws ParseError for fewer than six parts, ArgumentError for no such date.
    static DateTime String2Date(std::string_view strDate);
    /// Rounded half to even; throws OverflowError beyond an int.
    static int DiffDays(const DateTime& startTime, const DateTime& endTime);
    static int DiffHours(const DateTime& startTime, const DateTime& endTime);
    static int DiffMinutes(const DateTime& startTime, const DateTime& endTime);
    static int DiffSeconds(const DateTime& startTime, const DateTime& endTime);

    float alarmTime = 0;
    float currentTime = 0;
};

}  // namespace Date

}  // namespace sol
