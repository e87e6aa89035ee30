// Level tasks: each goal met, each limit missed, the continue after a failure, goals lost again.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/match/GameDataManager.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

constexpr int kRow = 5000;

// Types are parted by commas and values by bars, paired by position; a type without a value still
// needs its bar, as in "1,7" with "3|".
std::string RowOf(const std::string& types, const std::string& values) {
    return "\t" + std::to_string(kRow) + "\t" + kDealW + "\t1\t" + types + "\t" + values + "\n";
}

void Deal(Match& m) {
    // The deck id has to be stored before NewGame, which picks the row by it.
    MatchSettings().SetInt("DeckId", kRow);
    m.NewGame(true);
}

// Index 0 is standard scoring with draw one, the way Deal starts each match here.
int Wins() { return StatisticsManager::Instance().Data().gamesWonData[0]; }

// One deal task with the taps that meet it. Commas inside a value list several cards or columns,
// and "1_3" asks for three cards of rank 1: the aces 14, 1 and 27.
struct Goal {
    const char* name;
    const char* types;
    const char* values;
    std::vector<int> taps;  // the taps after which the goal is met, and not before the last
};

class EachGoal : public testing::TestWithParam<Goal> {};

TEST_P(EachGoal, IsMetByItsLastTapAndWins) {
    Match m(RowOf(GetParam().types, GetParam().values));
    Deal(m);
    const auto& taps = GetParam().taps;
    for (size_t i = 0; i < taps.size(); ++i) {
        // Checked before every tap, so a goal that is met too early fails the test as well.
        EXPECT_FALSE(m.c.isAllConditionComplete) << "before tap " << taps[i];
        m.Tap(taps[i]);
    }
    // The win is taken in Update and counted at once; the win form opens only after the delay that
    // Advance plays out.
    m.c.Update();
    EXPECT_TRUE(m.c.isAllConditionComplete);
    EXPECT_EQ(Wins(), 1);
    m.Advance(0.6f);
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20003"});
}

// W: column 1 holds 14; column 2 holds 27 under 1.
INSTANTIATE_TEST_SUITE_P(Kinds, EachGoal,
                         testing::Values(Goal{"OpenCard", "3", "27", {14, 1}},
                                         Goal{"CollectCard", "4", "14,1", {14, 1}},
                                         Goal{"CollectCardNum", "5", "1_3", {14, 1, 27}},
                                         Goal{"RemoveColumn", "6", "1,2", {14, 1, 27}},
                                         Goal{"WithinAStepLimit", "3,1", "27|40", {14, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Limits, StepLimitFailsAtTheLastMoveAndContinueGivesItAgain) {
    // A limit of three moves: two taps leave the deal alive, and the stock tap, which counts as a
    // move too, is the third and fails it.
    Match m(RowOf("1,7", "3|"));
    Deal(m);
    m.Tap(14);
    m.Tap(1);
    EXPECT_FALSE(m.c.isConditionFail);
    m.TapStock();
    EXPECT_TRUE(m.c.isConditionFail);
    EXPECT_EQ(m.c.GameState, PlayState::Start);  // a missed limit is a flag, not a state
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20026"});
    // Continuing clears the flag and counts moves from 0 again, so the form shows the full 3
    // steps, not what was left.
    m.c.FaildRestStepAndTime();
    EXPECT_FALSE(m.c.isConditionFail);
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
    EXPECT_EQ(m.form.calls.back(), "Steps 3");
}

TEST(Limits, TimeLimitFailsWhenTheClockReachesIt) {
    Match m(RowOf("2,7", "5|"));
    Deal(m);
    m.Second();  // the clock waits for the first move
    EXPECT_EQ(GameDataManager::Instance().Timer, 0);
    // This move starts the clock. Four seconds stay under the limit of 5, and the fifth reaches
    // it: being equal already fails the deal.
    m.Tap(14);
    for (int s = 0; s < 4; ++s)
        m.Second();
    EXPECT_FALSE(m.c.isConditionFail);
    m.Second();
    EXPECT_TRUE(m.c.isConditionFail);
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20026"});
    m.Second();  // the clock stands while the deal is failed
    EXPECT_EQ(GameDataManager::Instance().Timer, 5);
}

TEST(Goals, ACollectedCardTakenBackIsNeededAgain) {
    Match m(RowOf("4", "14,27"));
    Deal(m);
    m.Tap(14);
    // One list holds the cards still wanted, the other those already collected; a card passes
    // between them.
    EXPECT_EQ(m.c.mColletList, std::vector<int>{27});
    EXPECT_EQ(m.c.mTaskCardsIdList, std::vector<int>{14});
    m.c.OnUndoPressed();
    // Undo puts 14 back at the end of the wanted list, so the order differs from the row's 14, 27.
    EXPECT_EQ(m.c.mColletList, (std::vector<int>{27, 14}));
    EXPECT_TRUE(m.c.mTaskCardsIdList.empty());
    EXPECT_FALSE(m.c.IsConditionComplete(ConditonType::CollectCard));
}

TEST(Goals, AColumnFilledAgainLosesItsChip) {
    Match m(RowOf("6,7", "1|"));
    Deal(m);
    // 14 is the only card of column 1, so this tap empties the column and takes it off the list;
    // undo fills it again.
    m.Tap(14);
    EXPECT_TRUE(m.c.mRemoveColumnList.empty());
    m.c.OnUndoPressed();
    EXPECT_EQ(m.c.mRemoveColumnList, std::vector<int>{1});
    EXPECT_EQ(m.form.calls.back(), "Chip 1 open");
}

TEST(Goals, ARestartSetsTheTasksUpAgain) {
    Match m(RowOf("4", "14,1"));
    Deal(m);
    m.Tap(14);
    m.c.OnRestartPressed();
    // The card collected before the restart is wanted again, and the list is back in the row's
    // order.
    EXPECT_EQ(m.c.mColletList, (std::vector<int>{14, 1}));
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
    // The restart deals the table anew, and that deal is finished before the next taps.
    m.table.FinishDeal();
    m.Tap(14);
    m.Tap(1);
    EXPECT_EQ(Wins(), 1);
}

class BrokenTasks : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// A row whose task text breaks the format is logged and another row dealt.
TEST_P(BrokenTasks, MakeTheDealChoiceTakeAnotherRow) {
    // Rows 1 and 2 are both sound; the choice must settle on row 1 after refusing 5000.
    const std::string good = "\t1\t" + DealA() + "\t1\t7\t\n";
    Match m(RowOf(GetParam().first, GetParam().second) + good + "\t2\t" + kDealW + "\t1\t7\t\n");
    // Announced before the deal, because the error is logged while the row is being chosen.
    sol::test::ExpectErrorLog("deck row 5000");
    Deal(m);
    EXPECT_EQ(m.c.GetDeckId(), 1);
}

// Among the broken texts are a limit that is no number, a goal without its value, rank 1 asked for
// twice, a rank of 14 where 13 is the highest, and two types with a single value.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenTasks,
                         testing::Values(std::pair{"8", ""}, std::pair{"1", "x"}, std::pair{"3", ""},
                                         std::pair{"5", "1_2,1_3"}, std::pair{"5", "14_1"}, std::pair{"1,3", "40"}));

}  // namespace
}  // namespace sol::game::test
