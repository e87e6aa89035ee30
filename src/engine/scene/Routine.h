#pragma once
/// Work that reads top to bottom across frames, as a C++20 coroutine:
///
///     Routine Toast::ShowFor(float seconds) {
///         mPanel->SetActive(true);
///         co_await Wait(seconds);
///         mPanel->SetActive(false);
///     }
///     ... StartRoutine(ShowFor(2));
///
/// A started routine runs to its first wait inside the starting call. It belongs to the
/// component that started it: it ends when that component's object goes inactive or is
/// destroyed, or when it is stopped (also from inside, where it ends at its next wait).
/// Routines due in the same phase of a frame resume in the order they were started.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sol {

class RoutineRunner;

enum class RoutineWait { None, Frame, Seconds, RealSeconds, FixedStep, EndOfFrame, Until };

/// Names a started routine; stale once it has ended.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        RoutineId id;
        RoutineWait wait = RoutineWait::None;
        float until = 0;
        std::uint64_t since = 0;  // the frame (or fixed step) in which it began waiting
        std::function<bool()> condition;
        bool finished = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineRunner;
    explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(mHandle, {}); }
    std::coroutine_handle<promise_type> mHandle;
};

namespace detail {
struct RoutineAwait {
    RoutineWait kind;
    float seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits until the next frame.
inline detail::RoutineAwait NextFrame() { return {RoutineWait::Frame, 0, {}}; }
/// Waits this many seconds of game time (at least until the next frame).
inline detail::RoutineAwait Wait(float seconds) { return {RoutineWait::Seconds, seconds, {}}; }
/// Waits this many seconds of real time, which a time scale of 0 does not stop.
inline detail::RoutineAwait WaitRealtime(float seconds) { return {RoutineWait::RealSeconds, seconds, {}}; }
/// Waits until after the next fixed step.
inline detail::RoutineAwait WaitFixedStep() { return {RoutineWait::FixedStep, 0, {}}; }
/// Waits until the end of this frame, after everything else has updated.
inline detail::RoutineAwait EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
/// Waits, checking once a frame, until the condition holds (checked first on the next frame).
inline detail::RoutineAwait WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Until, 0, std::move(condition)};
}

}  // namespace sol
