// The game screen's logic: the frame loop's timers, the controls and the magic wand's
// hand-over, played on the controller with an in-memory table.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "base/Log.h"
#include "game/board/BoardView.h"
#include "game/board/GameBoard.h"
#include "game/match/ConditonType.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "rules/commands/CommandsManager.h"

namespace sol::game::test {
namespace {

// The deal's table row and the stored DeckId both take their id from here, so that they agree.
constexpr int kRow = 5000;

/// A screen that records what the logic shows.
class FakeBoardView : public BoardView {
public:
    bool StockCanClick() const override { return stockCanClick; }
    void SetStockCanClick(bool canClick) override { stockCanClick = canClick; }
    void AutoMoveCardUpdate() override { ++sweepSteps; }
    bool IsAutoMoveActive() const override { return sweeping; }
    void QuickFinishHint() override {}
    // Step, time and menu changes share one list in call order, so back() is the latest of any of
    // the three.
    void ShowStepText(int steps) override { shown.push_back("Steps " + std::to_string(steps)); }
    void ShowTimeText(int seconds) override { shown.push_back("Time " + std::to_string(seconds)); }
    void ShowStockCount(int cards) override { stock = cards; }
    void ShowUndo(bool interactable, float alpha) override {
        undoOn = interactable;
        undoAlpha = alpha;
    }
    // Both badges are joined by a space for a single comparison; the flag is ignored.
    void ShowSkillCounts(const std::string& magic, const std::string& refresh, bool) override {
        badges = magic + " " + refresh;
    }
    void BounceHintButton() override { ++bounces; }
    void SlideBottom(bool visible) override { shown.push_back(visible ? "Menu in" : "Menu out"); }
    void ShowCompleteButton(bool visible) override { complete = visible; }
    void ShowSkipButton(bool) override {}
    void ShowAutoMask(bool visible) override { mask = visible; }
    void PlayWandEffect(int cardId) override { wandOver = cardId; }
    void HideWandEffect() override { wandOver = 0; }
    // The hand-over is held and not run, so nothing that follows a flight happens by itself. A
    // later flight replaces the one held.
    void FlyMagic(Vec3, int, std::function<void()> done) override { pendingFly = std::move(done); }
    void PushGuide(const std::string&) override {}
    int MagicWandCount() const override { return magic; }
    int RefreshWandCount() const override { return refresh; }
    bool ShowWands() const override { return true; }
    bool IsShown() const override { return true; }
    void PlayColumnBases(const std::vector<int>& columns) override { flashed.push_back(columns); }

    std::vector<std::vector<int>> flashed;
    bool stockCanClick = true, sweeping = false, undoOn = false, complete = false, mask = false;
    float undoAlpha = 0;
    // The counts of 0 and 3 are what the screen reports to the logic; the match services keep wand
    // counts of their own. A stock of -1 means that no count has been shown yet.
    int sweepSteps = 0, stock = -1, bounces = 0, wandOver = 0, magic = 0, refresh = 3;
    std::string badges;
    std::vector<std::string> shown;
    std::function<void()> pendingFly;
};

/// A match whose game screen is the board under test.
struct Board {
    // Builds a one-row deal table with tabs between the fields. Types "2,7" with values "3|" give
    // the row 5000, the deal, 1, "2,7", "3|". The board keeps using the view, so the view is
    // declared before it and outlives it.
    explicit Board(const std::string& deal, const std::string& types = "7", const std::string& values = "")
        : m("\t" + std::to_string(kRow) + "\t" + deal + "\t1\t" + types + "\t" + values + "\n"), board(view) {
        // The screen and the deck id are set before the new game starts, so that the start already
        // works with this board and this row. The match keeps a pointer to the member, so a Board
        // must not be moved or copied.
        m.c.GameForm = &board;
        MatchSettings().SetInt("DeckId", kRow);
        m.NewGame(true);
    }
    // Runs frames in which no finger goes down or up. Queued commands are not played here; tests
    // call RunCommands for those.
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            board.Update(dt, false, false);
    }
    Match m;
    FakeBoardView view;
    GameBoard board;
};

int Hints(const Match& m) {
    int n = 0;
    for (const auto& call : m.table.calls)
        n += call.rfind("Hint ", 0) == 0;
    return n;
}

// ---- The frame loop.

struct ClockCase {
    float dt;
    // The number of frames of length dt until their sum reaches a second: 4 x 0.25 = 1.0, and 2 x
    // 0.6 = 1.2.
    int framesPerTick;
};
class Clock : public testing::TestWithParam<ClockCase> {};

// The limit is 3 seconds. With frames of 0.25 s, three frames after the first move leave Timer at
// 0, the fourth makes it 1 and shows "Time 2", and eight more bring it to 3 and show "Time 0".
// Timer counts up while the text counts down.
TEST_P(Clock, TicksOncePerWholeSecondAndFailsATimedDealAtZeroOnce) {
    Board b(kDealW, "2,7", "3|");
    const auto [dt, framesPerTick] = GetParam();
    b.Frames(framesPerTick * 2, dt);  // the clock waits for the first move
    EXPECT_EQ(GameDataManager::Instance().Timer, 0);
    b.m.Tap(14);
    b.Frames(framesPerTick - 1, dt);
    EXPECT_EQ(GameDataManager::Instance().Timer, 0);
    b.Frames(1, dt);
    EXPECT_EQ(GameDataManager::Instance().Timer, 1);
    EXPECT_EQ(b.view.shown.back(), "Time 2");
    b.Frames(framesPerTick * 2, dt);
    EXPECT_EQ(b.view.shown.back(), "Time 0");
    EXPECT_TRUE(b.m.c.isConditionFail);
    // The failure opens one form, and the size check at the end proves that further frames don't
    // open it again.
    EXPECT_EQ(b.m.services.forms, std::vector<std::string>{"20026"});
    b.Frames(framesPerTick * 3, dt);  // a failed deal's clock stands
    EXPECT_EQ(GameDataManager::Instance().Timer, 3);
    EXPECT_EQ(b.m.services.forms.size(), 1u);
}
// Long frames drop the remainder over a second: 0.6 s frames tick every second frame.
INSTANTIATE_TEST_SUITE_P(FrameTimes, Clock, testing::Values(ClockCase{0.25f, 4}, ClockCase{0.6f, 2}));

TEST(FrameLoop, StockTapsComeBackAfterTheCooldownAndTheSweepStepsEveryFrame) {
    Board b(kDealW);
    b.view.stockCanClick = false;  // the stock view was tapped
    b.Frames(1, 0.15f);
    EXPECT_FALSE(b.view.stockCanClick);
    b.Frames(1, 0.15f);
    EXPECT_TRUE(b.view.stockCanClick);
    b.view.stockCanClick = false;  // the cooldown starts full again
    b.Frames(1, 0.15f);
    EXPECT_FALSE(b.view.stockCanClick);
    // Three frames give three steps although the view reports no active sweep: the logic calls the
    // step without that condition.
    EXPECT_EQ(b.view.sweepSteps, 3);
}

TEST(FrameLoop, DeferredHintCheckRunsOnceAfterOneAndAHalfSeconds) {
    Board b(kDealW);
    // Emptying the list first makes a filled list proof that the check ran. An interval of 0
    // starts the wait, and -1 marks it as off.
    b.m.c.HintList.clear();
    b.m.c.ShiftCheckHintInterval = 0;
    // Half seconds add up exactly in a float, so the sum is exactly 1.5 here. The check needs more
    // than that and runs at 2.0.
    b.Frames(3, 0.5f);  // 1.5 s: not yet
    EXPECT_TRUE(b.m.c.HintList.empty());
    b.Frames(1, 0.5f);
    EXPECT_FALSE(b.m.c.HintList.empty());
    EXPECT_EQ(b.m.c.ShiftCheckHintInterval, -1);
}

TEST(FrameLoop, IdlePlayerSeesBouncesThenAHintAndATouchFreezesBoth) {
    Board b(kDealW);
    GameSettings::Instance().isAutoHintSet = true;
    auto& scores = GameDataManager::Instance();
    scores.HintTimer = 5;
    scores.HintFlyTimer = 30;
    // Bounces fall at 5, 10, 15, 20, 25 and 30 s, which makes six, and the hint falls once at 30
    // s.
    b.Frames(60, 0.5f);  // 30 s
    EXPECT_EQ(b.view.bounces, 6);
    b.m.RunCommands();  // the hint plays as a timed command list
    EXPECT_EQ(Hints(b.m), 1);
    b.board.Update(0.5f, true, false);  // a finger goes down and stays
    // Another 20 s would bring four bounces if the idle time ran while the finger is down.
    b.Frames(40, 0.5f);
    EXPECT_EQ(b.view.bounces, 6);
    b.board.Update(0.5f, false, true);  // lifting it restarts both idle times
    // Nine frames make 4.5 s and the tenth reaches 5. The frame of the release itself adds
    // nothing, or the bounce would come one frame sooner.
    b.Frames(9, 0.5f);
    EXPECT_EQ(b.view.bounces, 6);
    b.Frames(1, 0.5f);
    EXPECT_EQ(b.view.bounces, 7);
    // While a wand is used nothing counts.
    b.m.c.mUsingSkill = true;
    // Without the wand these 30 s would bring six more bounces and a second hint.
    b.Frames(60, 0.5f);
    b.m.RunCommands();
    EXPECT_EQ(b.view.bounces, 7);
    EXPECT_EQ(Hints(b.m), 1);
}

// With a limit of 2, the first move leaves "Steps 1" and the second "Steps 0". The deal fails on
// the move that uses up the limit, not on the one after it.
TEST(FrameLoop, StepLimitShowsTheStepsLeftAndFailsAtTheLastOne) {
    Board b(kDealW, "1,7", "2|");
    b.m.Tap(14);
    EXPECT_EQ(b.view.shown.back(), "Steps 1");
    EXPECT_FALSE(b.m.c.isConditionFail);
    b.m.Tap(1);
    EXPECT_EQ(b.view.shown.back(), "Steps 0");
    EXPECT_TRUE(b.m.c.isConditionFail);
}

// ---- Controls.

TEST(Controls, UndoingTwoTapsRestoresTheDealAndDisablesUndo) {
    Board b(kDealW);
    const std::string dealt = b.m.table.Describe();
    b.m.Tap(14);
    b.m.Tap(1);
    EXPECT_EQ(GameDataManager::Instance().Score, 30);
    EXPECT_TRUE(b.view.undoOn);
    EXPECT_EQ(b.view.undoAlpha, 1.0f);
    b.board.OnBtnUndo();
    // The undo plays as queued commands, so they have to run before the next one is pressed.
    b.m.RunCommands();
    b.board.OnBtnUndo();
    b.m.RunCommands();
    EXPECT_EQ(b.m.table.Describe(), dealt);
    EXPECT_EQ(GameDataManager::Instance().Score, 0);
    // An undo gives the score back but counts as a move: two taps and two undos make 4.
    EXPECT_EQ(GameDataManager::Instance().Moves, 4);
    EXPECT_FALSE(b.view.undoOn);
    EXPECT_EQ(b.view.undoAlpha, 0.2f);
}

TEST(Controls, CardMovingControlsAreRefusedWhileAWandIsUsed) {
    Board b(kDealW);
    // This move gives the undo something to take back; without it an unchanged table would prove
    // nothing about the refusal.
    b.m.Tap(14);
    b.m.c.mUsingSkill = true;
    const std::string table = b.m.table.Describe();
    const int moves = GameDataManager::Instance().Moves;
    b.board.OnBtnUndo();
    b.board.OnBtnHint();
    b.board.OnBtnAutoComplete();
    b.board.OnBtnMagic();
    b.board.OnBtnRefreshWand();
    // Anything a control had queued would play here and show up in the comparisons below.
    b.m.RunCommands();
    EXPECT_EQ(b.m.table.Describe(), table);
    EXPECT_EQ(GameDataManager::Instance().Moves, moves);
    EXPECT_EQ(Hints(b.m), 0);
    EXPECT_EQ(b.m.services.magicWands, 2);
    EXPECT_EQ(b.m.services.refreshWands, 2);
    EXPECT_NE(b.m.c.GameState, PlayState::Success);
}

TEST(Controls, WandButtonsOutsideAPlayingGameOfferTheWandDialog) {
    Board b(kDealW);
    b.m.c.GameState = PlayState::Pause;
    b.board.OnBtnMagic();
    b.board.OnBtnRefreshWand();
    // Both buttons open the same form; the number after it tells the magic wand (0) from the
    // refresh wand (1).
    EXPECT_EQ(b.m.services.forms, (std::vector<std::string>{"20004 0", "20004 1"}));
    b.m.c.GameState = PlayState::Start;
    b.view.sweeping = true;  // during the sweep they do nothing at all
    b.board.OnBtnMagic();
    EXPECT_EQ(b.m.services.forms.size(), 2u);
    b.m.c.GameState = PlayState::End;  // no replay dialog once the deal is over
    b.board.OnBtnRetry();
    EXPECT_EQ(b.m.services.forms.size(), 2u);
    b.m.c.GameState = PlayState::Start;
    b.board.OnBtnRetry();
    b.board.OnBtnNew();
    b.board.OnBtnSetting();
    // The list keeps growing through the test, so the two wand dialogs still stand before the
    // replay, new game and settings forms.
    EXPECT_EQ(b.m.services.forms, (std::vector<std::string>{"20004 0", "20004 1", "20030", "20001", "20002"}));
}

// Follows one wand use through its stages: the button marks the wand as in use, the commands
// choose a card, the screen plays the animation over it, and the end of that animation moves the
// card and clears the mark.
TEST(Controls, TheMagicMoveRunsOnlyWhenTheWandAnimationEnds) {
    Board b(test::DealA());
    b.m.Tap(1);
    b.board.OnBtnMagic();
    EXPECT_TRUE(b.m.c.mUsingSkill);
    b.m.RunCommands();
    // The table view hands the pair to the screen, which plays the wand over the card.
    const auto pick = b.m.table.pendingPick;
    ASSERT_EQ(pick.first, 14);
    b.board.FlyMagicWand(pick.first, pick.second);
    EXPECT_EQ(b.view.wandOver, 14);
    // The end of a differently named animation is ignored, so card 14 still lies on the same pile
    // as card 15.
    b.board.SkeletonComplate("idle");
    b.m.RunCommands();
    EXPECT_EQ(b.m.table.PileOf(14), b.m.table.PileOf(15));
    b.board.SkeletonComplate(board::kWandAnimation);
    b.m.RunCommands();
    EXPECT_EQ(b.m.table.PileOf(14), -102);
    EXPECT_FALSE(b.m.c.mUsingSkill);
    // 0 is what the fake view stores when the effect is hidden.
    EXPECT_EQ(b.view.wandOver, 0);
    // A second end of the same animation moves nothing more.
    const std::string table = b.m.table.Describe();
    // The pick is used up by the first end, so a repeated signal finds nothing to move.
    b.board.SkeletonComplate(board::kWandAnimation);
    b.m.RunCommands();
    EXPECT_EQ(b.m.table.Describe(), table);
}

TEST(Controls, BackgroundTapsToggleTheMenuUnlessSomethingBlocksThem) {
    Board b(kDealW);
    b.board.VisibleButtonsAction(true);
    b.board.OnBgClick();
    EXPECT_FALSE(b.board.IsMenuOpen());
    // The flag is set while the menu is closed, so this covers opening during the dance, not
    // closing.
    b.m.c.IsShowCardDance = true;  // a closed menu stays closed during the dance
    b.board.OnBgClick();
    EXPECT_FALSE(b.board.IsMenuOpen());
    b.m.c.IsShowCardDance = false;
    b.board.OnBgClick();
    EXPECT_TRUE(b.board.IsMenuOpen());
    b.board.VisibleButtonComplete(true);  // the complete offer closes the menu and holds it
    EXPECT_TRUE(b.view.complete);
    EXPECT_FALSE(b.board.IsMenuOpen());
    EXPECT_TRUE(b.m.c.IsSendAutoComplated);
    // The same click opened the closed menu a moment ago; now the complete offer keeps it shut.
    b.board.OnBgClick();
    EXPECT_FALSE(b.board.IsMenuOpen());
}

TEST(Replay, PlaysTheDealAgainFromItsStartAndCountsTheAbandonedAttempt) {
    Board b(kDealW);
    const std::string dealt = b.m.table.Describe();
    b.m.Tap(14);
    b.board.ReplayGame();
    // The replay deals after a delay, so time has to pass and the deal has to finish before the
    // table can be compared.
    b.m.Advance(5);
    b.m.table.FinishDeal();
    EXPECT_EQ(b.m.table.Describe(), dealt);
    EXPECT_EQ(b.m.services.fails, 1);
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
    EXPECT_EQ(b.m.c.GameState, PlayState::Start);
    // Replaying before any move reports no failed game.
    b.board.ReplayGame();
    b.m.Advance(5);
    b.m.table.FinishDeal();
    // The count stays at 1 from the first replay, because the second one started with no move
    // made.
    EXPECT_EQ(b.m.services.fails, 1);
}

TEST(Tasks, TheBarFollowsTheDealsTasksAndMarksMetCards) {
    Board b(kDealW, "4", "14,27");
    // Asserted, not just expected, because the checks below index both chips. They follow the
    // order of the values: 14 first, then 27.
    ASSERT_EQ(b.board.Tasks().chips.size(), 2u);
    b.m.Tap(14);
    b.m.RunCommands();
    EXPECT_TRUE(b.board.Tasks().chips[0].met);
    EXPECT_FALSE(b.board.Tasks().chips[1].met);
}

TEST(Opening, RegistersTheScreenAndDealsInDrawThreeWhenTheOptionSaysSo) {
    Board b(kDealW);
    // Clears the pointer that the fixture set, so that the later check proves Register put it
    // back.
    b.m.c.GameForm = nullptr;
    MatchSettings().SetBool("Setting.IsOneCardSet", false);
    // One counted move makes the new deal visible: Moves is still 1 after 0.01 s and drops to 0
    // once the deal has come.
    b.m.Tap(14);
    b.board.Register();
    b.board.Open();
    b.board.ReadDrawMode();
    EXPECT_EQ(b.m.c.GameForm, &b.board);
    EXPECT_FALSE(GameSettings::Instance().isOneCardSet);
    b.m.Advance(0.01f);
    EXPECT_EQ(GameDataManager::Instance().Moves, 1) << "the new deal waits 0.02 s";
    b.m.Advance(0.02f);
    b.m.table.FinishDeal();
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
    EXPECT_EQ(b.m.c.GameState, PlayState::Start);
}

TEST(Controls, WandBadgesShowCountsOrAPlus) {
    Board b(kDealW);
    b.board.UpdateSkillNum(false);
    // The view reports no magic wands, which shows as a plus, and 3 refresh wands, which show as
    // their number.
    EXPECT_EQ(b.view.badges, "+ 3");
}

TEST(Tasks, ColumnFlashesPassOnlyForARemoveColumnDealAndTheBarSettingsOnlyLog) {
    Board b(kDealW);
    b.board.RefreshColumnAnis({1, 2});
    EXPECT_TRUE(b.view.flashed.empty()) << "no columns to clear, nothing flashes";
    // The default deal has no such condition, so it is set by hand. The columns then reach the
    // view in the order given, 3 before 1, without sorting.
    b.m.c.mNeedCondition = {ConditonType::RemoveColumn, ConditonType::CompleteGame};
    b.board.RefreshColumnAnis({3, 1});
    EXPECT_EQ(b.view.flashed, (std::vector<std::vector<int>>{{3, 1}}));

    std::vector<std::string> lines;
    // The sink writes into a local list, so it is removed before that list goes away, and also
    // before the checks, so that nothing else is recorded.
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    b.board.SetBarsVisibility(true, true, true);
    b.board.HideRouletteBtn();
    Log::RemoveSink(sink);
    // The first line comes from SetBarsVisibility and the second from HideRouletteBtn, whose
    // message carries a different name.
    EXPECT_EQ(lines, (std::vector<std::string>{">>  SetBarsVisibility", ">>  ResetStatusBars"}));
    EXPECT_TRUE(b.view.shown.empty()) << "the board shows nothing for them";
}

TEST(Controls, SolutionControlsPauseOrPlayTheCommandsAtTheirSpeedAndTheDevPanelHidesTheCompleteButton) {
    Board b(kDealW);
    auto& commands = rules::CommandsManager::Instance();
    b.board.OnPauseSolutionPressed();
    EXPECT_TRUE(commands.IsPaused());
    const std::pair<void (GameBoard::*)(), Speed> plays[] = {{&GameBoard::OnPlaySolutionPressed, Speed::Solution1x},
                                                             {&GameBoard::OnX2SolutionPressed, Speed::Solution2x},
                                                             {&GameBoard::OnX3SolutionPressed, Speed::Solution3x}};
    for (auto [press, speed] : plays) {
        // Pausing again before each press shows that this button itself resumes the commands, and
        // not the one before it.
        commands.Pause();
        (b.board.*press)();
        EXPECT_FALSE(commands.IsPaused());
        EXPECT_EQ(b.m.c.CurrentSpeedType, speed);
    }
    b.view.complete = true;
    b.board.DevHideButton();
    EXPECT_FALSE(b.view.complete);

    // What other parts ask of every board and this one does not show.
    const auto shown = b.view.shown;
    b.board.ShowHintNewBtn(true);
    b.board.StopGuide();
    b.board.InitActivity();
    // The argument is the id of the form that the new game button opens, yet no form may open
    // here.
    b.board.OnBtnActivityClick(20001);
    b.board.UpdateActivityTime();
    EXPECT_EQ(b.view.shown, shown);
    EXPECT_TRUE(b.m.services.forms.empty());
}

}  // namespace
}  // namespace sol::game::test
