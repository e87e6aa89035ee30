/*
 * Bundles twelve columns of mixed types into one row value. The member's type picks the reader for
 * its cell, so a change of type here also changes what text and which bytes the column accepts.
 */
#pragma once
/// A reward description.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFReward : public DataRow<CFReward> {
public:
    int RewardType() const { return mRewardType; }
    int RewardId() const { return mRewardId; }
    int LoadType() const { return mLoadType; }
    const std::string& ResModule() const { return mResModule; }
    const std::string& ResPathName() const { return mResPathName; }
    int AwardNum() const { return mAwardNum; }
    float NScale() const { return mNScale; }
    bool ShowNum() const { return mShowNum; }
    int AdTimes() const { return mAdTimes; }
    float AdCdTime() const { return mAdCdTime; }
    const std::string& AdSetingTag() const { return mAdSetingTag; }
    const std::string& AdTag() const { return mAdTag; }

    // Both parsers follow the member pointers in this order and do not look at the name strings.
    // RewardType is read from cell 3, ShowNum from cell 10 and AdTag from cell 14, so a text row
    // needs at least 15 cells.
    static constexpr auto Fields() {
        return std::tuple{Field{"RewardType", &CFReward::mRewardType},   Field{"RewardId", &CFReward::mRewardId},
                          Field{"LoadType", &CFReward::mLoadType},       Field{"ResModule", &CFReward::mResModule},
                          Field{"ResPathName", &CFReward::mResPathName}, Field{"AwardNum", &CFReward::mAwardNum},
                          Field{"NScale", &CFReward::mNScale},           Field{"ShowNum", &CFReward::mShowNum},
                          Field{"AdTimes", &CFReward::mAdTimes},         Field{"AdCdTime", &CFReward::mAdCdTime},
                          Field{"AdSetingTag", &CFReward::mAdSetingTag}, Field{"AdTag", &CFReward::mAdTag}};
    }

private:
    int mRewardType = 0;
    int mRewardId = 0;
    int mLoadType = 0;
    std::string mResModule;
    std::string mResPathName;
    int mAwardNum = 0;
    float mNScale = 0;
    // Text rows spell this True or False in any letter case, and 1 or 0 fails the row; a binary
    // row has one byte, with nonzero as true.
    bool mShowNum = false;
    int mAdTimes = 0;
    float mAdCdTime = 0;
    std::string mAdSetingTag;
    std::string mAdTag;
};

}  // namespace sol::game
