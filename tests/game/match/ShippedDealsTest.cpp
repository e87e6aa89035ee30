// Shipped deals won through the controller: a sample of the deck table's rows, each solved
// and written out as the deal tool prints a solution, then read back and played by the
// shared solution player through the moves a player makes (drops, stock taps and recycles),
// each move landing where the step puts it, one clock second a move, in each of the four
// ways of playing. Each must end in one recorded win within the row's limits.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "DealCheck.h"
#include "DealTables.h"
#include "DealTasks.h"
#include "MatchFixture.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "tour/play/SolutionPlay.h"

namespace sol::game::test {
namespace {

constexpr std::uint64_t kBudget = 200000;
/// Rows taken: the first of each kind of task list, and every this-many-th row besides.
constexpr size_t kEvery = 150;

/// The limit of a kind in a row's task list, or 0.
int LimitOf(const deals::DeckRow& row, int kind) {
    std::vector<std::string> values;
    std::stringstream cells(row.conditionValue);
    for (std::string cell; std::getline(cells, cell, '|');)
        values.push_back(cell);
    for (size_t i = 0; i < row.conditionType.size() && i < values.size(); ++i)
        if (row.conditionType[i] == kind && !values[i].empty()) return std::stoi(values[i]);
    return 0;
}

std::vector<deals::DeckRow> Sample() {
    const auto rows = deals::ReadDecks(std::string(SOLITAIRE_TABLES) + "/DecksInfo.txt");
    std::map<std::vector<int>, size_t> firstOfKind;
    std::vector<deals::DeckRow> sample;
    for (size_t i = 0; i < rows.size(); ++i)
        if (firstOfKind.emplace(rows[i].conditionType, i).second || i % kEvery == 0) sample.push_back(rows[i]);
    return sample;
}

class ShippedDeals : public testing::TestWithParam<deals::Mode> {};

TEST_P(ShippedDeals, AreWonByReplayingTheirSolutionsWithinTheirLimits) {
    const deals::Mode mode = GetParam();
    const auto sample = Sample();
    ASSERT_GE(sample.size(), 10u);
    Match m;
    GameSettings::Instance().isStandardSet = !mode.singlePass;
    GameSettings::Instance().isVegasSet = mode.singlePass;
    auto& won = StatisticsManager::Instance().Data().gamesWonData;
    const int type = (mode.drawOne ? 0 : 1) + (mode.singlePass ? 2 : 0);
    for (const auto& row : sample) {
        SCOPED_TRACE("row " + std::to_string(row.id) + " in " + mode.Name());
        const auto deal = deals::DealIds(row.value);
        // As the tables were proven: a win that never turns the stock over serves both scorings.
        const auto found = deals::Solve(deal, deals::Mode{mode.drawOne, true}, kBudget);
        ASSERT_TRUE(found.won);
        // What the tool prints is what is played.
        const auto steps = deals::ParseSolution(deals::SolutionText(found.steps), mode.drawOne);
        ASSERT_EQ(steps.size(), found.steps.size());

        MatchSettings().SetInt("DeckId", row.id);
        m.NewGame(mode.drawOne);
        ASSERT_EQ(m.c.GetDeckId(), row.id);
        const int winsBefore = won[type];
        // A clock second after each move; a limit that fails the deal stops the play.
        play::ControllerHands hands(
            [&]() -> std::string {
                m.Second();
                return m.c.isConditionFail ? "a limit failed the deal" : "";
            },
            [] { return false; });
        ASSERT_EQ(play::PlaySteps(steps, m.table, hands, true), "");
        for (int k = 0; k < 4; ++k)
            m.c.Update();
        m.Advance(0.6f);
        EXPECT_EQ(m.c.GameState, PlayState::End);
        EXPECT_EQ(won[type], winsBefore + 1);
        const auto& board = GameDataManager::Instance();
        if (const int steps = LimitOf(row, deals::LimitStep)) {
            EXPECT_LE(board.Moves, steps);
        }
        if (const int seconds = LimitOf(row, deals::LimitSecond)) {
            EXPECT_LE(board.Timer, seconds);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FourWays, ShippedDeals,
                         testing::Values(deals::Mode{true, false}, deals::Mode{false, false}, deals::Mode{true, true},
                                         deals::Mode{false, true}),
                         [](const auto& info) {
                             return std::string(info.param.drawOne ? "DrawOne" : "DrawThree") +
                                    (info.param.singlePass ? "Vegas" : "Standard");
                         });

}  // namespace
}  // namespace sol::game::test
