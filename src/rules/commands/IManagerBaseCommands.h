#pragma once
/// The model side that commands act on. The game controller implements it by forwarding to
/// the rules facade of the running deal.

namespace sol::rules {

class IManagerBaseCommands {
public:
    virtual ~IManagerBaseCommands() = default;
    /// The card, with every card lying on it, goes onto the card or pile idTo.
    virtual void Move(int idFrom, int idTo) = 0;
    /// Toggles the face of the card.
    virtual void TurnCard(int id) = 0;
    /// Deals the next stock card to the waste.
    virtual void ShiftDeck() = 0;
    /// Takes the last dealt card back from the waste to the stock.
    virtual void UndoShiftDeck() = 0;
    /// Every stock and waste card takes this face: false recycles the waste, true takes a
    /// recycle back.
    virtual void ReverseDeck(bool isOpenCard) = 0;
    /// Adds points (which may be negative) to the score of the running deal.
    virtual void Score(int score) = 0;
    virtual void SetThronCardMove(int id, bool isMoved) = 0;
    virtual void SetCommunityCardMove(int id, bool isMoved) = 0;
    /// Moves the whole pile of foundation id onto the empty foundation destId.
    virtual void FoundationMove(int id, int destId) = 0;
};

}  // namespace sol::rules
