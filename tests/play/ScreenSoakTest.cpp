// A short soak of the whole game: seeded taps on whatever is on screen, every frame checked,
// every screen left back to home now and then. Seeds 5 and 40 found the gift album's back
// button and the shop's close button under their lists in a wide window; seed 40 also
// found the soak tapping a shop row that the wide window had scrolled past its edge.
#include <gtest/gtest.h>

#include "ScreenSoak.h"

namespace sol::soak {
namespace {

// One game a process: the game's singletons live as long as the process.
class ScreenSoak : public testing::TestWithParam<std::uint64_t> {};

TEST_P(ScreenSoak, SeededInputOverEveryScreenBreaksNothingAndAlwaysLeadsHome) {
    {
        const std::uint64_t seed = GetParam();
        SoakOptions options;
        options.seed = seed;
        options.actions = 500;
        options.content = SOLITAIRE_BUILT_CONTENT;
        const auto result = RunScreenSoak(options);
        std::string inputs;
        for (const auto& line : result.inputs)
            inputs += line + "\n";
        EXPECT_TRUE(result.ok) << "seed " << seed << ": " << result.failure << "\n" << inputs;
        EXPECT_GT(result.leaves, 0) << "seed " << seed;
        EXPECT_GT(result.screens.size(), 8u) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScreenSoak, testing::Values(5u, 40u));

}  // namespace
}  // namespace sol::soak
