#pragma once
/// The task string of a deck row read into the task lists of a deal. Each condition id of
/// the row reads the field of the value text at its own position (fields cut at "|").
#include <map>
#include <string>
#include <vector>

namespace sol::game {

struct TaskLists {
    std::vector<int> need;  // condition ids in row order, duplicates kept
    int limitStep = 0;
    int limitSec = 0;
    std::vector<int> open, collect, removeColumns;
    std::map<int, int> collectNum;  // rank to count
};

/// Throws ParseError for an id outside 1 to 7, a field that is missing or holds no number
/// where one is needed, a bad rank or a rank listed twice.
TaskLists ParseTaskString(const std::vector<int>& ids, const std::string& value);

}  // namespace sol::game
