#pragma once
/// A timed activity: its window in the game clock's date format, its special-gold picture, task count and reward ids.
#include <string>
#include <utility>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFActivityInfo : public DataRow<CFActivityInfo> {
public:
    int Type() const { return mType; }
    const std::string& StartTime() const { return mStartTime; }
    const std::string& EndTime() const { return mEndTime; }
    const std::string& TopImage() const { return mTopImage; }
    const std::string& ButtonImage() const { return mButtonImage; }
    const std::string& ActivityIcon() const { return mActivityIcon; }
    const std::string& SpeGoldImage() const { return mSpeGoldImage; }
    int FormId() const { return mFormId; }
    const std::vector<int>& CostPrice() const { return mCostPrice; }
    int MaxTasks() const { return mMaxTasks; }
    int RewardId6() const { return mRewardId6; }
    int RewardId12() const { return mRewardId12; }

    /// Pairs (6, RewardId6) and (12, RewardId12), made after each parse.
    void GeneratePropertyArray();
    int RewardIdCount() const { return static_cast<int>(m_RewardId.size()); }
    /// The reward id under a key (6 or 12); throws KeyError for any other key.
    int GetRewardId(int id) const;
    /// The reward id at an index (0 or 1); throws IndexError outside.
    int GetRewardIdAt(int index) const;

    static constexpr auto Fields() {
        return std::tuple{Field{"Type", &CFActivityInfo::mType},
                          Field{"StartTime", &CFActivityInfo::mStartTime},
                          Field{"EndTime", &CFActivityInfo::mEndTime},
                          Field{"TopImage", &CFActivityInfo::mTopImage},
                          Field{"ButtonImage", &CFActivityInfo::mButtonImage},
                          Field{"ActivityIcon", &CFActivityInfo::mActivityIcon},
                          Field{"SpeGoldImage", &CFActivityInfo::mSpeGoldImage},
                          Field{"FormId", &CFActivityInfo::mFormId},
                          Field{"CostPrice", &CFActivityInfo::mCostPrice},
                          Field{"MaxTasks", &CFActivityInfo::mMaxTasks},
                          Field{"RewardId6", &CFActivityInfo::mRewardId6},
                          Field{"RewardId12", &CFActivityInfo::mRewardId12}};
    }

private:
    int mType = 0;
    std::string mStartTime;
    std::string mEndTime;
    std::string mTopImage;
    std::string mButtonImage;
    std::string mActivityIcon;
    std::string mSpeGoldImage;
    int mFormId = 0;
    std::vector<int> mCostPrice;
    int mMaxTasks = 0;
    int mRewardId6 = 0;
    int mRewardId12 = 0;
    std::vector<std::pair<int, int>> m_RewardId;
};

}  // namespace sol::game
