// The board's timers on the real screen, frame by frame at 60 a second: the game clock that
// starts with the first move, ticks once per whole second and fails a timed deal at zero once,
// and the hint list worked out again once a second and a half has passed after a stock turn.
#include <algorithm>

#include "ScreenFixture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/forms/UIFormId.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"

namespace sol::game::test {
namespace {

constexpr int kFailForm = static_cast<int>(UIFormId::GameFailForm);

int FailDialogs(const ScreenServices& services) {
    return static_cast<int>(std::count(services.forms.begin(), services.forms.end(), kFailForm));
}

TEST_F(ScreenTest, TheClockTicksEachWholeSecondAfterTheFirstMoveAndFailsATimedDealAtZeroOnce) {
    Open(DealW(), "2,7", "3|");
    GameSettings::Instance().isAutoHintSet = false;
    auto& scores = GameDataManager::Instance();
    Object& left = form->At("Top/StatusBar/Task1/TaskTime/Text_time");
    Step(120);
    EXPECT_EQ(scores.Timer, 0) << "the clock waits for the first move";
    EXPECT_EQ(left.Need<Text>().Value(), "3");

    // The first counted move starts the clock; the frame that counts it is the tap's release.
    const int moves = scores.Moves;
    Tap(14);
    ASSERT_GT(scores.Moves, moves);
    ASSERT_TRUE(c.IsStartTime);
    std::vector<int> ticks;
    for (int frame = 1; frame <= 4 * 60; ++frame) {
        const int before = scores.Timer;
        Step();
        if (scores.Timer != before) ticks.push_back(frame);
    }
    // A second is 60 ticks of 1/60 s, or 61 as their sum falls; the clock stops at zero.
    ASSERT_EQ(ticks.size(), 3u);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], 60 * static_cast<int>(i + 1), static_cast<int>(i) + 1) << "tick " << i;
    EXPECT_EQ(left.Need<Text>().Value(), "0");
    EXPECT_TRUE(c.isConditionFail);
    EXPECT_EQ(FailDialogs(services), 1) << "the failure dialog, once";
}

TEST_F(ScreenTest, AfterAStockTurnTheHintsAreWorkedOutAgainOnceASecondAndAHalfHasPassed) {
    Open(DealW());
    GameSettings::Instance().isAutoHintSet = false;
    // What a turn of the stock leaves for the screen.
    c.ShiftCheckHintInterval = 0;
    c.HintList.clear();
    int checkedAt = -1;
    for (int frame = 1; frame <= 120 && checkedAt < 0; ++frame) {
        Step();
        if (c.ShiftCheckHintInterval < 0) checkedAt = frame;
    }
    // Past 1.5 s: the ninetieth tick of 1/60 s, or the ninety-first as their sum falls.
    EXPECT_GE(checkedAt, 90);
    EXPECT_LE(checkedAt, 91);
    EXPECT_FALSE(c.HintList.empty()) << "the hints were worked out again";
    Step(120);
    EXPECT_EQ(c.ShiftCheckHintInterval, -1) << "once";
}

}  // namespace
}  // namespace sol::game::test
