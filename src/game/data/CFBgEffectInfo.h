#pragma once
/// A table background offered by the developer panel.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFBgEffectInfo : public DataRow<CFBgEffectInfo> {
public:
    int GradeType() const { return mGradeType; }
    int Image() const { return mImage; }
    int LockType() const { return mLockType; }
    int GoldNum() const { return mGoldNum; }

    static constexpr auto Fields() {
        return std::tuple{Field{"GradeType", &CFBgEffectInfo::mGradeType}, Field{"Image", &CFBgEffectInfo::mImage},
                          Field{"LockType", &CFBgEffectInfo::mLockType}, Field{"GoldNum", &CFBgEffectInfo::mGoldNum}};
    }

private:
    int mGradeType = 0;
    int mImage = 0;
    int mLockType = 0;
    int mGoldNum = 0;
};

}  // namespace sol::game
