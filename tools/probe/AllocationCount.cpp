#include "probe/AllocationCount.h"

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<int> gTracesLeft{0};
// One flag for all threads: while one thread writes a trace, the others' allocations go
// untraced. A thread-local flag would be the binaries' only thread-local data, and the
// linker then lays the read-only-after-start area out from a page it never maps, so the
// test programs could not even load.
std::atomic<bool> gTracing{false};
// The watched thread by its id, for the same reason: no thread-local counter.
std::atomic<bool> gWatching{false};
std::atomic<pthread_t> gWatched{};
std::atomic<std::uint64_t> gWatchedAllocations{0};

/// The call stack of an allocation, written without allocating.
void Trace() {
    if (gTracesLeft.load(std::memory_order_relaxed) <= 0 || gTracing.exchange(true)) return;
    gTracesLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char kHeader[] = "--- allocation\n";
    if (write(STDERR_FILENO, kHeader, sizeof kHeader - 1) >= 0) backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    gTracing.store(false);
}

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gWatching.load(std::memory_order_relaxed) &&
        pthread_equal(pthread_self(), gWatched.load(std::memory_order_relaxed)))
        gWatchedAllocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced together, so that each delete meets the allocator of its new
// (the sanitizers check that they match).
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace sol::probe {

std::uint64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }

void WatchThisThread() {
    gWatched.store(pthread_self(), std::memory_order_relaxed);
    gWatchedAllocations.store(0, std::memory_order_relaxed);
    gWatching.store(true, std::memory_order_release);
}

std::uint64_t WatchedAllocations() { return gWatchedAllocations.load(std::memory_order_relaxed); }

void TraceAllocations(int count) { gTracesLeft.store(count > 0 ? count : 0, std::memory_order_relaxed); }

int TracesLeft() { return gTracesLeft.load(std::memory_order_relaxed); }

}  // namespace sol::probe
