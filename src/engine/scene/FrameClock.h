#pragma once
/// Time from outside, and the logic ticks it makes. The host reads a steady clock; tests use a
/// stepped one, so a run with a seed repeats exactly and faster than real time. Logic ticks
/// 60 times a second whatever the display does: each frame the host steps the scene once for
/// every tick that came due.
#include <chrono>

namespace sol {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since some fixed start.
    virtual double Now() const = 0;
};

class SteadyClock : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class SteppedClock : public Clock {
public:
    double Now() const override { return mNow; }
    void Advance(double seconds) { mNow += seconds; }

private:
    double mNow = 0;
};

class FrameClock {
public:
    static constexpr float kTick = 1.0f / 60;
    /// After a stall (a debugger, a long load) at most this many ticks run at once; the rest
    /// of the lost time is dropped rather than replayed.
    static constexpr int kMaxTicks = 5;

    explicit FrameClock(const Clock& clock) : mClock(clock), mLast(clock.Now()) {}
    /// The ticks due since the last call.
    int TicksDue();
    /// The ticks due by a moment of the clock's time (before now), for input that happened
    /// then: the ticks before it run before it is handled. None when the moment has passed.
    int TicksDueBy(double time);
    /// Seconds until the next tick is due, for a host that sleeps between frames.
    double UntilNextTick() const;

private:
    const Clock& mClock;  // owned by the host; outlives this
    double mLast;
    double mDebt = 0;
};

}  // namespace sol
