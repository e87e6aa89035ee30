/*
 * Carries five numeric columns that the row base fills and compares through the column list.
 */
#pragma once
/// A difficulty step.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFDifficultyInfo : public DataRow<CFDifficultyInfo> {
public:
    int FailScore() const { return mFailScore; }
    int TargetScore() const { return mTargetScore; }
    float Time() const { return mTime; }
    float Move() const { return mMove; }
    float Score() const { return mScore; }

    // Cells 3 to 7 in this order, so a text row needs at least 8 cells. The first two must be
    // whole numbers: 1.5 fails the row there but is accepted in the three float columns.
    static constexpr auto Fields() {
        return std::tuple{Field{"FailScore", &CFDifficultyInfo::mFailScore},
                          Field{"TargetScore", &CFDifficultyInfo::mTargetScore},
                          Field{"Time", &CFDifficultyInfo::mTime}, Field{"Move", &CFDifficultyInfo::mMove},
                          Field{"Score", &CFDifficultyInfo::mScore}};
    }

private:
    int mFailScore = 0;
    int mTargetScore = 0;
    float mTime = 0;
    float mMove = 0;
    float mScore = 0;
};

}  // namespace sol::game
