// A short soak of the board: seeded random input at every frame rate, every frame checked.
#include <gtest/gtest.h>

#include "Soak.h"

namespace sol::soak {
namespace {

TEST(Soak, SeededInputKeepsTheTableSoundEveryFrame) {
    for (std::uint64_t seed : {11u, 12u}) {
        SoakOptions options;
        options.seed = seed;
        options.actions = 600;
        options.content = SOLITAIRE_BUILT_CONTENT;
        const auto result = RunSoak(options);
        std::string inputs;
        for (const auto& line : result.inputs)
            inputs += line + "\n";
        EXPECT_TRUE(result.ok) << "seed " << seed << ": " << result.failure << "\n" << inputs;
        EXPECT_GT(result.frames, options.actions);
    }
}

}  // namespace
}  // namespace sol::soak
