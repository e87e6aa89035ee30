// The deal tool's solution for a daily challenge, as a player would take it from its output:
// read back step by step and replayed through the game's rules from a fresh deal, in each
// draw mode with standard scoring, it must end in a win.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "DealCheck.h"
#include "DealTables.h"
#include "support/Programs.h"

namespace deals {
namespace {

const std::string kTable = std::string(SOLITAIRE_TABLES) + "/ChallengeDecksInfo.txt";

struct Printed {
    int status = -1;
    std::string text;
};

Printed Solution(int challenge, bool drawOne) {
    const auto output = std::filesystem::path(testing::TempDir()) /
                        ("challenge-" + std::to_string(challenge) + (drawOne ? "-1" : "-3") + ".txt");
    sol::test::Launch launch;
    launch.args = {SOLITAIRE_DEALS, "solution", "--challenge", std::to_string(challenge), "--challenges", kTable};
    if (!drawOne) launch.args.push_back("--draw-three");
    launch.output = output;
    const pid_t pid = sol::test::Spawn(launch);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, sol::test::ReadAll(output)};
}

std::vector<int> DealOf(int challenge) {
    for (const ChallengeRow& row : ReadChallenges(kTable))
        if (row.id == challenge) return DealIds(row.value);
    return {};
}

// The first and last days and a leap day; the solutions of all three turn the stock over, in
// both draw modes.
constexpr int kChallenges[] = {20260101, 20280229, 20351231};

TEST(ChallengeSolution, ReplaysToAWinInBothDrawModes) {
    for (int challenge : kChallenges) {
        const auto deal = DealOf(challenge);
        ASSERT_EQ(deal.size(), 52u) << challenge;
        for (bool drawOne : {true, false}) {
            SCOPED_TRACE(std::to_string(challenge) + (drawOne ? " draw one" : " draw three"));
            const Printed printed = Solution(challenge, drawOne);
            ASSERT_EQ(printed.status, 0) << printed.text;
            const auto steps = ParseSolution(printed.text, drawOne);
            EXPECT_EQ(Replay(deal, steps, Mode{drawOne, false}), "");
        }
    }
}

}  // namespace
}  // namespace deals
