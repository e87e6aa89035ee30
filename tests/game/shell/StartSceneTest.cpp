// The shipped start-scene configuration: a start with no server, and the entries the rest of
// the game reads from it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/Text.h"
#include "framework/data/QXModelBase.h"

namespace {

nlohmann::json StartScene() {
    std::ifstream in(std::string(SOLITAIRE_CONTENT_SOURCE) + "/startscene/StartScene.json");
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

}  // namespace

TEST(StartScene, ShipsWithEveryAddressEmpty) {
    auto scene = StartScene();
    for (auto& [key, value] : scene["netConfigs"].items())
        EXPECT_EQ(value, "") << key;
    int addresses = 0;
    for (auto& [key, value] : scene["BuiltinData"]["BuildInfo"].items()) {
        if (key.find("Url") == std::string::npos) continue;
        ++addresses;
        EXPECT_EQ(value, "") << key;
    }
    EXPECT_EQ(addresses, 6);
    // The built-in record reads through the game's own reader.
    auto build = sol::BuildInfo::Read(scene["BuiltinData"]["BuildInfo"].dump());
    EXPECT_EQ(build.mGameVersion, "1.0.0");
    EXPECT_TRUE(build.mCheckVersionUrl.empty());
}

TEST(StartScene, CarriesTheResourceFolderVersionAndRemoteDefaults) {
    auto scene = StartScene();
    EXPECT_EQ(scene["Custom"]["CustomQXResources"], "QXResources");
    EXPECT_EQ(sol::Utf8::Split(scene["VersionName"].get<std::string>(), '.').size(), 3u);
    EXPECT_EQ(scene["LoadType"], "OnlyTextInEditor");  // binary tables on a device
    EXPECT_EQ(scene["Custom"]["RemoteConfig"]["GiftInfo"],
              nlohmann::json::parse(R"({"Sell_Level":99,"Lock_Level":"5,6,7,8","Close":0,"Stop":0})"));
    EXPECT_EQ(scene["Custom"]["RemoteConfig"]["ad_opts"]["rewardedvideo_on"], 1);
    EXPECT_EQ(scene["Custom"]["RemoteConfig"]["app_opts"]["rate_pop"], 3);
    EXPECT_EQ(scene["Procedure"]["Entrance"], "ProcedureLaunch");
    EXPECT_EQ(scene["Procedure"]["Available"].size(), 7u);
}
