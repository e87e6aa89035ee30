// The board's per-frame timers and the displays that the controller and the scoreboard
// refresh.
#include "base/Log.h"
#include "engine/scene/Timers.h"
#include "game/board/BoardView.h"
#include "game/board/GameBoard.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "rules/commands/CommandsManager.h"

namespace sol::game {

GameBoard::GameBoard(BoardView& view) : mView(view) {}

GameSolitaireService& GameBoard::Controller() const { return GameSolitaireService::Instance(); }

namespace {
constexpr float kNewDealDelay = 0.02f;  // seconds after opening
}

void GameBoard::Register() { Controller().GameForm = this; }

void GameBoard::Open() {
    auto& c = Controller();
    if (c.GameTimers) c.GameTimers->Once(kNewDealDelay, [] { GameSolitaireService::Instance().OnNewGame(); });
    c.SaveSettingState();
    // Upright, the bottom banner is asked for at once; a turn to upright asks again.
    if (c.FormOrientation == Orientation::PORTRAIT && c.Services) c.Services->ShowBanner();
    UpdateStockHaveText();
    mView.ShowAutoMask(false);
}

void GameBoard::ReadDrawMode() {
    // The deal asked for at opening starts after this, with the draw mode read here; the
    // options snapshot taken before it keeps the previous one.
    GameSettings::Instance().isOneCardSet = MatchSettings().GetBool(Constant::Setting::IsOneCardSet, true);
}

void GameBoard::Update(float dt, bool pressed, bool released) {
    auto& c = Controller();
    auto& scores = GameDataManager::Instance();

    rules::CommandsManager::Instance().OnUpdate();

    if (!mView.StockCanClick()) {
        mDeckClickCd -= dt;
        if (mDeckClickCd < 0) {
            mDeckClickCd = board::kStockTapCooldown;
            mView.SetStockCanClick(true);
        }
    }

    mInterval += dt;
    if (mInterval >= c.UpdateFinishInterval) {
        mInterval = 0;
        if (c.GameState != PlayState::End) c.Update();
    }

    if (c.ShiftCheckHintInterval >= 0) {
        c.ShiftCheckHintInterval += dt;
        if (c.ShiftCheckHintInterval > board::kDeferredHintDelay) {
            c.ShiftCheckHintInterval = -1;
            Log::Debug(">>> lerpmove checkhint");
            c.CheckHint();
        }
    }

    if (c.IsStartTime) {
        mIntervalTime += dt;
        if (mIntervalTime >= 1.0f) {
            // The remainder is dropped: a long frame never counts two seconds at once.
            mIntervalTime = 0;
            if (!c.isAllConditionComplete && !c.isConditionFail) {
                ++scores.Timer;
                SetTime(scores.Timer);
            }
        }
    } else {
        mIntervalTime = 0;
    }

    if (GameSettings::Instance().isAutoHintSet && !mIsTouch && !c.IsCanNotMove && !c.mUsingSkill && !c.IsGuiding) {
        // An idle time of 0 (a deal not set up yet) would bounce and play every frame.
        mIntervalHint += dt;
        if (scores.HintTimer > 0 && mIntervalHint >= static_cast<float>(scores.HintTimer)) {
            mIntervalHint -= static_cast<float>(scores.HintTimer);
            if (c.GameState == PlayState::Start) mView.BounceHintButton();
        }
        mIntervalHintFlyCard += dt;
        if (scores.HintFlyTimer > 0 && mIntervalHintFlyCard >= static_cast<float>(scores.HintFlyTimer)) {
            if (c.GameState == PlayState::Start) {
                c.CheckHint();
                c.OnHintsPressed(false);
            }
            mIntervalHintFlyCard = 0;
        }
    }

    mView.AutoMoveCardUpdate();

    if (pressed) mIsTouch = true;
    if (released) {
        mIsTouch = false;
        mIntervalHintFlyCard = 0;
        mIntervalHint = 0;
    }
}

void GameBoard::SetStatus() {
    SetMove(GameDataManager::Instance().Moves);
    SetTime(GameDataManager::Instance().Timer);
}

void GameBoard::SetTime(int seconds) {
    auto& c = Controller();
    auto& scores = GameDataManager::Instance();
    if (seconds > 0) ContinueManager::Instance().SaveTimeAndMove(scores.Moves, scores.Timer, scores.Score);
    if (!c.IsHaveCondition(ConditonType::LimitSecond)) return;
    const int remaining = c.mLimitSec - scores.Timer;
    if (remaining < 0) return;
    UpdateTimeText(remaining);
    // The controller fails the deal once, when nothing is met or failed yet.
    if (remaining == 0) c.TestTimeLimit();
}

void GameBoard::SetMove(int) {
    auto& c = Controller();
    mIntervalHint = 0;
    RefreshUndo();
    if (!c.IsHaveCondition(ConditonType::LimitStep)) return;
    const int remaining = c.mLimitStep - GameDataManager::Instance().Moves;
    if (remaining < 0) return;
    UpdateStepText(remaining);
    // As for the clock, the controller fails the deal once, when nothing is met or failed yet.
    if (remaining == 0) c.TestStepLimit();
}

void GameBoard::UpdateStepText(int steps) { mView.ShowStepText(steps); }
void GameBoard::UpdateTimeText(int seconds) { mView.ShowTimeText(seconds); }

void GameBoard::UpdateStockHaveText() {
    const auto* table = Controller().GameFormHelper;
    mView.ShowStockCount(table ? table->GetDeckHideContainerCount() : 0);
}

void GameBoard::RefreshUndo() {
    const bool canUndo = Controller().Excutor().HasCommands();
    mView.ShowUndo(canUndo, canUndo ? 1.0f : 0.2f);
}

}  // namespace sol::game
