#pragma once
// A settings store in a private folder, a wall clock the test moves, the event queue, and
// role and gift rows held by the fixture for the profile to look up.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/profile/PlayerManager.h"
#include "services/event/EventComponent.h"
#include "services/setting/SettingComponent.h"

namespace sol::game::test {

/// A wall clock fixed at a UTC instant, with a device zone offset in hours.
class FixedClock : public WallClock {
public:
    std::int64_t utcTicks = 0;
    int offsetHours = 0;
    std::int64_t UtcNowTicks() const override { return utcTicks; }
    std::int64_t LocalOffsetTicks(std::int64_t) const override { return TimeSpan::FromHours(offsetHours).Ticks(); }
};

class Profile {
public:
    /// The clock starts at the given UTC time; the device zone is offsetHours from UTC.
    explicit Profile(DateTime utcNow = DateTime(2025, 3, 5, 10, 0, 0), int offsetHours = 0);
    ~Profile();

    SettingComponent& Settings() { return *mSettings; }
    void SetNow(DateTime utc) { mClock->utcTicks = utc.Ticks(); }
    PlayerManager& Player() { return PlayerManager::Instance(); }

    std::map<int, RoleContent> roles;
    std::vector<GiftContent> gifts;
    std::optional<GiftOfferSettings> giftSettings = GiftOfferSettings{1, "5,8,12,16"};
    std::set<std::string> localAssets;
    EventComponent events;

private:
    std::filesystem::path mDir;
    std::unique_ptr<SettingComponent> mSettings;
    std::shared_ptr<FixedClock> mClock;
};

/// The rows of a shipped table file, cut at tabs; note and comment lines are skipped.
std::vector<std::vector<std::string>> ReadTableRows(const std::string& fileName);

}  // namespace sol::game::test
