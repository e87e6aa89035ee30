// The controller's own state: defaults and speeds, what the states gate, the developer's
// automatic play and the tutorial steps.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::game::test {
namespace {

// Builds a table of a single tab-separated row with an empty first column. The number after it is
// the deck id: in the four-row table further down, GetDeckId gives 2 for the row that starts with
// 2.
std::string RowOf(const std::string& deal) { return "\t1\t" + deal + "\t1\t7\t\n"; }

TEST(Controller, StartsWithItsDefaultsAndSpeedClassesSetTheMoveTime) {
    Match m;
    auto& c = m.c;
    EXPECT_EQ(c.GameState, PlayState::Exit);
    EXPECT_FLOAT_EQ(c.SmoothTimeMove, 0.08f);
    EXPECT_FLOAT_EQ(c.ShiftCheckHintInterval, -1);
    EXPECT_TRUE(c.IsMagicOnlyBack && c.IsShowCanNoMove);
    EXPECT_EQ(c.dealContract[2], (std::vector<std::string>{" ", " ", "1", "0", "0", "0", "0"}));
    c.SetMovingSpeed(Speed::Hint);
    EXPECT_FLOAT_EQ(c.SmoothTimeMove, 0.8f);
    // Class 9 is stored as the current type but leaves the move time at the 0.8 that Hint set.
    c.SetMovingSpeed(static_cast<Speed>(9));
    EXPECT_FLOAT_EQ(c.SmoothTimeMove, 0.8f);
    EXPECT_EQ(static_cast<int>(c.CurrentSpeedType), 9);
}

TEST(Controller, APausedGameCountsNoMoveAndRunsNoCheck) {
    Match m(RowOf(kDealW));
    m.NewGame();
    m.c.GameState = PlayState::Pause;  // the wand offer is open
    m.Tap(14);
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
    // The tap made during the pause is dropped, not kept for later: after this the tap on 1 brings
    // the count to 1, not 2.
    m.c.GameState = PlayState::Start;
    m.Tap(1);
    EXPECT_EQ(GameDataManager::Instance().Moves, 1);
}

TEST(Controller, ADrawModeChangedInTheOptionsTakesEffectAtTheNextDeal) {
    Match m(RowOf(kDealW));
    m.NewGame(true);
    // This writes the settings store only; GameSettings is expected to hold the new value once
    // ResetActivity has run.
    MatchSettings().SetBool("Setting.IsOneCardSet", false);
    m.c.ResetActivity();
    EXPECT_FALSE(GameSettings::Instance().isOneCardSet);
}

TEST(Controller, NewPlayersGetTheShortHintDelay) {
    Match m(RowOf(kDealW));
    auto& board = GameDataManager::Instance();
    // Eight games under index 0 keep the delay at 5. Three more under index 1, eleven in all,
    // raise it to 10, so index 0 alone does not decide it.
    StatisticsManager::Instance().UpdateStats(0, StatsType::gamesPlayed, 8);
    m.c.SetAutoHintTime();
    EXPECT_EQ(board.HintTimer, 5);
    StatisticsManager::Instance().UpdateStats(1, StatsType::gamesPlayed, 3);
    m.c.SetAutoHintTime();
    EXPECT_EQ(board.HintTimer, 10);
    EXPECT_EQ(board.HintFlyTimer, 30);
}

TEST(AutomaticPlay, PlaysHintAfterHintAndStopsWhenNoneIsLeft) {
    Match m(RowOf(kDealW));
    m.NewGame();
    m.c.AutoDoHintOnce();
    // The bound, 400 steps of 0.2 s or 80 s of game time, keeps the test from hanging if the timer
    // never ends.
    for (int step = 0; step < 400 && m.timers.Count() > 0; ++step) {
        m.Advance(0.2f);
        m.RunCommands();
    }
    EXPECT_EQ(m.timers.Count(), 0u);  // its timer ended by itself
    const int moves = GameDataManager::Instance().Moves;
    EXPECT_GT(moves, 20);
    m.c.CheckHint();
    EXPECT_TRUE(m.c.HintList.empty());
    // Another second with no new move shows that CheckHint did not set the automatic play going
    // again.
    m.Advance(1.0f);
    EXPECT_EQ(GameDataManager::Instance().Moves, moves);
}

// It taps as the player would, so it waits while the table takes no taps: a restart deals
// with the state at End, and a wand works on the cards; a tap then would move the model under
// their flights.
TEST(AutomaticPlay, WaitsWhileTheTableTakesNoTaps) {
    Match m(RowOf(kDealW));
    m.NewGame();
    m.c.AutoDoHintOnce();
    m.Advance(0.2f);
    m.RunCommands();
    auto& scores = GameDataManager::Instance();
    ASSERT_EQ(scores.Moves, 1);
    // Each pair blocks taps for one reason alone: the state without the wand, then the wand with
    // the state at Start.
    for (const auto& [state, wand] : {std::pair{PlayState::End, false}, std::pair{PlayState::Start, true}}) {
        m.c.GameState = state;
        m.c.mUsingSkill = wand;
        // The table's calls are compared as well as the moves, so a tap that reaches the table
        // without counting as a move is still noticed.
        const auto calls = m.table.calls.size();
        for (int i = 0; i < 5; ++i) {
            m.Advance(0.2f);
            m.RunCommands();
        }
        EXPECT_EQ(scores.Moves, 1) << static_cast<int>(state) << " " << wand;
        EXPECT_EQ(m.table.calls.size(), calls) << static_cast<int>(state) << " " << wand;
        EXPECT_EQ(m.timers.Count(), 1u) << "it waits, it does not stop";
    }
    m.c.GameState = PlayState::Start;
    m.c.mUsingSkill = false;
    m.Advance(0.2f);
    m.RunCommands();
    EXPECT_EQ(scores.Moves, 2) << "and goes on when taps are taken again";
}

TEST(Tutorial, OnlyTheCardOfTheStepMayBeTappedAndStepsAdvance) {
    Match m(RowOf(kDealW));
    m.NewGame();
    auto& c = m.c;
    EXPECT_TRUE(c.GuidCanClickCard(5));
    c.IsGuiding = true;
    // Guiding is on but no step has begun, so even 27, the first step's card, is refused until
    // NextGuide runs.
    EXPECT_FALSE(c.GuidCanClickCard(27));
    c.NextGuide();
    EXPECT_EQ(c.GetGuidId(), 27);
    EXPECT_TRUE(c.GuidCanClickCard(27));
    EXPECT_FALSE(c.GuidCanClickCard(28));
    EXPECT_EQ(c.GetGuideMsg(), "NewGuide.Desc1");
    m.Advance(1.1f);
    EXPECT_EQ(m.table.calls.back(), "GuideTutorialCard 27");
    // With the call above this makes seven steps, and the seventh points at the stock pile instead
    // of a card. Seven more calls, fourteen in all, and the guiding is over.
    for (int i = 0; i < 6; ++i)
        c.NextGuide();
    EXPECT_EQ(c.GetGuidCardItem(), rules::DECK_PIVOT);
    for (int i = 0; i < 7; ++i)
        c.NextGuide();
    EXPECT_FALSE(c.IsGuiding);
}

TEST(Offered, TimeBonusWinAnimationAndLeavingTheTable) {
    Match m("\t1\t" + std::string(kDealW) + "\t1\t7\t\n");
    m.NewGame();
    auto& board = GameDataManager::Instance();
    board.Score = 30;
    m.c.AddScoreTimeBonus();  // no time has passed: no bonus
    EXPECT_EQ(board.Score, 30);
    // With 100 on the timer the bonus is 100, taking the score from 30 to 130.
    board.Timer = 100;
    m.c.AddScoreTimeBonus();
    EXPECT_EQ(board.Score, 130);
    m.c.FindGameWinCardsAnimation();
    // The win screen opens about three seconds after the call: not yet at 2.9 s, but there at 3.1
    // s.
    m.Advance(2.9f);
    EXPECT_TRUE(m.services.forms.empty());
    m.Advance(0.2f);
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20003"});
    m.c.OnMagicWandPressed(false, {});
    // The state must still be Start here, so that the End checked below can only come from leaving
    // the table.
    ASSERT_EQ(m.c.GameState, PlayState::Start);
    m.c.GeneralBackToHome();
    EXPECT_EQ(m.c.GameState, PlayState::End) << "a table left is no deal in play, however it was left";
    EXPECT_FALSE(m.c.mUsingSkill);
    EXPECT_TRUE(m.table.piles[rules::DECK_PIVOT].empty());
    EXPECT_FALSE(m.c.Excutor().HasCommands());
}

TEST(Offered, AGiftThemeWinOpensTheThemeWinScreenAndForgetsItsDeck) {
    Match m("\t1\t" + DealA() + "\t1\t7\t\n\t2\t" + std::string(kDealW) + "\t3\t4\t14\n\t3\t" + DealA() +
            "\t3\t7\t\n\t4\t" + DealA() + "\t3\t7\t\n");
    // The play type must be set before NewGame, which picks the deck by it: here row 2, not the
    // first row.
    m.services.playType = ids::GameTypeThemeActivity;
    m.NewGame();
    EXPECT_EQ(m.c.GetDeckId(), 2);
    EXPECT_EQ(MatchSettings().GetInt("ThemeDeckId"), 2);
    // One tap on 14, the number in row 2's last column, wins this deal, while the same cards take
    // over 20 moves in automatic play.
    m.Tap(14);
    m.Advance(0.6f);
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20041"});
    // The default of -1 tells a stored 0 from a missing key: the deck id is reset to 0, not
    // removed.
    EXPECT_EQ(MatchSettings().GetInt("ThemeDeckId", -1), 0);
}

TEST(Controller, ADealLeftOrReplacedGivesItsCommandsBackToThePools) {
    Match m(RowOf(kDealW));
    auto& pool = rules::GamePoolManager::Instance();
    // Leaves a deal unfinished, with draws and an undo behind it, so that its commands are still
    // held when the deal is left or replaced.
    auto playSome = [&] {
        m.NewGame();
        for (int i = 0; i < 5; ++i)
            m.TapStock();
        m.c.OnUndoPressed();
    };
    playSome();
    // Taken as a baseline after the first play, because the pool is one shared instance that
    // outlives a Match.
    const std::size_t made = pool.MadeCount("CommandsPair");
    ASSERT_GT(made, 0u);
    // Left for home, and replaced by a new deal: each time the next deal takes the same objects.
    m.c.GeneralBackToHome();
    EXPECT_EQ(pool.InUseCount("CommandsPair"), 0);
    playSome();
    m.c.GeneralNewGame();
    EXPECT_EQ(pool.InUseCount("CommandsPair"), 0);
    // The same taps are repeated without NewGame, since GeneralNewGame has already dealt. Had
    // either earlier deal kept its commands, the pool would have had to make more and the count
    // below would have grown.
    for (int i = 0; i < 5; ++i)
        m.TapStock();
    m.c.OnUndoPressed();
    EXPECT_EQ(pool.MadeCount("CommandsPair"), made);
}

}  // namespace
}  // namespace sol::game::test
