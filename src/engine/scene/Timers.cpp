/*
 * Keeps the timers in one list in the order they were made and runs the due ones from Tick. Delays
 * count from the times the last Tick was given, not from a clock read at the call. Cancelling only
 * marks an entry, and Tick erases marked ones after its pass, so indices hold while callbacks add
 * or cancel timers.
 */
#include "engine/scene/Timers.h"

#include <algorithm>

#include "base/Log.h"

namespace sol {

void Timers::NoteDue(TimerClock clock, float due) {
    float& first = clock == TimerClock::Game ? mFirstDueGame : mFirstDueReal;
    // Written so that a due time that is not a number (which any frame runs) is kept too.
    if (!(due >= first)) first = due;
}

TimerId Timers::Once(float delay, std::function<void()> callback, TimerClock clock) {
    TimerId id{mNext++};
    const float due = Now(clock) + std::max(delay, 0.0f);
    mEntries.push_back({id, clock, due, 0, false, false, false, std::move(callback)});
    NoteDue(clock, due);
    return id;
}

TimerId Timers::Loop(float interval, std::function<void()> callback, TimerClock clock, float firstDelay) {
    TimerId id{mNext++};
    interval = std::max(interval, 0.0f);
    float first = firstDelay < 0 ? interval : firstDelay;
    const float due = Now(clock) + first;
    mEntries.push_back({id, clock, due, interval, true, false, false, std::move(callback)});
    NoteDue(clock, due);
    return id;
}

// Only the flag changes and the due time stays, so a loop made loud again calls back on its old
// beat.
bool Timers::SetQuiet(TimerId id, bool quiet) {
    for (auto& entry : mEntries) {
        if (entry.id == id && !entry.cancelled && entry.loop) {
            entry.quiet = quiet;
            return true;
        }
    }
    return false;
}

bool Timers::Cancel(TimerId id) {
    for (auto& entry : mEntries) {
        if (entry.id == id && !entry.cancelled) {
            entry.cancelled = true;
            return true;
        }
    }
    return false;
}

void Timers::CancelAll() {
    for (auto& entry : mEntries)
        entry.cancelled = true;
}

bool Timers::IsActive(TimerId id) const {
    return std::any_of(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

std::size_t Timers::Count() const {
    return static_cast<std::size_t>(
        std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return !e.cancelled; }));
}

void Timers::Tick(float gameTime, float realTime) {
    mGameTime = gameTime;
    mRealTime = realTime;
    // A clock without timers has an infinite bound, so it never keeps this from returning.
    if (gameTime < mFirstDueGame && realTime < mFirstDueReal) return;
    // Timers made by a callback wait for the next frame, even with a delay of 0.
    const std::size_t count = mEntries.size();
    bool anyEnded = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (mEntries[i].cancelled || Now(mEntries[i].clock) < mEntries[i].due) continue;
        // The beat moves on without a call, and Calls() does not count it.
        if (mEntries[i].quiet) {
            mEntries[i].due += mEntries[i].interval;
            continue;
        }
        // The callback may add timers (moving the vector), so it runs from a copy.
        auto callback = mEntries[i].callback;
        TimerId id = mEntries[i].id;
        ++mCalls;
        Guarded("timer", callback);
        // Looked up again by index, since the callback may have moved the vector or cancelled this
        // very timer.
        auto& entry = mEntries[i];
        (void)id;
        if (entry.cancelled) {
            anyEnded = true;
        } else if (entry.loop) {
            // Counted from the due time, not from now, so late frames add no drift: due at 10.5
            // with interval 0.5 and run at 10.6, it is next due at 11.0.
            entry.due += entry.interval;
        } else {
            entry.cancelled = true;
            anyEnded = true;
        }
    }
    if (anyEnded || count != mEntries.size()) {
        std::erase_if(mEntries, [](const Entry& e) { return e.cancelled; });
    }
    // Worked out afresh, as loops have moved on and ended timers are gone; timers added by
    // callbacks count too.
    mFirstDueGame = mFirstDueReal = kNone;
    for (const auto& entry : mEntries)
        if (!entry.cancelled) NoteDue(entry.clock, entry.due);
}

}  // namespace sol
