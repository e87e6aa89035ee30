/*
 * Turns the player's taps, drops, draws and undos into commands, keeping the undo stack in step
 * with the match record. The tap, drop and stock handlers mark the table as touched, start the
 * clock, test the move, write its step and run the command. ExecuteUndoable is told whether a step
 * was written, and OnUndoPressed reads that back so that both histories shrink together. Refused
 * moves only play a shake or a flight back, outside the undo stack. CheckCanNotMove then tells the
 * player when the deal is stuck.
 */
#include "base/Log.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::game {
namespace {
constexpr int kStockStep = -99;  // the step marker of a stock tap
}

void GameSolitaireService::PlayerTouchedTable() {
    // From the first tap, drag or draw of a deal on, every card that settles is recorded.
    ContinueManager::Instance().SetNewGame(false);
}

// An id with no card on the table counts as closed.
bool GameSolitaireService::ViewIsOpen(int id) const {
    const auto view = View().Table().Find(id);
    return view && view->isOppened;
}

void GameSolitaireService::OnClickCard(int id, int parent_id) {
    PlayerTouchedTable();
    // While a wand plays, its card must reach its own pile: nothing else may move.
    if (mUsingSkill) return;
    auto& board = GameDataManager::Instance();
    board.StartCountGame();
    // With tap-to-move switched off, a tap still starts the clock but moves nothing.
    if (!GameSettings::Instance().isAutoTapMoveSet) return;
    auto& pool = rules::GamePoolManager::Instance();
    if (solitaire->HasBetterPlace(id)) {
        SetMovingSpeed(GameState == PlayState::Success ? Speed::AutoComplete : Speed::Move);
        const int destination = solitaire->GetBetterPlace(id);
        // Must be read before the command runs, because the move may turn the parent face up. The
        // command and the recorded step both need the face as it was.
        const bool parentOpen = ViewIsOpen(parent_id);
        auto* pair =
            CommandBuilder->CreateMoveCardAndTryOpenParentCommand(id, destination, parent_id, parentOpen, true);
        ContinueManager::Instance().AddDataStep(id, destination, parent_id, parentOpen, ContinueType::Default);
        ExecuteUndoable(pair, true);
        View().updateDeckOffsets(true);
        if (GameState == PlayState::Start) Host().PlaySound(ids::CardMoveStep);
        // Moves made by the view's automatic play are not added to the player's count.
        if (!View().IsActiveAutoMove()) board.AddMoves();
        View().AutoCollectCard();
    } else if (int empty = 0; solitaire->IsIdInAFoundation(id) &&
                              (empty = View().GetEmepyFoundation(View().Table().Find(id)->RootId)) != 0) {
        const int own = View().Table().Find(id)->RootId;
        // A shift between foundations records no step, so its undo must drop none.
        ExecuteUndoable(CommandBuilder->CreateFoundtionMoveCommand(own, empty), false);
    } else {
        // Passing false keeps the shake off the undo stack, so an undo never spends itself on a
        // refused tap.
        mExcutor.Execute(pool.GetShakeCardCommand(this, id), false);
    }
    CheckCanNotMove();
}

void GameSolitaireService::OnDropCard(int id, int parent_id, const std::vector<int>& nearest_cards_id, CardItem*) {
    PlayerTouchedTable();
    auto& pool = rules::GamePoolManager::Instance();
    if (!mUsingSkill) {
        auto& board = GameDataManager::Instance();
        board.StartCountGame();
        // The candidates are tried in the order given, and the first one that passes both tests
        // takes the card; later ones are not looked at.
        for (int candidate : nearest_cards_id) {
            if (!solitaire->CanAttach(id, candidate) || !CheckCanAdd(id, candidate)) continue;
            const bool parentOpen = ViewIsOpen(parent_id);
            ContinueManager::Instance().AddDataStep(id, candidate, parent_id, parentOpen, ContinueType::Default);
            SetMovingSpeed(GameState == PlayState::Success ? Speed::AutoComplete : Speed::Move);
            ExecuteUndoable(
                CommandBuilder->CreateMoveCardAndTryOpenParentCommand(id, candidate, parent_id, parentOpen, true),
                true);
            board.AddMoves();
            Host().PlaySound(ids::CardMoveStep);
            return;
        }
    }
    // Refused, or cut off by a wand: the card flies back to where it came from.
    mExcutor.Execute(pool.GetMoveCardCommand(this, id, parent_id, -1, true), false);
    CheckCanNotMove();
}

bool GameSolitaireService::CheckCanAdd(int id, int parentid) const {
    const auto card = View().Table().Find(id);
    const auto target = View().Table().Find(parentid);
    // CanAttach has no say in how many cards are dragged along, so a card with another on top
    // (NextId above 0) is turned away from foundations here. If either view is missing the drop is
    // allowed.
    if (card && target && card->NextId > 0 && rules::IsFoundationId(target->RootId)) {
        Log::Debug(">>>> 只能单张牌拖到A区");
        return false;
    }
    return true;
}

void GameSolitaireService::OnClickMagicCard(int id, int destId) {
    SetMovingSpeed(GameState == PlayState::Success ? Speed::AutoComplete : Speed::Move);
    if (View().Table().Find(id)) {
        Log::Debug("OnClickMagicCard OnClickMagicCard  :" + std::to_string(id));
        View().SetMoveAllChild(id, false);
    }
    // No step is written here, so the false makes a later undo leave the match record alone.
    ExecuteUndoable(rules::GamePoolManager::Instance().GetMoveCardCommand(this, id, destId, 0, true), false);
}

void GameSolitaireService::OnClickDeck() {
    Log::Debug("OnClickDeck");
    PlayerTouchedTable();
    if (mUsingSkill || solitaire->IsDeckEmpty()) return;
    auto& board = GameDataManager::Instance();
    board.StartCountGame();
    SetMovingSpeed(GameState == PlayState::Success ? Speed::AutoComplete : Speed::Deck);
    View().ClickDeck();
    const bool drawOne = GameSettings::Instance().isOneCardSet;
    // The last draw may be short: with 2 cards left in three-card mode the command shifts 2, while
    // the step below records the mode, 3.
    auto* command = drawOne ? CommandBuilder->CreateShiftDeckCommand()
                            : CommandBuilder->CreateShiftDeckCommand(std::min(3, solitaire->DeckRestCardsCount()));
    if (GameState == PlayState::Start) Host().PlaySound(ids::CardMoveStep);
    ContinueManager::Instance().AddDataStep(kStockStep, kStockStep, drawOne ? 1 : 3, false, ContinueType::Default);
    ExecuteUndoable(command, true);
    board.AddMoves();
    View().AutoCollectCard();
}

void GameSolitaireService::OnTurnDeck() {
    Log::Debug("OnTurnDeck");
    PlayerTouchedTable();
    if (mUsingSkill || !solitaire->IsDeckEmpty()) return;
    auto& board = GameDataManager::Instance();
    board.StartCountGame();
    auto& settings = GameSettings::Instance();
    ++settings.countDeckTurn;
    // Vegas scoring deals the stock through once.
    if (!settings.isStandardSet && !board.HasDeckTurn()) return;
    ContinueManager::Instance().AddDataStep(0, 0, 0, false, ContinueType::Default);
    board.AddMoves();
    // The turn and its score change form one pair and thus one undo entry, matching the single
    // step recorded above.
    ExecuteUndoable(rules::GamePoolManager::Instance().GetCommandsPair(CommandBuilder->CreateTurnDeckCommand(),
                                                                       CommandBuilder->CreateTurnDeckScoreCommand()),
                    true);
    CheckHint();
    CheckCanNotMove();
    ShiftCheckHintInterval = 0;
}

void GameSolitaireService::OnClickAnywhere() { View().UnblinkAll(); }

void GameSolitaireService::CheckCanNotMove() {
    if (GameState != PlayState::Start || !IsStartTime) return;
    CheckHint();
    // A table whose cards are all face up is not reported as stuck, even when no hint is found.
    if (HintList.empty() && !IsTableCardsAllOpened()) {
        ShowCanNotMove();
        IsSendCanNoMove = true;
    }
}

// Offers the magic wand first, and the refresh wand only if there is no magic card and the stock
// pile lists more than one entry. If neither applies no form opens, yet IsCanNotMove is set.
void GameSolitaireService::ShowCanNotMove() {
    Log::Debug(">> ShowCanNotMove");
    if (!IsShowCanNoMove) return;
    IsCanNotMove = true;
    if (HasMagicCard()) {
        Host().OpenUIForm(ids::GameCanNotPlayedForm, Value(static_cast<int>(SkillType::MagicWand)));
    } else if (View().Table().List(rules::DECK_PIVOT).size() > 1) {
        Host().OpenUIForm(ids::GameCanNotPlayedForm, Value(static_cast<int>(SkillType::RefreshWand)));
    }
}

void GameSolitaireService::OnUndoPressed() {
    if (mUsingSkill || !mExcutor.HasCommands()) return;
    SetMovingSpeed(Speed::Undo);
    // After a recorded move and a foundation shift the list ends in true, false: the first undo
    // keeps the recorded step, the second lets it go. An empty list counts as having a step.
    const bool hasStep = mUndoHasStep.empty() || mUndoHasStep.back();
    if (!mUndoHasStep.empty()) mUndoHasStep.pop_back();
    // Has to precede Unexecute, so that the record knows to keep its step when the undo runs.
    if (!hasStep) ContinueManager::Instance().KeepNextUndoStep();
    mExcutor.Unexecute();
    auto& board = GameDataManager::Instance();
    board.AddMoves();
    board.IsUseUndo = true;
    Host().PlaySound(ids::ReturnOrHint);
    Form().UpdateStockHaveText();
}

void GameSolitaireService::OnSkipPressed() {
    View().StopDance([this] { OnGameCompletedAction(); });
}

void GameSolitaireService::PlayCardDance(const CFAnimationGroupInfo& row, std::function<void()> ended) {
    // Only the address is kept, so the row must outlive the use of DevAniInfo.
    DevAniInfo = &row;
    View().ShowDance([this, ended = std::move(ended)] {
        View().NormalScaleAll();
        if (ended) ended();
    });
}

void GameSolitaireService::AutoCompleteGame() {
    if (mUsingSkill) return;
    // Success makes the moves that follow use the AutoComplete speed, silences the tap and draw
    // sounds, and stops CheckCanNotMove from reporting a stuck deal.
    GameState = PlayState::Success;
    GameDataManager::Instance().IsAllowBlinkHint = false;
    View().UnblinkAll();
    SetMovingSpeed(Speed::AutoComplete);
    View().AutoComplete();
    Form().VisibleButtonComplete(false);
}

void GameSolitaireService::OnNoUsefulHintsPressed() {
    auto& board = GameDataManager::Instance();
    // Cleared before the completion runs, so that it does not find the deal marked as won.
    board.IsGameWin = false;
    board.SetStopStatsAndSetting();
    Form().SetSolutionLayout(false);
    OnGameCompletedAction();
}

std::vector<int> GameSolitaireService::GetMoveList(int id) { return solitaire->GetBetterPlaceByList(id); }

bool GameSolitaireService::IsRuleAprooveAutoComplete() const { return solitaire->IsCommunityHasAllOpenCard(); }

bool GameSolitaireService::IsTableCardsAllOpened() const {
    // The model turns a card at once, while its view may still be flipping: the model's faces
    // are the ones that count, so a card on its way up is open.
    const auto& data = solitaire->GetData();
    // The upper bound is included. An empty pile has no card to fail the test, so it counts as
    // open.
    for (int p = data.CommunityMin(); p <= data.CommunityMax(); ++p)
        for (const auto& card : data.Holder()[p].Element())
            if (!card.isOpened) return false;
    return true;
}

// Asks the view, not the model, so it can differ from IsTableCardsAllOpened while a card is still
// flipping.
bool GameSolitaireService::IsCardsAllOpened() const { return View().IsCardsAllOpened(); }

}  // namespace sol::game
