#pragma once
// Replays move records through the game's own rules (the rules library), so that a
// solution found by the search proves the deal winnable in the game itself.
#include <string>
#include <vector>

#include "DealSearch.h"

namespace deals {

/// "" when every step is legal in the mode and the play ends with the deal won; otherwise
/// what went wrong and at which step.
std::string Replay(const std::vector<int>& deal, const std::vector<sol::rules::ContractCommand>& steps, Mode mode);

/// A solution as a player reads it, one step a line: "move CARD ONTO" (a card or pile id),
/// "draw" (one tap on the stock) and "recycle" (a tap on the empty stock).
std::string SolutionText(const std::vector<sol::rules::ContractCommand>& steps);
/// Reads SolutionText back; the draw steps take the mode's number of cards. Throws
/// sol::ParseError on a line it does not know.
std::vector<sol::rules::ContractCommand> ParseSolution(const std::string& text, bool drawOne);

}  // namespace deals
