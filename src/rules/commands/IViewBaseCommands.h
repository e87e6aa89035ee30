#pragma once
/// The view side that commands and the controller act on. The game controller implements it
/// by forwarding to the table view.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/Card.h"

namespace sol::rules {

class IViewBaseCommands {
public:
    virtual ~IViewBaseCommands() = default;
    virtual void Init(int null_card, int deck_stack_holder, const std::array<int, 4>& foundation_stack_holder,
                      const std::array<int, 7>& tableau_stack_holder, const std::vector<Card>& startingCards,
                      const std::vector<std::vector<std::string>>& dealContract) = 0;
    virtual void Restart(const std::vector<int>& list, std::function<void()> callback) = 0;
    /// Attaches the card and the cards on it to the pile of the destination (flying them when
    /// animation is set); with move_back_to_parent only shows the move hint.
    virtual void MoveCard(int id, int destination_id, bool animation, bool move_back_to_parent) = 0;
    virtual void TurnCard(int id, bool isOpen) = 0;
    virtual void FlyAndTurnCard(int id, int destId) = 0;
    virtual void FlyMagicWand(int id, int destId) = 0;
    virtual void FlyFreshWand() = 0;
    virtual void ShakeCard(int id) = 0;
    virtual void BlinkCard(int id) = 0;
    virtual void UnblinkAll() = 0;
    /// Forward deals the top stock card to the waste face up, backward puts the top waste
    /// card back face down; answers the id of the card moved.
    virtual int ShiftDeck(bool forward) = 0;
    /// Forward puts every waste card back on the stock, backward the reverse; only when the
    /// receiving side is empty and the giving side holds cards.
    virtual void TurnDeck(bool forward) = 0;
    virtual void Change2Card(int id1, int id2) = 0;
    virtual void GuideCard(int id) = 0;
    virtual void FlySpeGold(int id) = 0;
    virtual void MoveToNextFoundation(int id, int destId) = 0;
};

}  // namespace sol::rules
