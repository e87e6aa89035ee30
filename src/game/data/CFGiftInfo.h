/*
 * Keeps four integer and three text columns of a row; the row base reads and compares them through
 * the column list, and the getters only hand them out.
 */
#pragma once
/// A gift of the lottery and the gift albums: kind, audience, sell level, theme and its pictures.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFGiftInfo : public DataRow<CFGiftInfo> {
public:
    int GiftType() const { return mGiftType; }
    int ABType() const { return mABType; }
    int SellLevel() const { return mSellLevel; }
    int Theme() const { return mTheme; }
    const std::string& PhotoPath() const { return mPhotoPath; }
    const std::string& BgPath() const { return mBgPath; }
    const std::string& ResGroup() const { return mResGroup; }

    // SellLevel, third in the list, is read from cell 5 and ResGroup, the last, from cell 9, so a
    // text row with fewer than 10 cells is refused before any member is written.
    static constexpr auto Fields() {
        return std::tuple{Field{"GiftType", &CFGiftInfo::mGiftType},   Field{"ABType", &CFGiftInfo::mABType},
                          Field{"SellLevel", &CFGiftInfo::mSellLevel}, Field{"Theme", &CFGiftInfo::mTheme},
                          Field{"PhotoPath", &CFGiftInfo::mPhotoPath}, Field{"BgPath", &CFGiftInfo::mBgPath},
                          Field{"ResGroup", &CFGiftInfo::mResGroup}};
    }

private:
    int mGiftType = 0;
    int mABType = 0;
    int mSellLevel = 0;
    int mTheme = 0;
    std::string mPhotoPath;
    std::string mBgPath;
    std::string mResGroup;
};

}  // namespace sol::game
