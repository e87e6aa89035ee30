#pragma once
/// The player's saved records: the wallet and counters, the drawn gifts and the pack download
/// cache, each written whole as JSON text into the settings store.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Record.h"
#include "game/shell/Constant.h"

namespace sol::game {

/// The player record; members are written by name in this order.
struct PlayerData {
    int MagicWandCount = Constant::SkillNum::MagicWandCount;
    int RefreshWandCount = Constant::SkillNum::RefreshWandCount;
    int Exp = 0;
    std::int64_t DealTime = 0;  // Unix milliseconds of the last won deal
    int RouletteUseNum = 0;
    int TimeRouletteUseNum = 0;
    std::string LastTimeRoulette;    // year|month|day|hour|minute|second, unpadded
    std::int64_t LoginTime = 0;      // Unix milliseconds of this start
    std::int64_t LastLoginTime = 0;  // Unix milliseconds of the previous start, 0 for none
    int LoginTimes = 1;
    int Difficult = 1;
    int TotalGamePlay = 0;
    int Gold = 0;
    int BoxStar = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"MagicWandCount", &PlayerData::MagicWandCount},
                          Field{"RefreshWandCount", &PlayerData::RefreshWandCount},
                          Field{"Exp", &PlayerData::Exp},
                          Field{"DealTime", &PlayerData::DealTime},
                          Field{"RouletteUseNum", &PlayerData::RouletteUseNum},
                          Field{"TimeRouletteUseNum", &PlayerData::TimeRouletteUseNum},
                          Field{"LastTimeRoulette", &PlayerData::LastTimeRoulette},
                          Field{"LoginTime", &PlayerData::LoginTime},
                          Field{"LastLoginTime", &PlayerData::LastLoginTime},
                          Field{"LoginTimes", &PlayerData::LoginTimes},
                          Field{"Difficult", &PlayerData::Difficult},
                          Field{"TotalGamePlay", &PlayerData::TotalGamePlay},
                          Field{"Gold", &PlayerData::Gold},
                          Field{"BoxStar", &PlayerData::BoxStar}};
    }
};

/// One drawn gift: its gift row id and whether its theme game has been won.
struct GiftDrawData {
    int Id = 0;
    bool isPlayed = false;
    static constexpr auto Fields() {
        return std::tuple{Field{"Id", &GiftDrawData::Id}, Field{"isPlayed", &GiftDrawData::isPlayed}};
    }
};

/// The drawn gifts in draw order; an id is listed at most once.
struct DrawGiftCacheData {
    std::vector<GiftDrawData> GiftList;
    static constexpr auto Fields() { return std::tuple{Field{"GiftList", &DrawGiftCacheData::GiftList}}; }
};

/// What is known of one resource group's download. States: 1 asked for by the player,
/// 2 downloading, 3 done, 4 failed.
struct DownLoadCacheData {
    std::string resGroup;
    int roldId = 0;  // the role or gift id the group was fetched for
    int state = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"resGroup", &DownLoadCacheData::resGroup}, Field{"roldId", &DownLoadCacheData::roldId},
                          Field{"state", &DownLoadCacheData::state}};
    }
};

struct DownLoadCacheDataPic {
    std::vector<DownLoadCacheData> DownDataList;
    static constexpr auto Fields() { return std::tuple{Field{"DownDataList", &DownLoadCacheDataPic::DownDataList}}; }
};

}  // namespace sol::game
