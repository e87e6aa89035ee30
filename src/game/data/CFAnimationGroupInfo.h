/*
 * Holds one table row in private members with read-only getters. DataRow receives this class as
 * its template argument, which gives it access to the static Fields list.
 */
#pragma once
/// A card-dance choreography: the tracks played together, with cards and cycle seconds per track.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFAnimationGroupInfo : public DataRow<CFAnimationGroupInfo> {
public:
    const std::vector<int>& Value() const { return mValue; }
    int UnLock() const { return mUnLock; }
    const std::vector<int>& Num() const { return mNum; }
    const std::vector<float>& Time() const { return mTime; }
    float Repeat() const { return mRepeat; }

    // Each entry pairs a column name with its member, so a new column needs an entry here too.
    static constexpr auto Fields() {
        return std::tuple{Field{"Value", &CFAnimationGroupInfo::mValue},
                          Field{"UnLock", &CFAnimationGroupInfo::mUnLock}, Field{"Num", &CFAnimationGroupInfo::mNum},
                          Field{"Time", &CFAnimationGroupInfo::mTime}, Field{"Repeat", &CFAnimationGroupInfo::mRepeat}};
    }

private:
    // Nothing in this class makes the lengths of Value, Num and Time agree.
    std::vector<int> mValue;
    int mUnLock = 0;
    std::vector<int> mNum;
    std::vector<float> mTime;
    float mRepeat = 0;
};

}  // namespace sol::game
