// What each control of the game screen does, the wand counts and the magic wand's hand-over.
// A control that could move a card is refused while a wand is being used: the wand's card
// would otherwise land on a pile that changed under it.
#include "base/Log.h"
#include "framework/core/GameEntryBase.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/board/BoardView.h"
#include "game/board/GameBoard.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/ConditonType.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/shell/Constant.h"
#include "game/shell/UpdateResourceEventArgs.h"
#include "rules/commands/CommandsManager.h"
#include "rules/commands/GamePoolManager.h"
#include "services/event/EventComponent.h"

namespace sol::game {

namespace {
constexpr const char* kCanNotShowMenu = ">>> 牌动画过程中不能显示菜单";
std::string CountText(int count) { return count > 0 ? std::to_string(count) : "+"; }
}  // namespace

void GameBoard::Click() const {
    if (auto* host = Controller().Services) host->PlaySound(board::SoundClick);
}

// The settings screen, the in-game menu and the developer panel reach the board through the
// controller's GameForm; none of them reads a user data, so they open with none.
void GameBoard::OnBtnSetting() {
    Log::Debug(">>>> OnBtnSetting");
    if (Controller().IsGuiding) return;
    Click();
    if (auto* host = Controller().Services) host->OpenUIForm(board::GameSettingForm, Value());
    AnalysisEventManager::Instance().SettingClick();
}

void GameBoard::OnBtnRetry() {
    auto& c = Controller();
    if (c.IsGuiding) return;
    Click();
    if (c.GameState != PlayState::End && c.Services) c.Services->OpenUIForm(board::GameReplayForm, Value());
}

void GameBoard::OnBtnNew() {
    Log::Debug(">>> OnBtnNew ");
    if (Controller().IsGuiding) return;
    Click();
    if (auto* host = Controller().Services) host->OpenUIForm(board::GameMenuForm, Value());
}

void GameBoard::OnBtnHint() {
    Log::Debug(">>> OnBtnHint ");
    auto& c = Controller();
    if (c.GameState != PlayState::Start || c.IsHiting || c.mUsingSkill) return;
    mIntervalHint = 0;
    c.CheckHint();
    c.OnHintsPressed(true);
    c.SendDeckAndRoundToEvent(std::string(Constant::Statistics::Hint_Times));
    if (c.IsGuiding) mView.PushGuide(std::string(Constant::Notification::GuideFingerHide));
}

void GameBoard::OnBtnUndo() {
    Log::Debug(">>> OnBtnUndo ");
    auto& c = Controller();
    Click();
    if (c.GameState != PlayState::Start || c.mUsingSkill) return;
    mView.QuickFinishHint();
    c.OnUndoPressed();
    c.SendDeckAndRoundToEvent(std::string(Constant::Statistics::Undo_Times));
    if (c.IsGuiding) mView.PushGuide(std::string(Constant::Notification::GuideFingerHide));
    RefreshUndo();
}

void GameBoard::OnBtnMagic() {
    Log::Debug(">>> OnBtnMagic ");
    auto& c = Controller();
    if (mView.IsAutoMoveActive()) return;
    if (c.GameState != PlayState::Start) {
        if (c.Services)
            c.Services->OpenUIForm(board::GameCanNotPlayedForm, Value(static_cast<int>(SkillType::MagicWand)));
        return;
    }
    if (!c.mUsingSkill) c.OnMagicWandPressed(false, Vec3{});
}

void GameBoard::OnBtnRefreshWand() {
    Log::Debug(">>> OnBtnMagic ");
    auto& c = Controller();
    if (mView.IsAutoMoveActive()) return;
    if (c.GameState != PlayState::Start) {
        if (c.Services)
            c.Services->OpenUIForm(board::GameCanNotPlayedForm, Value(static_cast<int>(SkillType::RefreshWand)));
        return;
    }
    if (!c.mUsingSkill) c.OnRefreshWandPressed();
}

void GameBoard::OnBtnAutoComplete() {
    auto& c = Controller();
    Click();
    if (c.IsHiting || c.mUsingSkill) return;
    VisibleButtonComplete(false);
    c.AutoCompleteGame();
    mView.ShowAutoMask(true);
}

void GameBoard::OnBtnSkip() {
    Log::Debug(">>> OnBtnSkip ");
    Click();
    Controller().OnSkipPressed();
}

void GameBoard::OnBtnDaily() {
    auto& c = Controller();
    if (c.IsGuiding) return;
    Click();
    c.OnDailyChallengePressed();
}

void GameBoard::OnDev(bool showAllLog) {
    Click();
    if (showAllLog && Controller().Services) Controller().Services->OpenUIForm(board::DevForm, Value());
}

void GameBoard::OnBgClick() {
    auto& c = Controller();
    if (!mIsMenuOpen && c.IsShowCardDance) {
        Log::Debug(kCanNotShowMenu);
        return;
    }
    if (c.IsGuiding || c.IsSkillFly || c.IsSendAutoComplated) return;
    VisibleButtonsAction(!mIsMenuOpen);
}

void GameBoard::VisibleButtonsAction(bool visible) {
    Log::Debug(std::string(">>  VisibleButtonsAction") + (visible ? "True" : "False"));
    mIsMenuOpen = visible;
    mView.SlideBottom(visible);
}

void GameBoard::SetSolutionLayout(bool isSet) {
    if (isSet && Controller().IsShowCardDance) {
        Log::Debug(kCanNotShowMenu);
        return;
    }
    Log::Debug(">>  SetSolutionLayout");
    mIsMenuOpen = isSet;
}

void GameBoard::OnPauseSolutionPressed() { rules::CommandsManager::Instance().Pause(); }

void GameBoard::PlaySolutionAt(Speed speed) {
    rules::CommandsManager::Instance().Continue();
    Controller().SetMovingSpeed(speed);
}

void GameBoard::SetBarsVisibility(bool, bool, bool) {
    // The bars keep their look whatever the options say: this board shows neither score nor
    // a move or time bar of its own.
    Log::Debug(">>  SetBarsVisibility");
}

void GameBoard::HideRouletteBtn() { Log::Debug(">>  ResetStatusBars"); }

void GameBoard::CloseLoading() {
    // No sender, as from the home screen: the loading layer is the one listener and reads none.
    if (GameEntryBase::Event)
        GameEntryBase::Event->Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
}

void GameBoard::RefreshColumnAnis(const std::vector<int>& refreshList) {
    if (!Controller().IsHaveCondition(ConditonType::RemoveColumn)) return;
    mView.PlayColumnBases(refreshList);
}

void GameBoard::VisibleButtonComplete(bool visible) {
    if (!mView.IsShown()) return;
    if (visible) {
        mView.ShowCompleteButton(true);
        mIsMenuOpen = false;
        VisibleButtonsAction(false);
        auto& c = Controller();
        c.SendAutoComplated();
        if (!GameDataManager::Instance().IsAllowAutoComplete && c.GameFormHelper) c.GameFormHelper->StopAutoCollect();
    } else {
        mView.ShowCompleteButton(false);
    }
}

Vec3 GameBoard::GetActivtiyPos() const { return mView.ActivityPosition(); }
void GameBoard::UpdateActivityFlyNum(int num) { mView.ShowActivityFlyNum(num); }
Object* GameBoard::FormObject() const { return mView.FormRoot(); }

void GameBoard::ShowBtnSkip(bool visible) {
    mView.ShowSkipButton(visible);
    if (visible) mView.ShowAutoMask(false);  // the player may tap again
}

void GameBoard::ShowAutoMask(bool visible) { mView.ShowAutoMask(visible); }

void GameBoard::InitTask() {
    mTasks = TaskBar::Build(Controller());
    mView.ShowTaskBar(mTasks);
}

void GameBoard::IsCompleteSingleTask(int key, bool complete) {
    // Each marking of a chip as met bursts and holds the table, also when it was met before
    // (a card collected again after an undo); a key without a chip changes nothing.
    if (!TaskBar::Mark(mTasks, key, complete)) return;
    mView.ShowTaskMet(key, complete);
    if (complete)
        if (auto* table = Controller().GameFormHelper) table->GameTaskPauseMask();
}

void GameBoard::AddTaskCardsAnimation(int id) {
    if (Controller().IsCanPlayCardsWinAni()) mView.PlayTaskCardHighlight(id);
}

void GameBoard::UpdateSkillNum(bool animate) {
    mView.ShowSkillCounts(CountText(mView.MagicWandCount()), CountText(mView.RefreshWandCount()), animate);
}

void GameBoard::FlyMagicWand(int cardFrom, int cardTo) {
    mCardFrom = cardFrom;
    mCardTo = cardTo;
    mView.PlayWandEffect(cardFrom);
}

void GameBoard::PlayFingerAni() { mView.PlayFingerAni(); }

void GameBoard::SkeletonComplate(const std::string& animation) {
    // Other animations of the effect's skeleton end too; only the wand's own performs the move.
    if (animation != board::kWandAnimation) return;
    mView.HideWandEffect();
    const int from = mCardFrom, to = mCardTo;
    mCardFrom = mCardTo = 0;
    if (from != 0 && to != 0) Controller().OnMagicWandPicked(from, to);
}

void GameBoard::ReplayGame() {
    auto& c = Controller();
    c.LogGameFail();  // the abandoned attempt counts as lost when moves were made
    rules::GamePoolManager::Instance().ReleaseAllUsed();
    c.GameState = PlayState::End;
    ContinueManager::Instance().ClearAllDataCard(true);
    Log::Debug(">>> 重新开始牌局Id :" + std::to_string(c.GetDeckId()));
    c.OnRestartPressed();
}

void GameBoard::FlyMagic(Vec3 from, int cardId, std::function<void()> done) {
    // The wand's move is made when the picture lands, well after the dialog it came from has
    // closed and the game runs again, so that the move counts.
    mView.FlyMagic(from, cardId, std::move(done));
}

}  // namespace sol::game
