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

}  // namespace deals
