/*
 * Gathers eight columns, two of them integer lists, which the row base fills in list order and
 * compares member by member.
 */
#pragma once
/// A shop item, in the order of the shop's slots: how it is paid and what it grants.
#include <string>
#include <vector>

#include "game/data/DataRow.h"

namespace sol::game {

class CFShopInfo : public DataRow<CFShopInfo> {
public:
    int PuyType() const { return mPuyType; }
    const std::string& AdTag() const { return mAdTag; }
    int PayId() const { return mPayId; }
    const std::string& ShowText() const { return mShowText; }
    const std::vector<int>& AwardType() const { return mAwardType; }
    const std::vector<int>& AwardNums() const { return mAwardNums; }
    const std::string& TagString() const { return mTagString; }
    float CdTime() const { return mCdTime; }

    // PuyType is read from cell 3 and CdTime from cell 10, so a text row needs at least 11 cells.
    // A new column belongs at the place it has in the file.
    static constexpr auto Fields() {
        return std::tuple{Field{"PuyType", &CFShopInfo::mPuyType},     Field{"AdTag", &CFShopInfo::mAdTag},
                          Field{"PayId", &CFShopInfo::mPayId},         Field{"ShowText", &CFShopInfo::mShowText},
                          Field{"AwardType", &CFShopInfo::mAwardType}, Field{"AwardNums", &CFShopInfo::mAwardNums},
                          Field{"TagString", &CFShopInfo::mTagString}, Field{"CdTime", &CFShopInfo::mCdTime}};
    }

private:
    int mPuyType = 0;
    std::string mAdTag;
    int mPayId = 0;
    std::string mShowText;
    std::vector<int> mAwardType;
    // Parsed on its own, with no check that it has as many entries as mAwardType.
    std::vector<int> mAwardNums;
    std::string mTagString;
    float mCdTime = 0;
};

}  // namespace sol::game
