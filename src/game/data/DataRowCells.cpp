#include "game/data/DataRowCells.h"

#include <charconv>
#include <string>

#include "base/Error.h"
#include "base/Text.h"

namespace sol::game {
namespace cells {

std::vector<std::string> Cut(std::string_view row) {
    auto parts = Utf8::Split(row, '\t');
    for (auto& cell : parts) {
        size_t begin = 0, end = cell.size();
        while (begin < end && cell[begin] == '"')
            ++begin;
        while (end > begin && cell[end - 1] == '"')
            --end;
        cell = cell.substr(begin, end - begin);
    }
    return parts;
}

int ToInt(std::string_view cell) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (ec != std::errc() || ptr != cell.data() + cell.size() || cell.empty())
        throw ParseError("not an integer: '" + std::string(cell) + "'");
    return value;
}

float ToFloat(std::string_view cell) {
    try {
        size_t used = 0;
        float v = std::stof(std::string(cell), &used);
        if (used != cell.size()) throw ParseError("");
        return v;
    } catch (const std::exception&) {
        throw ParseError("not a number: '" + std::string(cell) + "'");
    }
}

std::vector<int> ToIntList(std::string_view cell) {
    std::vector<int> out;
    std::string piece;
    for (char c : std::string(cell) + ",") {
        if (c == ',' || c == '|') {
            if (!piece.empty()) out.push_back(ToInt(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    return out;
}

}  // namespace cells

namespace cells {
const std::string& At(const std::vector<std::string>& c, size_t i) {
    static const std::string empty;
    return i < c.size() ? c[i] : empty;
}
}  // namespace cells

}  // namespace sol::game
