// The status bar's content: the counter, the task text and the chips of each task kind.
#include <gtest/gtest.h>

#include "game/board/TaskBar.h"
#include "game/match/ConditonType.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game {
namespace {

// Only the list of kinds is replaced on the shared service. Limits and item lists keep what an
// earlier call or test left, so each test fills in those its kinds read.
GameSolitaireService& Tasks(std::vector<int> kinds) {
    auto& c = GameSolitaireService::Instance();
    c.mNeedCondition = std::move(kinds);
    return c;
}

TEST(TaskBar, CardChipsShowRankSuitAndColourSpacedInARow) {
    auto& c = Tasks({ConditonType::OpenCard});
    // Thirteen ids go to a suit: 1, 27 and 40 are each one more than a multiple of 13 (0, 26, 39),
    // so all three are aces and only suit and colour differ.
    c.mOpenList = {1, 27, 40};
    const auto bar = TaskBar::Build(c);
    ASSERT_EQ(bar.chips.size(), 3u);
    const char* sprites[] = {"ui_Game_icon_10", "ui_Game_icon_11", "ui_Game_icon_13"};
    const bool red[] = {false, false, true};
    // Each chip starts 115 after the one before, from 10: the third is at 10 + 115 * 2 = 240.
    const float x[] = {10, 125, 240};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar.chips[i].rankText, "A");
        EXPECT_EQ(bar.chips[i].colorSprite, sprites[i]);
        EXPECT_EQ(bar.chips[i].red, red[i]);
        EXPECT_FLOAT_EQ(bar.chips[i].x, x[i]);
    }
    EXPECT_EQ(bar.taskKey, "Game.OpenCard");
    EXPECT_FALSE(bar.showSteps || bar.showTime);
}

TEST(TaskBar, LimitsShowTheirCounterAndTheTimeLimitWins) {
    auto& c = Tasks({ConditonType::LimitStep, ConditonType::CollectCard});
    c.mLimitStep = 50;
    c.mColletList = {14};
    auto bar = TaskBar::Build(c);
    EXPECT_TRUE(bar.showSteps);
    EXPECT_EQ(bar.counter, 50);
    EXPECT_EQ(bar.limitKey, "Game.TaskStep");
    EXPECT_EQ(bar.taskKey, "Game.CollectCard");
    // c already refers to this service, so the result is dropped. The step limit of 50 and card 14
    // are still stored: the hidden step counter and empty chips below follow from the kinds alone.
    Tasks({ConditonType::LimitStep, ConditonType::LimitSecond});
    c.mLimitSec = 120;
    bar = TaskBar::Build(c);
    EXPECT_FALSE(bar.showSteps);
    EXPECT_TRUE(bar.showTime);
    EXPECT_EQ(bar.counter, 120);
    EXPECT_EQ(bar.limitKey, "Game.TaskTime");
    EXPECT_TRUE(bar.chips.empty());
}

TEST(TaskBar, RankCountChipsShowTheirCountAndMasksFollowTheItem) {
    auto& c = Tasks({ConditonType::CollectCardNum, ConditonType::RemoveColumn});
    c.mColletNumDict = {{1, 4}};
    c.mRemoveColumnList = {3};
    auto bar = TaskBar::Build(c);
    ASSERT_EQ(bar.chips.size(), 2u);
    EXPECT_EQ(bar.chips[0].rankText, "A");
    EXPECT_EQ(bar.chips[0].countText, "x4");
    EXPECT_EQ(bar.chips[1].countText, "x");  // a column has no count: the "x" stands alone
    // Mark looks a chip up by its item's key, here rank 1 for the first chip and column 3 for the
    // second, and returns whether one was found, not whether its state changed.
    EXPECT_TRUE(TaskBar::Mark(bar, 1, true));
    EXPECT_TRUE(bar.chips[0].met);
    EXPECT_TRUE(TaskBar::Mark(bar, 3, true));
    EXPECT_TRUE(TaskBar::Mark(bar, 3, false));  // the column was filled again
    EXPECT_FALSE(bar.chips[1].met);
    EXPECT_TRUE(TaskBar::Mark(bar, 3, false)) << "a chip of the key, marked as it was";
    EXPECT_FALSE(TaskBar::Mark(bar, 5, true)) << "no chip of the key";
}

TEST(TaskBar, RankNames) {
    // 0 and 14 sit just outside the ranks 1 to 13 and give an empty text.
    const std::pair<int, const char*> cases[] = {{1, "A"},  {2, "2"},  {10, "10"}, {11, "J"},
                                                 {12, "Q"}, {13, "K"}, {0, ""},    {14, ""}};
    for (const auto& [rank, text] : cases)
        EXPECT_EQ(TaskBar::RandToString(rank), text) << rank;
    EXPECT_EQ(TaskBar::GetColorSpritePath(60), "");
}

}  // namespace
}  // namespace sol::game
