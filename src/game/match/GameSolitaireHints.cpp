/*
 * Finds the moves a deal still offers and uses them to show the player one, to blink a card
 * unasked, or to play the deal on by itself from a timer. These uses share HintList: the readers
 * search again only when it is empty, so a filled list stays as it is until CheckHint runs or
 * something clears it. Automatic play goes through the player's own tap handlers, so its moves are
 * checked, counted and undone like any other. The tutorial walks two parallel tables, one of
 * targets and one of messages, both indexed by GuidNum.
 */
#include "base/Format.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/Timers.h"
#include "framework/core/QXNotification.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/shell/Constant.h"
#include "rules/commands/CommandsManager.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::game {
namespace {
using State = rules::ContractCommand::State;
constexpr int kGuideChannel = Constant::Notification::EID_GUIDE_UI;
constexpr int kGuideSteps = 13;
constexpr float kAutoPlayInterval = 0.2f;
// The guide's stock steps point at the stock by its own pile id.
static_assert(Constant::GuidId::GuidShiftDeck == rules::DECK_PIVOT);
}  // namespace

// Replaces the list with the moves the rules find. Only when they find none is a stock draw
// considered, so the draw added here is always the list's single entry.
void GameSolitaireService::CheckHint() {
    Log::Debug(">>> CheckHint");
    HintList = solitaire->GetHints();
    if (!HintList.empty()) return;
    HintList.clear();
    if (solitaire->HasHintInDeck(GameSettings::Instance().isOneCardSet) && !solitaire->IsDeckEmpty()) {
        const auto stock = View().Table().List(rules::DECK_PIVOT);
        HintList.emplace_back(State::ShiftDeckOnece, stock.size() > 1 ? stock.back().Id : rules::NULL_CARD);
    }
}

std::vector<rules::ContractCommand> GameSolitaireService::GetHints() {
    if (HintList.empty()) CheckHint();
    return HintList;
}

bool GameSolitaireService::HasHint() {
    if (HintList.empty()) CheckHint();
    return !HintList.empty();
}

// Gives the source card of one entry picked at random, or NULL_CARD (-1) when even a fresh search
// leaves the list empty.
int GameSolitaireService::GetRandomHint() {
    if (HintList.empty()) CheckHint();
    if (HintList.empty()) return NULL_CARD;
    return HintList[Random::Shared().Range(0, static_cast<int>(HintList.size()))].IdFrom();
}

int GameSolitaireService::GetFristHint() { return HasHint() ? HintList.front().IdFrom() : NULL_CARD; }

// Shows only the first entry. A draw or a Guide entry points at the stock and returns early; just
// a card-to-card move becomes a playback command. With no entry at all the press ends in
// ShowCanNotMove.
void GameSolitaireService::OnHintsPressed(bool) {
    auto& player = rules::CommandsManager::Instance();
    player.Reset();
    std::vector<rules::ICommand*> list;
    if (HintList.empty()) CheckHint();
    if (!HintList.empty()) {
        const auto first = HintList.front();
        if (first.Action() == State::ShiftDeckOnece) {
            if (View().GetDeckHideContainerCount() > 0 || View().IsInBackThreeDeckOpenContainer(first.IdFrom()))
                BlinkCard(first.IdFrom());
            else
                Form().PlayFingerAni();
            // AutoHintGuide tests this flag, so it blinks nothing more after this until the flag
            // is set again.
            GameDataManager::Instance().IsAllowBlinkHint = false;
            return;
        }
        if (first.Action() == State::Guide) {
            View().GuideStockDeck();
            return;
        }
        list.push_back(rules::GamePoolManager::Instance().GetMoveHintCommand(this, first.IdFrom(), first.IdTo()));
    }
    SetMovingSpeed(Speed::Hint);
    if (!list.empty())
        player.ExecuteList(list, nullptr, [] { Log::Debug(">>> OnHintsPressed listToExecute"); });
    else
        ShowCanNotMove();
}

void GameSolitaireService::AutoHintGuide(float) {
    // HasHint comes last because it may start a search, which the two cheap flags can spare. It
    // also guarantees that GetRandomHint below has an entry to pick from.
    if (!GameSettings::Instance().isAutoHintSet || !GameDataManager::Instance().IsAllowBlinkHint || !HasHint()) return;
    const int id = GetRandomHint();
    View().GuideCard(id);
    BlinkCard(id);
}

void GameSolitaireService::AutoDoHintOnce() {
    mIsAutoOnce = true;
    if (!GameTimers) throw StateError("no interval timers are registered with the game controller");
    // mOnceTimer holds a single id, so an earlier loop must be cancelled before the id is
    // overwritten; otherwise both loops would play and the old one could no longer be cancelled
    // through it.
    if (mOnceTimer) GameTimers->Cancel(TimerId{mOnceTimer});
    mOnceTimer = GameTimers
                     ->Loop(kAutoPlayInterval,
                            [this] {
                                // OnceAutoComplate only clears the flag, so the loop ends itself
                                // here on its next tick, at most about 0.2 s later.
                                if (!mIsAutoOnce || isAllConditionComplete || isConditionFail) {
                                    GameTimers->Cancel(TimerId{mOnceTimer});
                                    mOnceTimer = 0;
                                    return;
                                }
                                // It taps as the player would, so it waits while the table takes
                                // no taps: a tap during a restart's deal or a wand's shuffle would
                                // move the model under their flights.
                                if (GameState == PlayState::Start && !mUsingSkill) {
                                    // The last tap changed the table. DoHintActionOnce searches
                                    // only when the list is empty, so without this it could repeat
                                    // a move that is already played.
                                    CheckHint();
                                    DoHintActionOnce();
                                }
                                // The state is read afresh, since the tap above may have changed
                                // it. Success is included so that the end of the deal is still
                                // noticed once automatic completion has begun.
                                if (GameState == PlayState::Start || GameState == PlayState::Success)
                                    CheckFinihUpdate();
                            })
                     .value;
}

void GameSolitaireService::DoHintActionOnce() {
    GameDataManager::Instance().StartCountGame();
    rules::CommandsManager::Instance().Reset();
    if (HintList.empty()) CheckHint();
    // With no move left the loop stops for good instead of searching again on each tick;
    // AutoDoHintOnce has to start it anew.
    if (HintList.empty()) {
        mIsAutoOnce = false;
        if (mOnceTimer && GameTimers) GameTimers->Cancel(TimerId{mOnceTimer});
        mOnceTimer = 0;
        return;
    }
    const auto first = HintList.front();
    if (first.Action() == State::ShiftDeckOnece) {
        Log::Debug("ShiftDeckOnece");
        TapStock();
    } else if (first.Action() == State::Guide) {
        Log::Debug("GuideStockDeck");
        TapStock();
    } else {
        View().clickByCard(first.IdFrom());
    }
}

// OnClickDeck does nothing on an empty stock and OnTurnDeck nothing on a filled one, so the
// handler must be chosen by IsDeckEmpty.
void GameSolitaireService::TapStock() {
    // As the player's own tap on the stock, which cuts a showing hint short.
    View().QuickFinishHint();
    OnClickAnywhere();
    if (!solitaire->IsDeckEmpty())
        OnClickDeck();
    else
        OnTurnDeck();
}

void GameSolitaireService::OnceAutoComplate() {
    mIsAutoOnce = false;
    AutoCompleteGame();
}

// Outside the tutorial each card may be tapped. Within it only the target of the current step
// passes: at GuidNum 0 that is card 27, and at the initial -1 nothing passes.
bool GameSolitaireService::GuidCanClickCard(int id) const {
    if (!IsGuiding) return true;
    if (GuidNum < 0 || GuidNum >= kGuideSteps) return false;
    return GuidCardIds[GuidNum] == id;
}

std::string GameSolitaireService::GetGuideMsg() const {
    if (GuidNum < 0 || GuidNum >= kGuideSteps) return "";
    // Steps can share a message: GuidNum 4 and 5 both hold 2 in GuidMsgs and so read
    // "NewGuide.Desc2".
    return Host().GetString(Format("NewGuide.Desc{0}", GuidMsgs[GuidNum]));
}

// GuidNum starts at -1, so the first call enters step 0. The call that brings it to 13 ends the
// tutorial and schedules nothing.
void GameSolitaireService::NextGuide() {
    ++GuidNum;
    Log::Debug(">>> GuidNum " + std::to_string(GuidNum));
    if (GuidNum >= kGuideSteps) {
        IsGuiding = false;
        return;
    }
    mGuidTable.clear();
    mGuidTable[std::string(Constant::Statistics::GuidIndex)] = std::to_string(GuidNum);
    // Copied for the delayed action, which then points at this step's target even if GuidNum has
    // moved on within the second.
    const int step = GuidNum;
    OnceAfter(1.0f, [this, step] {
        const int id = GuidCardIds[step];
        Log::Debug(">>> guid " + std::to_string(id));
        if (id > 0) {
            View().GuideTutorialCard(id);
        } else if (id == rules::DECK_PIVOT) {
            View().GuideTutorialCard(rules::DECK_PIVOT);
        } else if (id == Constant::GuidId::GuidHint || id == Constant::GuidId::GuidUndo) {
            QXNotification::Push(this, kGuideChannel, Constant::Notification::GuideFingerShow);
        } else {
            // A step with no card, stock or button to point at gives the player nothing to tap, so
            // it moves on by itself after 3 seconds.
            OnceAfter(3.0f, [this] { NextGuide(); });
        }
        QXNotification::Push(this, kGuideChannel, Constant::Notification::ChangeGuideMsg);
    });
}

// Narrows the step's target to something lying on the table: cards and the stock keep their id,
// while the hint and undo buttons give 0.
int GameSolitaireService::GetGuidCardItem() const {
    const int id = GetGuidId();
    return id > 0 || id == rules::DECK_PIVOT ? id : 0;
}

int GameSolitaireService::GetGuidId() const {
    if (GuidNum < 0 || GuidNum >= kGuideSteps) return 0;
    return GuidCardIds[GuidNum];
}

}  // namespace sol::game
