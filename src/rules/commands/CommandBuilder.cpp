/*
 * Assembles trees and leaves running them to the caller: for a move it asks the model where the
 * card lies and what it uncovers, draws pooled commands, and nests them in pairs with the model
 * half in front of the view half. Points join as a further pair only when the card lacks the mark
 * for that kind of destination. The deck, foundation, skill and exchange trees have fixed shapes
 * and ask the model nothing.
 */
#include "rules/commands/CommandBuilder.h"

#include "rules/commands/GamePoolManager.h"

namespace sol::rules {

// The first match wins. Other fits none of the scoring cases, so a move from there is worth 0.
CommandBuilder::Source CommandBuilder::SourceOf(int id) const {
    if (solitaire->IsIdInTableu(id)) return Source::Tableau;
    if (solitaire->IsIdInAFoundation(id)) return Source::Foundation;
    if (solitaire->IsIdInDeck(id)) return Source::Stock;
    return Source::Other;
}

ICommand* CommandBuilder::CreateMoveCardAndTryOpenParentCommand(int id_who, int id_where, int id_view_parent,
                                                                bool isOpen, bool anim) {
    GamePoolManager& pool = GamePoolManager::Instance();
    // Read while the model still has the card in its old place; after the move the answer would be
    // the new parent.
    const int parent_id = solitaire->GetParentID(id_who);
    ICommand* model = pool.GetMoveCardSolitCommand(manager, id_who, id_where, parent_id);
    ICommand* view = pool.GetMoveCardCommand(viewer, id_who, id_where, id_view_parent, anim);
    const int opened = solitaire->ShouldOpenDownCard(id_who);
    // The model's turn is a toggle, so it is added only where the uncovered card lies face down
    // in the model, and the view's turn only where it lies face down in the view: after a wand
    // the two faces can differ, and either way both sides end face up and undo restores both.
    if (opened != NULL_CARD) {
        if (!solitaire->IsCardOpen(opened))
            model = pool.GetCommandsPair(model, pool.GetTurnCardSolitCommand(manager, opened));
        if (!isOpen) view = pool.GetCommandsPair(view, pool.GetTurnCardCommand(viewer, id_view_parent, isOpen));
    }
    ICommand* move = pool.GetCommandsPair(model, view);

    ICommand* score = nullptr;
    const Source source = SourceOf(id_view_parent);
    // The mark makes each kind of destination count once. An unmarked card, not a king, going
    // column to foundation, back, and up again earns 15, then -10, then nothing, leaving 5.
    if (solitaire->IsIdInAFoundation(id_where) && !solitaire->GetThronCardMove(id_who)) {
        // Stays 0 for a card coming from another foundation, yet the pair below is still built and
        // sets the mark.
        int points = 0;
        if (source == Source::Tableau)
            points = solitaire->IsKing(id_who) ? kKingTableauToFoundation : kTableauToFoundation;
        if (source == Source::Stock) points = kStockToFoundation;
        score =
            pool.GetCommandsPair(pool.GetScoringCommand(manager, points), pool.GetSetThronCradCommand(manager, id_who));
        viewer->FlySpeGold(id_who);
    } else if (solitaire->IsIdInTableu(id_where) && !solitaire->GetCommunityCardMove(id_who)) {
        int points = 0;
        if (source == Source::Foundation) points = kFoundationToTableau;
        // An ace earns 0 here but is marked all the same, so taking it back from a foundation
        // later no longer costs 10.
        if (source == Source::Tableau) points = solitaire->IsAce(id_who) ? 0 : kToTableau;
        if (source == Source::Stock) points = kToTableau;
        score = pool.GetCommandsPair(pool.GetScoringCommand(manager, points),
                                     pool.GetSetCommunityCardCommand(manager, id_who));
    }
    return score ? pool.GetCommandsPair(move, score) : move;
}

ICommand* CommandBuilder::CreateShiftDeckCommand() {
    GamePoolManager& pool = GamePoolManager::Instance();
    return pool.GetCommandsPair(pool.GetShiftDeckSolitCommand(manager), pool.GetShiftDeckCommand(viewer, true));
}

ICommand* CommandBuilder::CreateShiftDeckCommand(int times) {
    GamePoolManager& pool = GamePoolManager::Instance();
    if (times == 2) return pool.GetCommandsPair(CreateShiftDeckCommand(), CreateShiftDeckCommand());
    // Six leaf commands result, a model and a view shift for each deal, nested as 1 + (1 + 1).
    if (times == 3) {
        ICommand* first = CreateShiftDeckCommand();
        return pool.GetCommandsPair(first, pool.GetCommandsPair(CreateShiftDeckCommand(), CreateShiftDeckCommand()));
    }
    return CreateShiftDeckCommand();
}

ICommand* CommandBuilder::CreateTurnDeckCommand() {
    GamePoolManager& pool = GamePoolManager::Instance();
    return pool.GetCommandsPair(pool.GetTurnDeckSolitCommand(manager), pool.GetTurnDeckCommand(viewer, true));
}

ICommand* CommandBuilder::CreateTurnDeckScoreCommand() {
    GamePoolManager& pool = GamePoolManager::Instance();
    // Built apart from the turn, so the caller decides whether a recycle costs points; the second
    // half of the pair stays null.
    return pool.GetCommandsPair(pool.GetScoringCommand(manager, kRecycle), nullptr);
}

ICommand* CommandBuilder::CreateFoundtionMoveCommand(int id, int destId) {
    GamePoolManager& pool = GamePoolManager::Instance();
    return pool.GetCommandsPair(pool.GetFoundtionMoveSolitCommand(manager, id, destId),
                                pool.GetFoundtionMoveCommand(viewer, id, destId));
}

ICommand* CommandBuilder::CreateSkillCommand() {
    GamePoolManager& pool = GamePoolManager::Instance();
    return pool.GetCommandsPair(pool.GetSkillCommand(manager), nullptr);
}

ICommand* CommandBuilder::CreateChange2CardsCommand(int id_who, int id_where) {
    GamePoolManager& pool = GamePoolManager::Instance();
    return pool.GetCommandsPair(pool.GetChange2CardsCommand(viewer, id_who, id_where), nullptr);
}

}  // namespace sol::rules
