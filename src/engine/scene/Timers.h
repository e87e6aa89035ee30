#pragma once
/// Interval timers: run a callback after a delay, once or again and again, on game time
/// (which a time scale of 0 stops) or real time. Timers belong to the scene, not to a
/// component, so they outlive a closed form; a callback that must not outlive something
/// checks a Handle. Timers due in the same frame run in the order they were made; a delay of
/// 0 runs in the next frame. Each callback is guarded.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace sol {

enum class TimerClock { Game, Real };

struct TimerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TimerId&) const = default;
};

class Timers {
public:
    /// Runs once, delay seconds from now.
    TimerId Once(float delay, std::function<void()> callback, TimerClock clock = TimerClock::Game);
    /// Runs every interval seconds, the first time after firstDelay (the interval when below 0).
    /// A frame runs a timer at most once; one that fell behind catches up one frame at a time.
    TimerId Loop(float interval, std::function<void()> callback, TimerClock clock = TimerClock::Game,
                 float firstDelay = -1);
    /// A quiet loop keeps its beat (it comes due on the same frames) but does not call back,
    /// for a loop whose callback has nothing to do until its owner gives it work; the owner
    /// makes it loud again from there. False for an id that ended or is no loop.
    bool SetQuiet(TimerId id, bool quiet);
    /// Stops a timer, also from inside its own callback; false when it had already ended.
    bool Cancel(TimerId id);
    void CancelAll();
    bool IsActive(TimerId id) const;
    std::size_t Count() const;

    /// How many callbacks have run, for tests that check a frame at rest calls none.
    std::uint64_t Calls() const { return mCalls; }

    /// Runs what is due; the scene calls this once a frame.
    void Tick(float gameTime, float realTime);

private:
    struct Entry {
        TimerId id;
        TimerClock clock;
        float due;
        float interval;
        bool loop;
        bool cancelled;
        bool quiet = false;
        std::function<void()> callback;
    };
    float Now(TimerClock clock) const { return clock == TimerClock::Game ? mGameTime : mRealTime; }
    void NoteDue(TimerClock clock, float due);
    std::vector<Entry> mEntries;  // in the order they were made
    std::uint64_t mNext = 1;
    std::uint64_t mCalls = 0;
    float mGameTime = 0;
    float mRealTime = 0;
    // No timer of a clock is due before these, so a frame earlier than both has nothing to
    // run and looks at no entry. Lower bounds: a cancelled timer may leave them early.
    float mFirstDueGame = kNone;
    float mFirstDueReal = kNone;
    static constexpr float kNone = std::numeric_limits<float>::infinity();
};

}  // namespace sol
