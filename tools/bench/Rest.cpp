#include "Rest.h"

#include <algorithm>
#include <chrono>

#include "Probe.h"
#include "engine/app/App.h"

namespace sol::bench {

void Rest::Put(Results& results, const std::string& prefix) const {
    results.Put(prefix + ".frames", static_cast<double>(framesDrawn));
    results.Put(prefix + ".quiet_allocations", static_cast<double>(quietAllocations));
    results.Put(prefix + ".passes", static_cast<double>(passes));
    results.Put(prefix + ".cpu_percent", cpuShare * 100);
    results.Put(prefix + ".quiet_cpu_percent", quietShare * 100);
    results.Put(prefix + ".seconds", seconds);
}

Rest WatchRest(App& app, double seconds, const std::function<void()>& pass) {
    Rest rest;
    const double cpuStart = CpuSeconds(), start = MonotonicSeconds();
    double spanCpu = cpuStart, spanStart = start;
    bool spanSeen = false;
    const auto drawnStart = app.FramesDrawn();
    double now = start;
    while (now - start < seconds) {
        const auto changed = app.PassesChanged();
        const auto allocations = Allocations();
        TraceAllocations(true);
        pass();
        TraceAllocations(false);
        if (app.PassesChanged() == changed) rest.quietAllocations += Allocations() - allocations;
        ++rest.passes;
        now = MonotonicSeconds();
        if (now - spanStart >= Rest::kSpanSeconds) {
            const double cpu = CpuSeconds(), share = (cpu - spanCpu) / (now - spanStart);
            rest.quietShare = spanSeen ? std::min(rest.quietShare, share) : share;
            spanSeen = true;
            spanCpu = cpu;
            spanStart = now;
        }
    }
    rest.framesDrawn = app.FramesDrawn() - drawnStart;
    rest.seconds = now - start;
    rest.cpuShare = rest.seconds > 0 ? (CpuSeconds() - cpuStart) / rest.seconds : 0;
    if (!spanSeen) rest.quietShare = rest.cpuShare;
    return rest;
}

}  // namespace sol::bench
