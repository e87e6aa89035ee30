/*
 * Stands between the rules model in solitaire and the table on screen in View(), passing calls
 * both ways. Player actions such as Move and the one-argument TurnCard go to the model, while the
 * overloads with an isOpen or forward argument, MoveCard and the effect calls change the view. The
 * player's actions and the two deck calls towards the view do nothing until ContinueManager
 * reports that its load succeeded. The two sides must agree on ids and faces, which Change2Card
 * restores after a swap.
 */
#include "base/Log.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game {
namespace {
// Asked afresh at each call; an action that arrives too early is dropped, not queued for later.
bool Loaded() { return ContinueManager::Instance().loadSuccess(); }
}  // namespace

void GameSolitaireService::Move(int idFrom, int idTo) {
    if (!Loaded()) return;
    // A marked move is used up by the exact pair only. With {12, 30} marked, Move(12, 31) leaves
    // the mark in place and Move(12, 30) clears it. The model must be told before its Move runs,
    // since the flag concerns that move.
    if (mMagicMove == std::pair{idFrom, idTo}) {
        mMagicMove = {0, 0};
        solitaire->SetMagicMoveOnce();
    }
    solitaire->Move(idFrom, idTo);
}

void GameSolitaireService::TurnCard(int id) {
    if (Loaded()) solitaire->TurnCard(id);
}

void GameSolitaireService::ShiftDeck() {
    if (Loaded()) solitaire->ShiftDeck();
}

void GameSolitaireService::UndoShiftDeck() {
    if (Loaded()) solitaire->UndoShiftDeck();
}

void GameSolitaireService::ReverseDeck(bool isOpenCard) {
    if (!Loaded()) return;
    // The options are saved on every accepted call, even if the turn-over itself is then refused.
    GameSettingManager::Instance().Set();
    // Under standard rules HasDeckTurn is not consulted; under the other scorings it decides
    // whether the stock may be turned over.
    if (GameSettings::Instance().isStandardSet || GameDataManager::Instance().HasDeckTurn())
        solitaire->ReverseDeck(isOpenCard);
}

void GameSolitaireService::Score(int score) { GameDataManager::Instance().AddScore(score); }

// Unlike the player actions above, this and the next two calls have no Loaded test, so solitaire
// must already exist.
void GameSolitaireService::SetThronCardMove(int id, bool isMoved) { solitaire->SetThronCardMove(id, isMoved); }

void GameSolitaireService::SetCommunityCardMove(int id, bool isMoved) { solitaire->SetCommunityCardMove(id, isMoved); }

void GameSolitaireService::FoundationMove(int id, int destId) { solitaire->FoundationMove(id, destId); }

void GameSolitaireService::Init(int null_card, int deck_stack_holder, const std::array<int, 4>& foundation_stack_holder,
                                const std::array<int, 7>& tableau_stack_holder,
                                const std::vector<rules::Card>& startingCards,
                                const std::vector<std::vector<std::string>>& contract) {
    View().Init(null_card, deck_stack_holder, foundation_stack_holder, tableau_stack_holder, startingCards, contract);
}

void GameSolitaireService::Restart(const std::vector<int>& list, std::function<void()> callback) {
    View().Reset(list, std::move(callback));
}

void GameSolitaireService::MoveCard(int id, int destination_id, bool animation, bool move_back_to_parent) {
    const auto& table = View().Table();
    const auto from = table.Find(id);
    const auto to = table.Find(destination_id);
    // Either id may be absent from the view's table; then nothing is moved and only a log line
    // remains.
    if (!from || !to) {
        Log::Debug(">>> MoveCard id " + std::to_string(id) + " // " + std::to_string(destination_id));
        return;
    }
    // Cards are stored under the root of their stack, so a destination card is traded for its
    // root: a card with RootId 7 gives 7, and so does root 7 itself.
    const int root = to->isRoot ? to->Id : to->RootId;
    // This case only shows a hint that returns to the card's present root; no card changes its
    // stack.
    if (move_back_to_parent) {
        View().ShowMoveHint(id, destination_id, from->RootId);
        return;
    }
    // With the flag cleared, the card moves without the cards on it. The flag is set again at
    // once, so the exception holds for a single move.
    if (!View().IsMoveAllChild(id)) {
        View().AddCards(root, id, animation);
        if (animation) View().MoveCardAni(id);
        View().SetMoveAllChild(id, true);
        return;
    }
    // The card and the cards on it, lowest first.
    std::vector<int> run;
    // For a stack listed as root, 5, 9, 12 and id 9, the run is 9, 12. It is gathered in full
    // before the first AddCards, so the loop does not walk a stack that is being changed.
    bool found = false;
    for (const auto& card : table.List(from->RootId)) {
        if (card.Id == id) found = true;
        if (found && !card.isRoot) run.push_back(card.Id);
    }
    // The whole run gets its new root before the first animation starts, and the order from lowest
    // to highest keeps the cards stacked as they were.
    for (int card : run)
        View().AddCards(root, card, animation);
    if (animation)
        for (int card : run)
            View().MoveCardAni(card);
}

void GameSolitaireService::TurnCard(int id, bool isOpen) {
    Log::Debug("翻牌 " + std::to_string(id));
    View().TurnCard(id, isOpen);
}

void GameSolitaireService::FlyAndTurnCard(int id, int destId) { View().FlyAndOpenCard(id, destId); }

void GameSolitaireService::FlyMagicWand(int id, int destId) { View().FlyMagicWand(id, destId); }

void GameSolitaireService::FlyFreshWand() { View().FlyFreshWand(); }

void GameSolitaireService::ShakeCard(int id) { View().ShakeCard(id); }

void GameSolitaireService::BlinkCard(int id) {
    if (View().Table().Find(id)) View().ShowHintInterval(id, HintInterval());
}

void GameSolitaireService::UnblinkAll() { View().UnblinkAll(); }

int GameSolitaireService::ShiftDeck(bool forward) {
    if (!Loaded()) {
        Log::Warning(">>>  ContinueManager ShiftDeck ");
        return 0;
    }
    return View().ShiftDeck(forward);
}

void GameSolitaireService::TurnDeck(bool forward) {
    if (!Loaded()) {
        Log::Warning(">>>  ContinueManager TurnDeck ");
        return;
    }
    if (View().DeckHasChildCard(forward))
        View().TurnDeck(forward);
    else
        Log::Debug(">>> TurnDeck ");
}

void GameSolitaireService::Change2Card(int id1, int id2) {
    View().SwapCardIdentities(id1, id2);
    // The remaining steps need a swap that the model has accepted.
    if (!solitaire->ChangeTwoCards(id1, id2)) return;
    View().ChangeTwoCard(id1, id2);
    // The model's swap carries each card's face along, while each view keeps its own: a face-up
    // waste card traded with a closed one would leave the model with that card closed on the
    // waste and the other open in its column. Each place keeps the face its view shows.
    for (const int id : {id1, id2})
        if (const auto shown = View().Table().Find(id); shown && solitaire->IsCardOpen(id) != shown->isOppened)
            solitaire->TurnCard(id);
}

void GameSolitaireService::GuideCard(int id) { View().GuideCard(id); }

void GameSolitaireService::FlySpeGold(int id) { View().FlySpeGold(id); }

void GameSolitaireService::MoveToNextFoundation(int id, int destId) { View().MoveToNextFoundation(id, destId); }

}  // namespace sol::game
