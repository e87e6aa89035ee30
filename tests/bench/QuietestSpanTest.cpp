#include "bench/QuietestSpan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sol::bench {
namespace {

/// A watch sampled 60 times a second whose ticks cost 1 ms of CPU a second, with an ornament
/// of 10 ms of CPU a second, one frame a pass, running 3 s in every 5 from 0.5 s: its 2 s gaps
/// fall between the lines of a 2 s grid cut from the start.
bool Ornament(double at) { return at >= 0.5 && std::fmod(at - 0.5, 5) < 3; }

double Cost(double from, double to) {
    double cpu = (to - from) * 0.001;
    for (double cue = 0.5; cue < to; cue += 5) {
        const double a = std::max(from, cue), b = std::min(to, cue + 3);
        if (b > a) cpu += (b - a) * 0.010;
    }
    return cpu;
}

TEST(QuietestSpan, FindsAQuietGapThatNoGridLineStartsAndIgnoresShorterStretches) {
    QuietestSpan quietest(2);
    double grid = 1, gridStart = 0;
    std::uint64_t frames = 0;
    EXPECT_FALSE(quietest.Share());
    for (int pass = 0; pass <= 60 * 30; ++pass) {
        const double now = pass / 60.0;
        // A pass's frame is drawn in the sixtieth of a second before its sample.
        frames += pass > 0 && Ornament(now - 0.5 / 60) ? 1 : 0;
        quietest.Add(now, Cost(0, now), frames);
        if (now - gridStart >= 2 - 1e-9) {
            grid = std::min(grid, Cost(gridStart, now) / (now - gridStart));
            gridStart = now;
        }
    }
    ASSERT_TRUE(quietest.Share());
    // The gap holds the ticks alone; every grid span takes in some of an ornament.
    EXPECT_NEAR(*quietest.Share(), 0.001, 1e-6);
    EXPECT_EQ(quietest.Frames(), 0u);
    EXPECT_GT(grid, 0.002);

    // Less than a span is no span: the share stays unmeasured until 2 s have passed.
    QuietestSpan early(2);
    early.Add(0, 0);
    early.Add(1, 0);
    EXPECT_FALSE(early.Share());
    early.Add(2.5, 0.01);
    ASSERT_TRUE(early.Share());
    EXPECT_NEAR(*early.Share(), 0.01 / 2.5, 1e-9);
}

}  // namespace
}  // namespace sol::bench
