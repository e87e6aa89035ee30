/*
 * Drives the platform component's network state with a device state the tests set by hand and a
 * check that probes a local address. A check sends its probe through the command service and the
 * net service to the web client, and the reply comes back the same way, so a test has to poll the
 * client and step the host in turn before a result shows. The component then keeps the device
 * state, or AloneAPPNotNet when the device is online but the probe failed, and leaves a re-check
 * waiting in the host's timers.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/net/WebClient.h"
#include "framework/online/CheckNetService.h"
#include "framework/online/CommandService.h"
#include "framework/online/NetService.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/PlatformInterface.h"
#include "support/TestBridgeHost.h"

namespace sol {
namespace {

// The platform component's network watcher over a reachability check whose only probe
// address refuses every connection.
class NetworkWatch : public ::testing::Test {
protected:
    NetworkWatch() {
        NetConfig config;
        config.netConfigs = {{"OnlineUrl", ""}};
        config.WebRequestTimeoutSeconds = 1;
        // net and commands need each other: the reply handler reads the commands member when a
        // reply comes, not now, so net can be made before commands exists.
        net = std::make_unique<NetService>(
            client, config, [this](std::string reply) { commands->AddExecuteCommand(std::move(reply)); });
        commands = std::make_unique<CommandService>(*net, host.GameTimers(), [] { return std::int64_t{1'000'000}; });
        check = std::make_unique<CheckNetService>(*commands, std::vector<std::string>{"http://127.0.0.1:9/"});
        PlatformEnvironment environment;
        environment.NowMillis = [] { return std::int64_t{1'000'000}; };
        // Read anew at each call, so a test changes the network by assigning device.
        environment.DeviceNetwork = [this] { return device; };
        environment.CustomBool = [this](std::string_view key) { return key == "OpenCheckNet" && openCheckNet; };
        component = std::make_unique<PlatformComponentBase>(host.GameTimers(), environment, [](auto& owner) {
            return std::make_unique<PlatformInterface>(owner, DesktopBridgeConfig{});
        });
        component->NetCheck = check.get();
    }
    // Frames until the running check has ended.
    void FinishCheck() {
        // At most 500 frames of 0.02 s, ten seconds of game time: more than the one-second request
        // timeout and well short of the sixty seconds after which a re-check would start.
        for (int i = 0; i < 500 && check->IsChecking(); ++i) {
            client.Poll();
            host.Step(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Destroyed from the bottom up: the component goes before the check, commands, net, host and
    // client it was built on.
    WebClient client;
    test::TestBridgeHost host;
    std::unique_ptr<NetService> net;
    std::unique_ptr<CommandService> commands;
    std::unique_ptr<CheckNetService> check;
    std::unique_ptr<PlatformComponentBase> component;
    EnumNetWorkState device = EnumNetWorkState::Wifi;
    bool openCheckNet = false;
};

TEST_F(NetworkWatch, TheDeviceStateStandsUnlessTheCheckIsAskedFor) {
    component->UpdateNetWork();
    EXPECT_EQ(component->mEnumNetWorkState, EnumNetWorkState::Wifi);
    EXPECT_TRUE(component->GetNetWorkIsOpen());
    EXPECT_FALSE(check->IsChecking());
    device = EnumNetWorkState::No;
    component->DeliverMessage("RecoveryCheckNetWork", "");
    EXPECT_EQ(component->mEnumNetWorkState, EnumNetWorkState::No);
    EXPECT_FALSE(component->GetNetWorkIsOpen());
    // Asked for or not, a device with no network is not probed.
    openCheckNet = true;
    component->UpdateNetWork();
    EXPECT_FALSE(check->IsChecking());
}

TEST_F(NetworkWatch, AFailedCheckIsRetriedEveryMinuteTenTimesAtMost) {
    openCheckNet = true;
    component->UpdateNetWork();
    ASSERT_TRUE(check->IsChecking());
    int rechecks = 0;
    // Cycle 0 ends the first check and steps into re-check 1; cycle 9 steps into re-check 10;
    // cycles 10 and 11 must start none.
    for (int cycle = 0; cycle < 12; ++cycle) {
        FinishCheck();
        ASSERT_FALSE(check->IsChecking());
        EXPECT_EQ(component->mEnumNetWorkState, EnumNetWorkState::AloneAPPNotNet);
        host.Step(60.0);
        if (check->IsChecking()) ++rechecks;
    }
    EXPECT_EQ(rechecks, 10);
}

// The device losing its network stops the running check; the probe already sent runs its
// course unheard, so the state stays what the device says.
TEST_F(NetworkWatch, ADeviceThatLosesItsNetworkStopsTheRunningCheck) {
    openCheckNet = true;
    component->UpdateNetWork();
    ASSERT_TRUE(check->IsChecking());
    device = EnumNetWorkState::No;
    component->DeliverMessage("RecoveryCheckNetWork", "");
    EXPECT_FALSE(check->IsChecking());
    // Runs until the probe's command is gone, so a late failure has had its chance to overwrite
    // the state.
    for (int i = 0; i < 500 && commands->PendingCount() > 0; ++i) {
        client.Poll();
        host.Step(0.02);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(component->mEnumNetWorkState, EnumNetWorkState::No);
}

TEST_F(NetworkWatch, ACheckThatAnswersGivesBackTheDeviceState) {
    openCheckNet = true;
    component->UpdateNetWork();
    FinishCheck();
    ASSERT_EQ(component->mEnumNetWorkState, EnumNetWorkState::AloneAPPNotNet);
    EXPECT_FALSE(component->GetNetWorkIsOpen()) << "the device says online, the internet does not answer";
    // A check with no probe address cannot contradict the device: it answers at once.
    CheckNetService answering(*commands, {});
    component->NetCheck = &answering;
    device = EnumNetWorkState::Mobile;
    component->DeliverMessage("RecoveryCheckNetWork", "");
    EXPECT_EQ(component->mEnumNetWorkState, EnumNetWorkState::Mobile);
    EXPECT_TRUE(component->GetNetWorkIsOpen());
    device = EnumNetWorkState::None;
    component->UpdateNetWork();
    EXPECT_EQ(component->mEnumNetWorkState, EnumNetWorkState::None);
    EXPECT_FALSE(component->GetNetWorkIsOpen()) << "only Wifi and Mobile are open";
    // answering ends with this test while the component lives until the fixture goes, so the
    // pointer returns to the fixture's check.
    component->NetCheck = check.get();
}

TEST_F(NetworkWatch, TheComponentOwnsOneWaitingRecheckAndTakesItAlongWhenItGoes) {
    // Counted as a baseline, since the fixture's other parts may hold timers of their own.
    const std::size_t before = host.GameTimers().Count();
    openCheckNet = true;
    component->UpdateNetWork();
    FinishCheck();
    EXPECT_EQ(host.GameTimers().Count(), before + 1);
    // Told of a recovery while the re-check waits: the new check fails too.
    component->DeliverMessage("RecoveryCheckNetWork", "");
    ASSERT_TRUE(check->IsChecking());
    FinishCheck();
    EXPECT_EQ(host.GameTimers().Count(), before + 1) << "one re-check waits";
    component.reset();
    EXPECT_EQ(host.GameTimers().Count(), before) << "the waiting re-check leaves with the component";
    host.Step(60.0);  // nothing of the component runs after it is gone
}

}  // namespace
}  // namespace sol
