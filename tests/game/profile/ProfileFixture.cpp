/*
 * Points the process-wide settings, event, clock and player-content hooks at objects owned by one
 * Profile, and detaches them when it is destroyed. Content lookups go through lambdas that read
 * the fixture's public containers at call time, so a test may fill in roles, gifts or assets after
 * construction. A separate helper reads tab-separated tables from disk.
 */
#include "ProfileFixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "base/Text.h"
#include "framework/core/GameEntryBase.h"
#include "services/setting/SettingHelper.h"

namespace sol::game::test {

Profile::Profile(DateTime utcNow, int offsetHours) : mClock(std::make_shared<FixedClock>()) {
    mClock->utcTicks = utcNow.Ticks();
    mClock->offsetHours = offsetHours;
    WallClock::Install(mClock);
    // The process id keeps test programs running side by side out of each other's settings file.
    mDir = std::filesystem::temp_directory_path() / ("profile_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(mDir);
    mSettings =
        std::make_unique<SettingComponent>(std::make_unique<DefaultSettingHelper>((mDir / "AppSettings.dat").string()));
    GameEntryBase::Setting = mSettings.get();
    GameEntryBase::Event = &events;
    PlayerContentSource source;
    source.FindRole = [this](int id) -> const RoleContent* {
        auto it = roles.find(id);
        return it == roles.end() ? nullptr : &it->second;
    };
    // The result points into the gifts vector, so it holds only until that vector grows or is
    // changed.
    source.FindGift = [this](int id) -> const GiftContent* {
        for (const auto& gift : gifts)
            if (gift.Id == id) return &gift;
        return nullptr;
    };
    source.AllGifts = [this] {
        std::vector<const GiftContent*> all;
        for (const auto& gift : gifts)
            all.push_back(&gift);
        return all;
    };
    source.GiftSettings = [this] { return giftSettings; };
    source.HasLocalAsset = [this](const std::string& path) { return localAssets.count(path) > 0; };
    PlayerManager::SetContentSource(std::move(source));
}

Profile::~Profile() {
    // The lambdas capture this, so they are replaced before the containers they read are
    // destroyed.
    PlayerManager::SetContentSource({});
    GameEntryBase::Setting = nullptr;
    GameEntryBase::Event = nullptr;
    WallClock::Install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(mDir, ignored);
}

std::vector<std::vector<std::string>> ReadTableRows(const std::string& fileName) {
    // A file that cannot be opened yields no rows and no error, so callers should check that the
    // result is not empty.
    std::ifstream in(std::string(SOLITAIRE_TABLES) + "/" + fileName);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(Utf8::Split(line, '\t'));
    }
    return rows;
}

}  // namespace sol::game::test
