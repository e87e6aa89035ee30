#pragma once
// Plays the deal on the table to its win the way a player would: a search finds the moves,
// and each drop, stock tap and stock turn goes through the controller's player entry points,
// the next one only when the table is at rest again.
#include <functional>
#include <string>

namespace sol::play {

/// Steps the game until the condition holds; false after maxSeconds.
using StepUntil = std::function<bool(const std::function<bool()>& condition, float maxSeconds)>;

/// Plays the current deal to the win; an empty text, or what went wrong.
std::string PlayDealToWin(const StepUntil& until);

}  // namespace sol::play
