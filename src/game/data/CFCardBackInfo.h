#pragma once
/// A card back; the id is what "GameCardBackSkinKey" holds.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFCardBackInfo : public DataRow<CFCardBackInfo> {
public:
    int GradeType() const { return mGradeType; }
    int Image() const { return mImage; }
    int LockType() const { return mLockType; }
    int GoldNum() const { return mGoldNum; }

    static constexpr auto Fields() {
        return std::tuple{Field{"GradeType", &CFCardBackInfo::mGradeType}, Field{"Image", &CFCardBackInfo::mImage},
                          Field{"LockType", &CFCardBackInfo::mLockType}, Field{"GoldNum", &CFCardBackInfo::mGoldNum}};
    }

private:
    int mGradeType = 0;
    int mImage = 0;
    int mLockType = 0;
    int mGoldNum = 0;
};

}  // namespace sol::game
