#pragma once
/// The columns of a look the player can pick, a card back or a table background: its grade,
/// its picture, how it unlocks and its price in gold. Both tables have exactly these columns.
#include <tuple>

#include "base/Record.h"
#include "framework/data/QXModelBase.h"

namespace sol::game {

class PickerRow : public QXModelBase {
public:
    int GradeType() const { return mGradeType; }
    int Image() const { return mImage; }
    int LockType() const { return mLockType; }
    int GoldNum() const { return mGoldNum; }

    static constexpr auto Fields() {
        return std::tuple{Field{"GradeType", &PickerRow::mGradeType}, Field{"Image", &PickerRow::mImage},
                          Field{"LockType", &PickerRow::mLockType}, Field{"GoldNum", &PickerRow::mGoldNum}};
    }

protected:
    int mGradeType = 0;
    int mImage = 0;
    int mLockType = 0;
    int mGoldNum = 0;
};

}  // namespace sol::game
