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
    /// whole watch when it is shorter than one span).
    double cpuShare = 0;
    double quietShare = 0;
    double seconds = 0;

    /// Puts PREFIX.frames, .quiet_allocations, .passes, .cpu_percent, .quiet_cpu_percent, .seconds.
    void Put(Results& results, const std::string& prefix) const;
};

/// Watches passes for the given real time; pass() runs one and waits for the next tick.
Rest WatchRest(App& app, double seconds, const std::function<void()>& pass);

}  // namespace sol::bench
