/*
 * A detached thread wakes twice a second, measures the time since the last beat and ends the
 * process once it reaches the limit. Beats and settings are atomics, while the mutex guards the
 * list of inputs; lines noted before the first Start are dropped.
 */
#include "Watchdog.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace sol::soak {
namespace {

constexpr std::size_t kKeptInputs = 40;
/// The exit status of a hang, apart from a failed check's 1.
constexpr int kHangStatus = 3;

struct State {
    std::atomic<std::int64_t> lastBeat{0};
    std::atomic<std::uint64_t> seed{0};
    std::atomic<double> limit{0};
    std::mutex mutex;
    std::deque<std::string> inputs;
    bool started = false;
};

State& Shared() {
    static State state;
    return state;
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Watch() {
    State& s = Shared();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Milliseconds to seconds: a beat at 10000 read at 130200 gives 120.2, which ends a run
        // whose limit is 120.
        const double idle = (Now() - s.lastBeat.load()) / 1000.0;
        if (idle < s.limit.load()) continue;
        std::lock_guard lock(s.mutex);
        std::printf("FAILED: seed %llu: no frame for %.0f s (a hang)\nlast inputs:\n",
                    static_cast<unsigned long long>(s.seed.load()), idle);
        for (const auto& line : s.inputs)
            std::printf("  %s\n", line.c_str());
        std::fflush(stdout);
        // Skips exit handlers and static destructors, which could block on the stuck thread; it
        // doesn't flush stdio either, hence the fflush before it.
        _exit(kHangStatus);
    }
}

}  // namespace

void Watchdog::Start(std::uint64_t seed, double seconds) {
    State& s = Shared();
    s.seed = seed;
    s.limit = seconds;
    // Set before the thread starts, since a beat left at 0 would count as idle since the clock's
    // epoch.
    s.lastBeat = Now();
    std::lock_guard lock(s.mutex);
    if (s.started) return;
    s.started = true;
    std::thread(Watch).detach();
}

void Watchdog::Beat() { Shared().lastBeat.store(Now(), std::memory_order_relaxed); }

void Watchdog::Note(const std::string& line) {
    State& s = Shared();
    if (!s.started) return;
    std::lock_guard lock(s.mutex);
    s.inputs.push_back(line);
    if (s.inputs.size() > kKeptInputs) s.inputs.pop_front();
}

}  // namespace sol::soak
