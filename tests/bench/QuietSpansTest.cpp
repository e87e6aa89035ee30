#include "bench/QuietSpans.h"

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

TEST(QuietSpans, FindQuietGapsThatNoGridLineStartsAndIgnoreShorterStretches) {
    QuietSpans quietest(2);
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
    // One quiet stretch in each of the five whole gaps, each costing the ticks alone.
    EXPECT_EQ(quietest.QuietCount(), 5u);
    ASSERT_TRUE(quietest.Median());
    EXPECT_NEAR(*quietest.Median(), 0.001, 1e-6);

    // Less than a span is no span: the share stays unmeasured until 2 s have passed.
    QuietSpans early(2);
    early.Add(0, 0);
    early.Add(1, 0);
    EXPECT_FALSE(early.Share());
    early.Add(2.5, 0.01);
    ASSERT_TRUE(early.Share());
    EXPECT_NEAR(*early.Share(), 0.01 / 2.5, 1e-9);
}

TEST(QuietSpans, TheMedianQuietSpanIsNotTheLuckiestOne) {
    // Ticks of 1 ms a second, but one stretch in ten costs nothing: the quietest finds that
    // lucky one, the median what a quiet span costs.
    QuietSpans spans(1);
    double cpu = 0;
    for (int second = 0; second <= 100; ++second) {
        spans.Add(second, cpu);
        cpu += second % 10 == 5 ? 0 : 0.001;
    }
    EXPECT_NEAR(*spans.Share(), 0, 1e-12);
    EXPECT_NEAR(*spans.Median(), 0.001, 1e-9);

    // Where every stretch drew, the median is taken over them all.
    QuietSpans busy(1);
    for (int second = 0; second <= 4; ++second)
        busy.Add(second, second * 0.002, second);
    EXPECT_EQ(busy.QuietCount(), 0u);
    EXPECT_NEAR(*busy.Median(), 0.002, 1e-9);
}

}  // namespace
}  // namespace sol::bench
