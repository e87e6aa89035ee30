#pragma once
// Plays a deal to its win the way a player would: a search finds the steps, and each move,
// draw and turn of the stock is made by hands that make it as a player does (the
// controller's player entry points, or pointer gestures), the next one only when the table
// is at rest again. The tour, the play tests and the test of the shipped deals all win their
// deals here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rules/Card.h"

namespace sol::rules {
class TableReader;
}

namespace sol::play {

/// How a solution's steps reach the game.
class SolutionHands {
public:
    virtual ~SolutionHands() = default;
    /// Puts the card (with the cards lying on it; `from` is the one under it) onto `onto`.
    virtual void Move(int card, int from, int onto) = 0;
    /// Taps the stock: a draw, or, with turnOver, the waste turned back into the stock.
    virtual void TapStock(bool turnOver) = 0;
    /// Lets the game run until the table is at rest; empty, or why it did not get there.
    virtual std::string Settle() = 0;
    /// Whether the deal no longer needs the steps: won, or put up by the sweep.
    virtual bool Done() = 0;
};

/// The steps that win the deal in play in the game's mode; empty when the search gave up.
std::vector<rules::ContractCommand> SolveDealInPlay(std::uint64_t searchNodes = 2'000'000);

/// Plays the steps from a table at rest, settling after each; an empty text, or the step
/// that went wrong and why. With checkLanding, each moved card must lie on the pile of the
/// card it was put on, as soon as the move is made.
std::string PlaySteps(const std::vector<rules::ContractCommand>& steps, const rules::TableReader& table,
                      SolutionHands& hands, bool checkLanding = false);

/// The controller's player entry points as hands: the drop of a dragged card, a tap on the
/// stock and the turn of the waste.
class ControllerHands : public SolutionHands {
public:
    explicit ControllerHands(std::function<std::string()> settle, std::function<bool()> done = {});
    void Move(int card, int from, int onto) override;
    void TapStock(bool turnOver) override;
    std::string Settle() override { return mSettle(); }
    bool Done() override;

private:
    std::function<std::string()> mSettle;
    std::function<bool()> mDone;
};

/// Steps the game until the condition holds; false after maxSeconds.
using StepUntil = std::function<bool(const std::function<bool()>& condition, float maxSeconds)>;

/// Plays the deal on the board to the win through the controller, at four times the game's
/// speed; an empty text, or what went wrong.
std::string PlayDealToWin(const StepUntil& until);

}  // namespace sol::play
