#include "Probe.h"

#include <GLES3/gl3.h>
#include <execinfo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<int> gTracesLeft{0};
thread_local bool gTracing = false;

/// The call stack of an allocation, written without allocating.
void Trace() {
    if (gTracing || gTracesLeft.load(std::memory_order_relaxed) <= 0) return;
    gTracing = true;
    gTracesLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char kHeader[] = "--- allocation at rest\n";
    if (write(STDERR_FILENO, kHeader, sizeof kHeader - 1) < 0) return;
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    gTracing = false;
}

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced together, so each delete meets the allocator of its new.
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

namespace sol::bench {

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::uint64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
    static const int budget = [] {
        const char* asked = std::getenv("SOLITAIRE_BENCH_TRACE");
        return asked ? std::atoi(asked) : 0;
    }();
    static int left = budget;
    if (on) {
        gTracesLeft.store(left, std::memory_order_relaxed);
    } else {
        left = gTracesLeft.load(std::memory_order_relaxed);
        gTracesLeft.store(0, std::memory_order_relaxed);
    }
}

void FinishGl() { glFinish(); }

std::string GlRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

void UseSoftwareOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

}  // namespace sol::bench
