/*
 * Checks that equally seeded Random objects agree value for value, and that setting the seed
 * sequence back to the same number makes two Utils shuffle alike.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/Random.h"
#include "rules/Utils.h"

namespace sol::rules {
namespace {

TEST(Random, RangesExcludeTheirMaximumAndRepeatFromASeed) {
    Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = a.Range(3, 7);
        EXPECT_EQ(value, b.Range(3, 7));
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // An empty or reversed range yields its minimum, so Range(5, 2) gives 5.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);

    Random::SeedSequence(9);
    Utils first;
    Random::SeedSequence(9);
    Utils second;
    std::vector<int> x{1, 2, 3, 4, 5, 6, 7, 8}, y = x;
    EXPECT_EQ(first.ShuffleList(x), second.ShuffleList(y));
    EXPECT_THROW(first.RandomElement(std::vector<int>{}), IndexError);
    EXPECT_EQ(first.GenerateUniqueID(), 1);
    EXPECT_EQ(first.GenerateUniqueID(), 2);
}

}  // namespace
}  // namespace sol::rules
