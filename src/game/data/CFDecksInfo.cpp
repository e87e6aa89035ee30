/*
 * Fills a deal row from text by fixed cell numbers; a missing or empty id or type cell fails the
 * integer parse and makes the result false.
 */
#include "game/data/CFDecksInfo.h"

#include "base/Error.h"
#include "game/data/DataRowCells.h"

namespace sol::game {

bool CFDecksInfo::ParseDataRow(std::string_view dataRowString, const void*) {
    try {
        auto c = cells::Cut(dataRowString);
        mId = cells::ToInt(cells::At(c, 1));
        mValue = cells::At(c, 2);
        mType = cells::ToInt(cells::At(c, 3));
        mConditionType = cells::ToIntList(cells::At(c, 4));
        mConditionValue = cells::At(c, 5);
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

}  // namespace sol::game
