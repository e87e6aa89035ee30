#pragma once
/// The cell rules shared by the text rows of the game's tables: cells cut at tabs, double
/// quotes trimmed from both ends, lists cut at ',' or '|'.
#include <string>
#include <string_view>
#include <vector>

namespace sol::game::cells {

std::vector<std::string> Cut(std::string_view row);
/// Throws ParseError for a text that is not a whole decimal integer.
int ToInt(std::string_view cell);
float ToFloat(std::string_view cell);
std::vector<int> ToIntList(std::string_view cell);
/// Cell i of a cut row, or empty text past the end.
const std::string& At(const std::vector<std::string>& cells, size_t i);

}  // namespace sol::game::cells
