#pragma once
// A depth-first search for a win of one deal, with a node budget: it either finds a
// solution or gives up, so "no win found" never proves a deal dead. The search plays the
// game's rules on a compact table of its own; the solutions it returns are move records that
// the game's rules replay (DealCheck).
#include <cstdint>
#include <string>
#include <vector>

#include "rules/Card.h"

namespace deals {

struct Mode {
    bool drawOne = true;
    /// Vegas scoring: the stock is dealt through once and never recycled.
    bool singlePass = false;
    std::string Name() const;
};

struct SearchResult {
    bool won = false;
    std::vector<sol::rules::ContractCommand> steps;  // moves, stock deals and recycles
    std::uint64_t nodes = 0;
};

/// Searches the deal (52 card ids in deal-string order) for a win in the mode.
SearchResult Solve(const std::vector<int>& deal, Mode mode, std::uint64_t nodeBudget);

/// How many of `trials` games a simple player wins: one who cannot see closed cards and
/// plays the first move of the best kind it sees, ties broken at random.
int SimplePlayerWins(const std::vector<int>& deal, bool drawOne, int trials, std::uint64_t seed);

/// Moves a player makes for these steps: card moves, stock taps and recycles.
int MoveCount(const std::vector<sol::rules::ContractCommand>& steps);

/// A uniformly shuffled deal from the seed.
std::vector<int> Shuffle(std::uint64_t seed);

}  // namespace deals
