/*
 * Fills a card skin from text cells picked by fixed position, and reports a parse error as false.
 */
#include "game/data/CFCardSkinInfo.h"

#include "base/Error.h"
#include "game/data/DataRowCells.h"

namespace sol::game {

bool CFCardSkinInfo::ParseDataRow(std::string_view dataRowString, const void*) {
    try {
        auto c = cells::Cut(dataRowString);
        mId = cells::ToInt(cells::At(c, 1));
        mNumSkin = cells::ToInt(cells::At(c, 3));
        mMainSkin = cells::ToInt(cells::At(c, 4));
        mJQKSkin = cells::ToInt(cells::At(c, 5));
        mIsClassic = cells::ToInt(cells::At(c, 6));
        mContentSkin = cells::ToInt(cells::At(c, 7));
        mIconScaleX = cells::ToFloat(cells::At(c, 8));
        mIconScaleY = cells::ToFloat(cells::At(c, 9));
        // An empty lock cell is read as 0 instead of being parsed as a number.
        mLockType = cells::At(c, 10).empty() ? 0 : cells::ToInt(cells::At(c, 10));
        return true;
    } catch (const ParseError&) {
        // Members assigned before the failing cell keep their new values.
        return false;
    }
}

}  // namespace sol::game
