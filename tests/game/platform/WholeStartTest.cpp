// The platform side in the whole game, started from the start scene as the program starts it:
// the start-up request once the loading layer closes, and the back key.
#include <gtest/gtest.h>

#include <filesystem>

#include "StartFixture.h"
#include "base/File.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/online/UpdateResourceService.h"
#include "framework/platform/DesktopDeviceId.h"
#include "framework/platform/PlatformInterface.h"
#include "game/entry/GameEntry.h"
#include "game/forms/MsgForm.h"
#include "game/platform/GamePlatform.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/UpdateResourceEventArgs.h"
#include "services/event/EventComponent.h"
#include "services/ui/UIComponent.h"
#include "support/Loopback.h"

namespace sol::game::test {
namespace {

TEST(WholeStart, TheGameSendsOnePropertiesRequestOnceTheLoadingCloses) {
    sol::test::LoopbackServer server;
    Start start(Options(R"({"netConfigs":{"CommonUrl":")" + server.Url() + R"("}})"));
    ASSERT_TRUE(start.RunToHome());
    EXPECT_TRUE(server.Requests().empty() || server.Requests().back().Path.find(".action") == std::string::npos)
        << "nothing of the protocol goes out before the loading closes";
    // The home screen closes the loading layer once it is up, and again at each later opening.
    start.Run(1);
    GameEntryBase::Event->Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    // The same host also serves the version check; the protocol's requests are the ".action" ones.
    auto actions = [&] {
        std::vector<sol::test::LoopbackServer::Seen> seen;
        for (auto& request : server.Requests())
            if (request.Path.size() > 7 && request.Path.substr(request.Path.size() - 7) == ".action")
                seen.push_back(request);
        return seen;
    };
    ASSERT_TRUE(start.Until([&] { return !actions().empty(); }, 10));
    start.Run(3);
    auto seen = actions();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Path, "/properties.action");
    const std::string id = File::Read((start.Data() / DesktopDeviceId::FileName).string());
    EXPECT_EQ(sol::test::DecodeIndependently(seen[0].Body),
              R"({"mCommand":"properties","mTimestamp":"1","mChannelId":"default","mData":{},"mDeviceId":")" + id +
                  R"(","mPlayerId":"","mAreaId":"0","mVersion":"1.0.0","mGameId":1})");
}

TEST(WholeStart, ThePropertiesRequestCarriesTheChannelThePlatformSideReports) {
    // On a phone the platform side names the distribution channel; the start configuration's
    // name ("default") is only what a desktop answers.
    GamePlatform::MakeBridgeWith([](BridgeHost& host, DesktopBridgeConfig config, AdOverlays* overlays) {
        config.ChannelName = "store";
        return std::make_unique<PlatformInterface>(host, std::move(config), overlays);
    });
    struct Restore {
        ~Restore() { GamePlatform::MakeBridgeWith(nullptr); }
    } restore;
    sol::test::LoopbackServer server;
    Start start(Options(R"({"netConfigs":{"CommonUrl":")" + server.Url() + R"("}})"));
    ASSERT_TRUE(start.RunToHome());
    start.Run(1);
    GameEntryBase::Event->Fire(nullptr, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    // The same host also serves the version check; only the start-up request is read here.
    auto properties = [&]() -> std::string {
        for (auto& request : server.Requests())
            if (request.Path == "/properties.action") return sol::test::DecodeIndependently(request.Body);
        return {};
    };
    ASSERT_TRUE(start.Until([&] { return !properties().empty(); }, 10));
    EXPECT_NE(properties().find(R"("mChannelId":"store")"), std::string::npos) << properties();
}

TEST(WholeStart, ADeviceIdFileInTheWayStillStartsWithAnIdForThisRun) {
    const auto data = FreshFolder("device-id-folder");
    // A folder where the id's file belongs can be neither read nor replaced.
    std::filesystem::create_directories(data / DesktopDeviceId::FileName / "inside");
    {
        Start start(Options(std::nullopt, data));
        ASSERT_TRUE(start.RunToHome()) << "the start went on past the splash";
        ASSERT_NE(GameEntry::Platform, nullptr);
        ASSERT_NE(GameEntryBase::QXConfig, nullptr);
        EXPECT_EQ(GameEntryBase::QXConfig->DeviceUniqueIdentifier().size(), 32u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(data / DesktopDeviceId::FileName / "inside")) << "left as it was";
    std::filesystem::remove_all(data);
}

TEST(WholeStart, TheNetworkStateIsTheHostsReachabilityOnceThePlatformSdkIsUp) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    start.Run(1);
    EXPECT_TRUE(GameEntry::Platform->GetNetWorkIsOpen()) << "role packs may be fetched";
    start.reachable = false;
    GameEntry::Platform->DeliverMessage("RecoveryCheckNetWork", "");
    EXPECT_FALSE(GameEntry::Platform->GetNetWorkIsOpen());
}

TEST(WholeStart, EscapeAsksWhetherToLeave) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    ASSERT_TRUE(GameEntry::Platform);
    auto asked = [&] {
        for (const auto& form : start.formsRequested)
            if (form.find("Templates/MsgForm") != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(asked());
    start.Drive().Press(Key::Escape);
    EXPECT_TRUE(start.Until(asked, 5)) << "the confirm dialog opens";
}

TEST(WholeStart, LeavingWhileARolePackWaitsForItsUpdateEndsCleanly) {
    // The update queue listens to the framework's events while a group waits; the framework
    // goes with the entry, so the platform side must let go of it first.
    Start start(Options("{}"));
    ASSERT_TRUE(start.RunToHome());
    auto* platform = GamePlatform::Current();
    ASSERT_TRUE(platform);
    platform->Updates().UpdateResources("Role02", nullptr, 110);
    ASSERT_EQ(platform->Updates().Queue().size(), 1u);
}

}  // namespace
}  // namespace sol::game::test
