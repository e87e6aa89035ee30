/*
 * Parses three kinds of table row from text, with the cell helpers they need. Each ParseDataRow
 * cuts its line at tabs, takes the id from cell 1 and the rest from fixed cells, and turns a
 * ParseError from a helper into false. Members are written as the cells are read, so after false a
 * row may hold part of the new values.
 */
#include <charconv>
#include <string>

#include "base/Error.h"
#include "base/Number.h"
#include "base/Text.h"
#include "game/data/CFCardSkinInfo.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/data/DataRowCells.h"

namespace sol::game {
namespace cells {

std::vector<std::string> Cut(std::string_view row) {
    auto parts = Text::Split(row, '\t');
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

// The entire cell has to be one integer within int's range; blanks around it, a leading '+' and an
// empty cell throw.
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
        // stof stops at the first character it cannot use, so "1.5x" gives used = 3 against a size
        // of 4 and is refused.
        if (used != cell.size()) throw ParseError("");
        return v;
    } catch (const std::exception&) {
        throw ParseError("not a number: '" + std::string(cell) + "'");
    }
}

std::vector<int> ToIntList(std::string_view cell) {
    std::vector<int> out;
    std::string piece;
    // The added comma flushes the last piece. Empty pieces are skipped, so "1,,2|3" gives {1, 2,
    // 3} and an empty cell gives an empty list.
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

namespace {
const std::string& CellAt(const std::vector<std::string>& c, size_t i) {
    static const std::string empty;
    // A short row reads as empty cells: a plain number column then fails, unless its line tests
    // for empty first.
    return i < c.size() ? c[i] : empty;
}
}  // namespace

bool CFDecksInfo::ParseDataRow(std::string_view dataRowString, const void*) {
    try {
        auto c = cells::Cut(dataRowString);
        mId = cells::ToInt(CellAt(c, 1));
        mValue = CellAt(c, 2);
        mType = cells::ToInt(CellAt(c, 3));
        mConditionType = cells::ToIntList(CellAt(c, 4));
        mConditionValue = CellAt(c, 5);
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

bool CFChallengeDecksInfo::ParseDataRow(std::string_view dataRowString, const void*) {
    try {
        auto c = cells::Cut(dataRowString);
        mId = cells::ToInt(CellAt(c, 1));
        mValue = CellAt(c, 3);
        // A missing or empty cell means 0; other text has to be an integer.
        mDiffculty = CellAt(c, 4).empty() ? 0 : cells::ToInt(CellAt(c, 4));
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

bool CFCardSkinInfo::ParseDataRow(std::string_view dataRowString, const void*) {
    try {
        auto c = cells::Cut(dataRowString);
        mId = cells::ToInt(CellAt(c, 1));
        mNumSkin = cells::ToInt(CellAt(c, 3));
        mMainSkin = cells::ToInt(CellAt(c, 4));
        mJQKSkin = cells::ToInt(CellAt(c, 5));
        mIsClassic = cells::ToInt(CellAt(c, 6));
        mContentSkin = cells::ToInt(CellAt(c, 7));
        mIconScaleX = cells::ToFloat(CellAt(c, 8));
        mIconScaleY = cells::ToFloat(CellAt(c, 9));
        // The one optional number here: a row that ends at cell 9 still parses, with 0.
        mLockType = CellAt(c, 10).empty() ? 0 : cells::ToInt(CellAt(c, 10));
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

}  // namespace sol::game
