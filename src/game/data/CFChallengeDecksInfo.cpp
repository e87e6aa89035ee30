/*
 * Reads a row from fixed cell positions and returns false on a parse error.
 */
#include "game/data/CFChallengeDecksInfo.h"

#include "base/Error.h"
#include "game/data/DataRowCells.h"

namespace sol::game {

bool CFChallengeDecksInfo::ParseDataRow(std::string_view dataRowString, const void*) {
    try {
        auto c = cells::Cut(dataRowString);
        mId = cells::ToInt(cells::At(c, 1));
        mValue = cells::At(c, 3);
        // An empty cell means 0, while mValue keeps its cell as text.
        mDiffculty = cells::At(c, 4).empty() ? 0 : cells::ToInt(cells::At(c, 4));
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

}  // namespace sol::game
