/*
 * Checks the bounds of Random's integer and float ranges, and that equal seeds give equal
 * sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Random.h"

namespace sol {
namespace {

TEST(Random, RangeExcludesItsMaximumAndRepeatsForASeed) {
    Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(0, 3);
        // Both generators draw once per round, since an extra draw on one side would put them out
        // of step.
        EXPECT_EQ(v, b.Range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(-3, -2), -3);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i)
        differs = differs || a.Range(0, 1000) != c.Range(0, 1000);
    EXPECT_TRUE(differs);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random r(7);
    // The starting values are swapped on purpose, so that the first draw replaces both.
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.FloatRange(0, 1);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

}  // namespace
}  // namespace sol
