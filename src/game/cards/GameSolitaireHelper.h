#pragma once
/// The table view as the game controller drives it: dealing and clearing the table, playing
/// card moves, turns, shakes, hints, wands and the automatic sweeps, and answering what lies
/// where. The card table registers its implementation with the controller when it is made.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/TableReader.h"

namespace sol::game {

class GameSolitaireHelper {
public:
    virtual ~GameSolitaireHelper() = default;

    /// The card views as the rules read them. A card in the middle of a flip reads with the
    /// face it is turning to.
    virtual const rules::TableReader& Table() const = 0;

    // The deal.
    virtual void Init(int null_card, int deck_stack_holder, const std::array<int, 4>& foundation_stack_holder,
                      const std::array<int, 7>& tableau_stack_holder, const std::vector<rules::Card>& startingCards,
                      const std::vector<std::vector<std::string>>& dealContract) = 0;
    /// Gathers the cards and deals them again in this order, then runs onDealt.
    virtual void Reset(const std::vector<int>& cardIds, std::function<void()> onDealt) = 0;
    /// Takes every card view off the table (back to the pool with release).
    virtual void RemoveCards(bool release) = 0;
    /// Full opacity on every card view; no card left in the moving list.
    virtual void ReSetCards() = 0;
    /// Empties the blink list, leaves the solution layout and hides the complete button.
    virtual void ResetView() = 0;
    /// The dance's values, the hint finished at once, auto-move off, no hint playing.
    virtual void ResetValue() = 0;
    virtual void HideFoundationEffcts() = 0;

    // Card views.
    /// Puts the card view on top of the pile of the holder rootId, with its links. Without
    /// animation it lies in its slot at once; with it, MoveCardAni flies it there next.
    virtual void AddCards(int rootId, int cardId, bool animation) = 0;
    /// Starts the card view's flight to its slot.
    virtual void MoveCardAni(int cardId) = 0;
    /// Whether the card view carries the cards on it when it moves (false for the magic card).
    virtual bool IsMoveAllChild(int cardId) const = 0;
    virtual void SetMoveAllChild(int cardId, bool moveAll) = 0;
    virtual void TurnCard(int cardId, bool isOpen) = 0;
    /// Starts the card's flip face up on its way to destId; reports the magic move.
    virtual void FlyAndOpenCard(int cardId, int destId) = 0;
    virtual void FlyMagicWand(int cardId, int destId) = 0;
    virtual void FlyFreshWand() = 0;
    virtual void ShakeCard(int cardId) = 0;
    /// Blinks the card every interval seconds.
    virtual void ShowHintInterval(int cardId, float interval) = 0;
    virtual void UnblinkAll() = 0;
    virtual void ShowSalute(int cardId) = 0;
    /// Every card face back at its normal scale.
    virtual void NormalScaleAll() = 0;
    /// Swaps the identities of two card views that keep their places and faces up or down.
    virtual void SwapCardIdentities(int id1, int id2) = 0;
    /// Swaps the two registry entries after the model swapped the cards.
    virtual void ChangeTwoCard(int id1, int id2) = 0;
    virtual void FlySpeGold(int cardId) = 0;
    virtual void MoveToNextFoundation(int id, int destId) = 0;

    // Stock and waste.
    /// Forward: the top stock card to the waste; backward the reverse. Answers the card moved.
    virtual int ShiftDeck(bool forward) = 0;
    virtual void TurnDeck(bool forward) = 0;
    /// Whether the deck may be turned over: forward (the recycle) the stock is empty and the
    /// waste is not, backward (its undo) the stock holds cards and the waste is empty.
    virtual bool DeckHasChildCard(bool forward) const = 0;
    /// Lays the waste fan out again.
    virtual void updateDeckOffsets(bool animate) = 0;
    /// Leaves the solution mode and the new-deal state before a stock tap.
    virtual void ClickDeck() = 0;
    /// Cards left to draw on the stock.
    virtual int GetDeckHideContainerCount() const = 0;
    virtual bool IsInBackThreeDeckOpenContainer(int cardId) const = 0;

    // Hints, guide and the sweeps.
    virtual void ShowMoveHint(int cardId, int towardId, int fromRootId) = 0;
    virtual void QuickFinishHint() = 0;
    virtual void QuickFinishMove() = 0;
    /// Frames a card (or a pile, from its holder) for a few seconds.
    virtual void GuideCard(int cardId) = 0;
    /// The tutorial's pulse on a card view (the stock's holder too) and the guide's finger.
    virtual void GuideTutorialCard(int cardId) = 0;
    virtual void GuideStockDeck() = 0;
    /// Ends any guide frame or finger that shows.
    virtual void EndGuide() = 0;
    /// Taps the card as the player would.
    virtual void clickByCard(int cardId) = 0;
    virtual void AutoCollectCard() = 0;
    virtual void StopAutoCollect() = 0;
    /// Whether the automatic sweep is moving cards.
    virtual bool IsActiveAutoMove() const = 0;
    virtual void AutoComplete() = 0;
    /// One step of the auto-complete sweep; the game screen calls it every frame.
    virtual void AutoMoveCardUpdate() = 0;
    /// Holds auto-collect and the sweep for a moment behind the screen's input mask.
    virtual void GameTaskPauseMask() = 0;
    /// Dances the foundations' cards (the controller's dance group, else one at random); action
    /// runs once the dance has faded out.
    virtual void ShowDance(std::function<void()> action) = 0;
    /// Lets the dance fade out now; onStopped runs a second later.
    virtual void StopDance(std::function<void()> onStopped) = 0;

    // Table checks.
    /// The next empty foundation after this one, cyclically; 0 when none is empty.
    virtual int GetEmepyFoundation(int foundationId) const = 0;
    virtual bool IsTableCardsAllOpened() const = 0;
    virtual bool IsCardsAllOpened() const = 0;
};

}  // namespace sol::game
