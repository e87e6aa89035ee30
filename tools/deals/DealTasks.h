#pragma once
// The level tasks of a chapter or theme deal: the first rows ask only for the game to be
// completed, later rows bring in limits and the other goals one kind at a time. Every row
// has a goal that is not met as dealt, and at most one goal kind that shows chips.
#include <cstdint>
#include <string>
#include <vector>

namespace deals {

enum TaskKind {
    LimitStep = 1,
    LimitSecond = 2,
    OpenCard = 3,
    CollectCard = 4,
    CollectCardNum = 5,
    RemoveColumn = 6,
    CompleteGame = 7
};

struct Tasks {
    std::vector<int> kinds;
    std::string value;  // one field per kind, joined by '|'
};

/// Rows before this index complete the game and nothing else.
inline constexpr int kCompleteOnlyRows = 30;
/// A limit is at least this many times the moves of a known solution.
inline constexpr double kStepRoom = 2.0;
/// And at least this many times the longest known solution of a daily challenge, which
/// inherits the tasks of the last deal played.
inline constexpr double kChallengeStepRoom = 1.5;
inline constexpr int kMinSeconds = 900;

/// The tasks of the row at this position of its pool. knownMoves: the moves of the longest
/// known solution of the deal; challengeMoves: the longest of any daily challenge.
Tasks TasksFor(int index, const std::vector<int>& deal, int knownMoves, int challengeMoves, std::uint64_t seed);

/// "" when the tasks are well formed, have a goal unmet as dealt, at most one chip kind and
/// limits with room over the known solutions; otherwise what is wrong.
std::string CheckTasks(const std::vector<int>& kinds, const std::string& value, const std::vector<int>& deal,
                       int knownMoves, int challengeMoves);

}  // namespace deals
