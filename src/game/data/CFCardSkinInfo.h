#pragma once
/// A card-face style: the variants of the numerals, suit symbols, court pictures and classic
/// centre pictures, and the scale of the plain face's suit icon.
#include "services/datatable/DataRowBase.h"

namespace sol::game {

class CFCardSkinInfo : public DataRowBase {
public:
    CFCardSkinInfo() = default;

    int Id() const override { return mId; }
    /// Cells: 1 id, 3 NumSkin, 4 MainSkin, 5 JQKSkin, 6 IsClassic, 7 ContentSkin,
    /// 8 IconScaleX, 9 IconScaleY, 10 LockType.
    bool ParseDataRow(std::string_view dataRowString, const void* userData) override;
    using DataRowBase::ParseDataRow;

    int NumSkin() const { return mNumSkin; }
    int MainSkin() const { return mMainSkin; }
    int JQKSkin() const { return mJQKSkin; }
    int IsClassic() const { return mIsClassic; }
    int ContentSkin() const { return mContentSkin; }
    float IconScaleX() const { return mIconScaleX; }
    float IconScaleY() const { return mIconScaleY; }
    int LockType() const { return mLockType; }

private:
    int mId = 0;
    int mNumSkin = 0, mMainSkin = 0, mJQKSkin = 0, mIsClassic = 0, mContentSkin = 0;
    float mIconScaleX = 1, mIconScaleY = 1;
    int mLockType = 0;
};

}  // namespace sol::game
