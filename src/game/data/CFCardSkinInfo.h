#pragma once
/// A card-face style: the variants of the numerals, suit symbols, court pictures and classic
/// centre pictures, and the scale of the plain face's suit icon.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFCardSkinInfo : public DataRow<CFCardSkinInfo> {
public:
    int NumSkin() const { return mNumSkin; }
    int MainSkin() const { return mMainSkin; }
    int JQKSkin() const { return mJQKSkin; }
    int IsClassic() const { return mIsClassic; }
    int ContentSkin() const { return mContentSkin; }
    float IconScaleX() const { return mIconScaleX; }
    float IconScaleY() const { return mIconScaleY; }
    int LockType() const { return mLockType; }

    static constexpr auto Fields() {
        return std::tuple{
            Field{"NumSkin", &CFCardSkinInfo::mNumSkin},         Field{"MainSkin", &CFCardSkinInfo::mMainSkin},
            Field{"JQKSkin", &CFCardSkinInfo::mJQKSkin},         Field{"IsClassic", &CFCardSkinInfo::mIsClassic},
            Field{"ContentSkin", &CFCardSkinInfo::mContentSkin}, Field{"IconScaleX", &CFCardSkinInfo::mIconScaleX},
            Field{"IconScaleY", &CFCardSkinInfo::mIconScaleY},   Field{"LockType", &CFCardSkinInfo::mLockType}};
    }

private:
    int mNumSkin = 0;
    int mMainSkin = 0;
    int mJQKSkin = 0;
    int mIsClassic = 0;
    int mContentSkin = 0;
    float mIconScaleX = 0;
    float mIconScaleY = 0;
    int mLockType = 0;
};

}  // namespace sol::game
