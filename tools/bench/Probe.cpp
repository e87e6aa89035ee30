/*
 * Takes readings from the system clocks, procfs, the GL context and the probe library, and sets
 * the environment for software drawing. The clocks and the allocation count are running totals, so
 * a caller reads one before and after and subtracts. Only the tracing switch keeps state between
 * calls.
 */
#include "Probe.h"

#include <GLES3/gl3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "probe/AllocationCount.h"

namespace sol::bench {

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The second field of statm counts resident pages: 25600 pages of 4096 bytes give 100 MiB. A file
// that cannot be opened or parsed gives 0.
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

std::uint64_t Allocations() { return probe::Allocations(); }

void TraceAllocations(bool on) {
    static const int budget = [] {
        const char* asked = std::getenv("SOLITAIRE_BENCH_TRACE");
        return asked ? std::atoi(asked) : 0;
    }();
    // Carries the unused budget from one traced stretch to the next, so switching off must read it
    // back before setting the probe to 0.
    static int left = budget;
    if (on) {
        probe::TraceAllocations(left);
    } else {
        left = probe::TracesLeft();
        probe::TraceAllocations(0);
    }
}

void FinishGl() { glFinish(); }

std::string GlRenderer() {
    // glGetString returns null when no context is current.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

void UseSoftwareOffscreen() {
    // Has to run before SDL picks its video driver and GL is loaded, since both read the
    // environment then; the final 1 replaces a value already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

}  // namespace sol::bench
