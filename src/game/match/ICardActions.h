#pragma once
/// What the table view reports of the player's actions on the table. The game controller
/// implements it; ids are the rules' card and pile ids.
#include <vector>

namespace sol::game {

class CardItem;

class ICardActions {
public:
    virtual ~ICardActions() = default;
    /// A tap on a face-up card; parent_id is the card or holder under it.
    virtual void OnClickCard(int id, int parent_id) = 0;
    /// The end of a drag: nearest_cards_id are the drop candidates, nearest first; parent_id
    /// is what lay under the card before the drag.
    virtual void OnDropCard(int id, int parent_id, const std::vector<int>& nearest_cards_id, CardItem* cardItem) = 0;
    /// The magic wand's card starts to open on its way to destId.
    virtual void OnClickMagicCard(int id, int destId) = 0;
    /// A tap on the stock while it holds cards.
    virtual void OnClickDeck() = 0;
    /// A tap on the empty stock while the waste holds cards.
    virtual void OnTurnDeck() = 0;
    /// Any tap on the table.
    virtual void OnClickAnywhere() = 0;
};

}  // namespace sol::game
