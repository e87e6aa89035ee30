#pragma once
/// A scene watched at rest in real time: the frames it drew, what its quiet passes (those in
/// which nothing changed) allocated, and the CPU the whole process spent, over the whole watch
/// (ornaments, hints and ticks included: what a player's fan hears) and in its quietest span
/// (the cost of the ticks alone).
#include <cstdint>
#include <functional>
#include <string>

#include "Results.h"

namespace sol {
class App;
}

namespace sol::bench {

struct Rest {
    /// The length of the spans the quietest is picked from.
    static constexpr double kSpanSeconds = 2;

    std::uint64_t framesDrawn = 0;
    std::uint64_t quietAllocations = 0;
    std::uint64_t passes = 0;
    /// CPU seconds over real seconds, over the whole watch and in its quietest span (the
    /// whole watch when it is shorter than one span): the quietest stretch wherever it falls,
    /// and the quietest of the spans cut from the watch's start, which an ornament recurring
    /// at about the span's length keeps from ever being quiet.
    double cpuShare = 0;
    double quietShare = 0;
    double gridQuietShare = 0;
    /// The frames drawn in the quietest stretch.
    std::uint64_t quietFrames = 0;
    /// The median share of the stretches of a span in which no frame was drawn, and how many
    /// such stretches there were: what a quiet span costs, however many of them the watch had.
    double quietMedianShare = 0;
    std::uint64_t quietSpans = 0;
    double seconds = 0;

    /// Puts PREFIX.frames, .quiet_allocations, .passes, .cpu_percent, .quiet_cpu_percent,
    /// .grid_quiet_cpu_percent, .quiet_frames, .quiet_median_cpu_percent, .quiet_spans, .seconds.
    void Put(Results& results, const std::string& prefix) const;
};

/// Watches passes for the given real time; pass() runs one and waits for the next tick.
Rest WatchRest(App& app, double seconds, const std::function<void()>& pass);

}  // namespace sol::bench
