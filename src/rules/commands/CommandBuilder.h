#pragma once
/// Turns one player action into one command tree: the model half, the view half, the turn
/// of a card the move uncovers, and the points the move earns with the mark that the card
/// has earned them. Scoring is decided here, when the tree is built, and is undone with the
/// move. Every object comes from the pools; the builder keeps nothing between calls.
#include "rules/Solitaire.h"
#include "rules/commands/ICommand.h"
#include "rules/commands/IManagerBaseCommands.h"
#include "rules/commands/IViewBaseCommands.h"

namespace sol::rules {

class CommandBuilder {
public:
    /// Points of a move, by where the card goes and where it came from.
    static constexpr int kTableauToFoundation = 15;
    static constexpr int kKingTableauToFoundation = 10;
    static constexpr int kStockToFoundation = 10;
    static constexpr int kFoundationToTableau = -10;
    static constexpr int kToTableau = 5;
    static constexpr int kRecycle = -10;

    /// All three must outlive the builder.
    CommandBuilder(Solitaire& solitaire, IManagerBaseCommands* manager, IViewBaseCommands* viewer)
        : solitaire(&solitaire), manager(manager), viewer(viewer) {}

    /// Moves id_who onto id_where. id_view_parent is what the card lies on in the table view
    /// before the move, and isOpen that view's present face.
    ICommand* CreateMoveCardAndTryOpenParentCommand(int id_who, int id_where, int id_view_parent, bool isOpen,
                                                    bool anim);
    ICommand* CreateShiftDeckCommand();
    /// 2 or 3 deals nested in pairs; any other count deals one card.
    ICommand* CreateShiftDeckCommand(int times);
    ICommand* CreateTurnDeckCommand();
    ICommand* CreateTurnDeckScoreCommand();
    ICommand* CreateFoundtionMoveCommand(int id, int destId);
    ICommand* CreateSkillCommand();
    ICommand* CreateChange2CardsCommand(int id_who, int id_where);

private:
    enum class Source { Tableau, Foundation, Stock, Other };
    Source SourceOf(int id_view_parent) const;

    Solitaire* solitaire;
    IManagerBaseCommands* manager;
    IViewBaseCommands* viewer;
};

}  // namespace sol::rules
