#pragma once
/// Keeps the started routines of a scene in start order and resumes each in the phase of the
/// frame it waits for. The scene owns one; components reach it through StartRoutine.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace sol {

class Component;

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Runs the routine to its first wait and keeps it if it waits; owner may be null.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    /// Ends every routine of a component (its object went inactive, or it is destroyed).
    void StopOwnedBy(const Component& owner);
    void StopAll();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    enum class Phase { Fixed, Frame, EndOfFrame };
    /// Resumes, in start order, the routines whose wait is over at this phase.
    void Resume(Phase phase);
    void SetClock(float time, float realTime, std::uint64_t frame, std::uint64_t fixedSteps) {
        mTime = time;
        mRealTime = realTime;
        mFrame = frame;
        mFixedSteps = fixedSteps;
    }

private:
    friend struct detail::RoutineAwait;
    struct Entry {
        RoutineId id;
        std::coroutine_handle<Routine::promise_type> handle;
        Handle<Component> owner;
        bool owned = false;
        bool running = false;  // on the stack right now
        bool stopped = false;
    };
    void BeginWait(Routine::promise_type& promise, RoutineWait kind, float seconds);
    bool Due(const Routine::promise_type& promise, Phase phase) const;
    void RunStep(std::size_t index);
    void Sweep();
    Entry* FindEntry(RoutineId id);

    std::vector<Entry> mEntries;
    std::uint64_t mNext = 1;
    float mTime = 0, mRealTime = 0;
    std::uint64_t mFrame = 0, mFixedSteps = 0;
    int mDepth = 0;  // nesting of Resume and Start, so entries are swept only when none is on the stack
};

}  // namespace sol
