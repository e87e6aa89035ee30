#pragma once
/// The typed records of the remote configuration: advertisement switches, interstitial
/// frequency, rating gate, the gift feature, timed-activity windows and remotely supplied deals.
/// Each is read by field name; a member the text lacks keeps its default.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/Record.h"

namespace sol::game {

/// "ad_opts": each kind shows only when its switch is exactly 1.
struct AdOptsData {
    int banner_on = 0;
    int full_on = 0;
    int rewardedvideo_on = 0;
    // Carried for the platform side; the policy does not read them.
    int retry_times = 0;
    int retry_interval = 0;
    int mediation = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"banner_on", &AdOptsData::banner_on},
                          Field{"full_on", &AdOptsData::full_on},
                          Field{"rewardedvideo_on", &AdOptsData::rewardedvideo_on},
                          Field{"retry_times", &AdOptsData::retry_times},
                          Field{"retry_interval", &AdOptsData::retry_interval},
                          Field{"mediation", &AdOptsData::mediation}};
    }
};

/// "full_opts_extra": the interstitial frequency; `full_mode` 1 counts won games, else seconds.
struct FullOptsData {
    int times = 0;
    int full_mode = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"times", &FullOptsData::times}, Field{"full_mode", &FullOptsData::full_mode}};
    }
};

/// "app_opts": the win count of the rating prompt, and whether banners and interstitials wait
/// for it (`ad_after_rate` 1).
struct AppOptsData {
    int rate_pop = 0;
    int ad_after_rate = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"rate_pop", &AppOptsData::rate_pop},
                          Field{"ad_after_rate", &AppOptsData::ad_after_rate}};
    }
};

/// "GiftInfo": the gift feature. `Lock_Level` is a comma-separated list of role ids.
struct GiftActivityInfo {
    int Sell_Level = 0;
    std::string Lock_Level;
    int Close = 0;
    int Stop = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"Sell_Level", &GiftActivityInfo::Sell_Level},
                          Field{"Lock_Level", &GiftActivityInfo::Lock_Level}, Field{"Close", &GiftActivityInfo::Close},
                          Field{"Stop", &GiftActivityInfo::Stop}};
    }
    /// The record in force when no configuration carries one, so that its readers always
    /// find a gift record.
    static GiftActivityInfo Default() { return GiftActivityInfo{99, "5,6,7,8", 0, 0}; }
};

/// One timed-activity window; the times are date-time texts of the game clock.
struct ActivityData {
    int id = 0;
    std::string startTime;
    std::string endTime;
    static constexpr auto Fields() {
        return std::tuple{Field{"id", &ActivityData::id}, Field{"startTime", &ActivityData::startTime},
                          Field{"endTime", &ActivityData::endTime}};
    }
};

/// "ActivityData".
struct ActivityListData {
    std::optional<std::vector<ActivityData>> activity;
    static constexpr auto Fields() { return std::tuple{Field{"activity", &ActivityListData::activity}}; }
};

/// A remotely supplied deal: deck id, deal text in the deck-table format, analytics group.
struct DeckData {
    int id = 0;
    std::string value;
    int group = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"id", &DeckData::id}, Field{"value", &DeckData::value},
                          Field{"group", &DeckData::group}};
    }
};

}  // namespace sol::game
