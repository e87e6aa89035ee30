/*
 * Drives coroutines through a cycle of waiting and resuming. Start takes over the coroutine frame
 * and runs it to its first co_await, where await_suspend has BeginWait note in the promise what is
 * waited for and since when. Resume then asks Due about each waiting promise and runs the ready
 * ones through RunStep. Stopping only marks an entry; Sweep erases it once mDepth is back to 0, so
 * indices hold during a pass. SetClock must come before Resume, since waits are measured against
 * the stored clock.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/RoutineRunner.h"

namespace sol {

void Routine::promise_type::unhandled_exception() {
    // The routine ends here; the error is logged like any other handler's.
    Guarded("routine", [] { std::rethrow_exception(std::current_exception()); });
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (mHandle) mHandle.destroy();
        mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) mHandle.destroy();
}

void detail::RoutineAwait::await_suspend(std::coroutine_handle<Routine::promise_type> handle) {
    auto& promise = handle.promise();
    // The condition moves into the promise, where Due can call it on later frames.
    promise.condition = std::move(condition);
    if (promise.runner) promise.runner->BeginWait(promise, kind, seconds);
}

RoutineRunner::~RoutineRunner() {
    for (auto& entry : mEntries) {
        // A coroutine may be destroyed only while suspended, so one still on the stack is skipped.
        if (entry.handle && !entry.running) entry.handle.destroy();
    }
}

void RoutineRunner::BeginWait(Routine::promise_type& promise, RoutineWait kind, float seconds) {
    promise.wait = kind;
    switch (kind) {
        case RoutineWait::Seconds: promise.until = mTime + seconds; break;
        case RoutineWait::RealSeconds: promise.until = mRealTime + seconds; break;
        default: promise.until = 0; break;
    }
    // Stamped so that Due can demand a later frame or step: Wait(0) begun in frame 7 resumes in
    // frame 8 at the earliest.
    promise.since = kind == RoutineWait::FixedStep ? mFixedSteps : mFrame;
}

bool RoutineRunner::Due(const Routine::promise_type& promise, Phase phase) const {
    switch (promise.wait) {
        case RoutineWait::None: return false;
        case RoutineWait::FixedStep: return phase == Phase::Fixed && mFixedSteps > promise.since;
        case RoutineWait::EndOfFrame: return phase == Phase::EndOfFrame;
        case RoutineWait::Frame: return phase == Phase::Frame && mFrame > promise.since;
        case RoutineWait::Seconds: return phase == Phase::Frame && mFrame > promise.since && mTime >= promise.until;
        case RoutineWait::RealSeconds:
            return phase == Phase::Frame && mFrame > promise.since && mRealTime >= promise.until;
        case RoutineWait::Until: {
            if (phase != Phase::Frame || mFrame <= promise.since) return false;
            // Stays true if the condition throws, so the wait ends instead of throwing again on
            // every frame; an empty condition also counts as met.
            bool done = true;
            Guarded("routine condition", [&] { done = !promise.condition || promise.condition(); });
            return done;
        }
    }
    return false;
}

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
    // The entry made below now owns the frame, so the Routine's destructor finds nothing to
    // destroy.
    auto handle = routine.Release();
    if (!handle) return {};
    RoutineId id{mNext++};
    handle.promise().runner = this;
    handle.promise().id = id;
    mEntries.push_back({id, handle, Handle<Component>(owner), owner != nullptr, false, false});
    RunStep(mEntries.size() - 1);
    // The id of a routine that ended in its first step is already stale, which is what a
    // caller asking after it should find.
    return id;
}

void RoutineRunner::RunStep(std::size_t index) {
    auto handle = mEntries[index].handle;
    RoutineId id = mEntries[index].id;
    mEntries[index].running = true;
    handle.promise().wait = RoutineWait::None;
    ++mDepth;
    handle.resume();  // may start or stop other routines and so move mEntries
    --mDepth;
    // Looked up again by id because the vector may have reallocated; the entry is still there, as
    // nothing is swept while mDepth is above 0.
    Entry* entry = FindEntry(id);
    entry->running = false;
    // Also covers a Stop made during the step, which could only set the flag because the coroutine
    // was executing.
    if (entry->stopped || handle.promise().finished) {
        entry->stopped = true;
        entry->handle.destroy();
        entry->handle = {};
    }
    if (mDepth == 0) Sweep();
}

void RoutineRunner::Resume(Phase phase) {
    ++mDepth;
    // Routines started during this pass already ran to their first wait; they are not due.
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count && i < mEntries.size(); ++i) {
        auto& entry = mEntries[i];
        if (entry.stopped || entry.running || !entry.handle) continue;
        // An owner handle that no longer resolves ends the routine; one started with a null owner
        // has owned false and is exempt.
        if (entry.owned && !entry.owner) {
            entry.stopped = true;
            entry.handle.destroy();
            entry.handle = {};
            continue;
        }
        if (!Due(entry.handle.promise(), phase)) continue;
        RunStep(i);
    }
    --mDepth;
    if (mDepth == 0) Sweep();
}

void RoutineRunner::Stop(RoutineId id) {
    Entry* entry = FindEntry(id);
    if (!entry || entry->stopped) return;
    entry->stopped = true;
    // One that is on the stack ends when it next waits; any other ends now.
    if (!entry->running && entry->handle) {
        // Emptied before the destroy, since destructors of the routine's locals may call back into
        // the runner and move mEntries.
        auto handle = std::exchange(entry->handle, {});
        handle.destroy();
    }
}

void RoutineRunner::StopOwnedBy(const Component& owner) {
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].owned && mEntries[i].owner.Slot() == owner.HandleSlot() &&
            mEntries[i].owner.Generation() == owner.HandleGeneration()) {
            Stop(mEntries[i].id);
        }
    }
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        Stop(mEntries[i].id);
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    for (const auto& entry : mEntries) {
        if (entry.id == id) return !entry.stopped;
    }
    return false;
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return !e.stopped; }));
}

RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineId id) {
    for (auto& entry : mEntries) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

void RoutineRunner::Sweep() {
    std::erase_if(mEntries, [](const Entry& e) { return e.stopped && !e.running && !e.handle; });
}

}  // namespace sol
