/*
 * Runs passes until the watch time is over and sums up what they cost, then files the sums under a
 * prefix. After each pass one clock reading and one CPU reading feed two measures side by side:
 * stretches that may start at any sample, and back-to-back spans counted from the start. A watch
 * too short for either falls back to the share of the whole watch.
 */
#include "Rest.h"

#include <algorithm>
#include <chrono>

#include "Probe.h"
#include "QuietSpans.h"
#include "engine/app/App.h"

namespace sol::bench {

void Rest::Put(Results& results, const std::string& prefix) const {
    results.Put(prefix + ".frames", static_cast<double>(framesDrawn));
    results.Put(prefix + ".quiet_allocations", static_cast<double>(quietAllocations));
    results.Put(prefix + ".passes", static_cast<double>(passes));
    // Shares are kept as fractions and filed as percent, so 0.004 becomes 0.4.
    results.Put(prefix + ".cpu_percent", cpuShare * 100);
    results.Put(prefix + ".quiet_cpu_percent", quietShare * 100);
    results.Put(prefix + ".grid_quiet_cpu_percent", gridQuietShare * 100);
    results.Put(prefix + ".quiet_frames", static_cast<double>(quietFrames));
    results.Put(prefix + ".quiet_median_cpu_percent", quietMedianShare * 100);
    results.Put(prefix + ".quiet_spans", static_cast<double>(quietSpans));
    results.Put(prefix + ".seconds", seconds);
}

Rest WatchRest(App& app, double seconds, const std::function<void()>& pass) {
    Rest rest;
    const double cpuStart = CpuSeconds(), start = MonotonicSeconds();
    double spanCpu = cpuStart, spanStart = start;
    bool spanSeen = false;
    QuietSpans quietest(Rest::kSpanSeconds);
    const auto drawnStart = app.FramesDrawn();
    // The sample before the first pass lets a stretch begin at the very start of the watch.
    quietest.Add(start, cpuStart, drawnStart);
    double now = start;
    // The time is checked between passes only, so the last pass may run over; the real length is
    // what the shares are divided by. With zero seconds no pass runs and the shares stay 0.
    while (now - start < seconds) {
        const auto changed = app.PassesChanged();
        const auto allocations = Allocations();
        TraceAllocations(true);
        pass();
        TraceAllocations(false);
        // A pass that changed something may allocate, so its count is dropped. Both counts are
        // taken outside the traced stretch.
        if (app.PassesChanged() == changed) rest.quietAllocations += Allocations() - allocations;
        ++rest.passes;
        now = MonotonicSeconds();
        const double cpu = CpuSeconds();
        quietest.Add(now, cpu, app.FramesDrawn());
        // A span closes at the first pass that ends 2 s or more after its start, and the next
        // begins there: with passes ending at 1.99 s and 2.01 s, the first span is 2.01 s long.
        if (now - spanStart >= Rest::kSpanSeconds) {
            const double share = (cpu - spanCpu) / (now - spanStart);
            // The first span has to replace the initial 0, which no later minimum could rise
            // above.
            rest.gridQuietShare = spanSeen ? std::min(rest.gridQuietShare, share) : share;
            spanSeen = true;
            spanCpu = cpu;
            spanStart = now;
        }
    }
    rest.framesDrawn = app.FramesDrawn() - drawnStart;
    rest.seconds = now - start;
    rest.cpuShare = rest.seconds > 0 ? (CpuSeconds() - cpuStart) / rest.seconds : 0;
    rest.quietShare = quietest.Share().value_or(rest.cpuShare);
    rest.quietFrames = quietest.Frames();
    rest.quietMedianShare = quietest.Median().value_or(rest.cpuShare);
    rest.quietSpans = quietest.QuietCount();
    if (!spanSeen) rest.gridQuietShare = rest.cpuShare;
    return rest;
}

}  // namespace sol::bench
