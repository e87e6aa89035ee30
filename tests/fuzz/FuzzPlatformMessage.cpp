// What the platform side sends: a message names its receiver and carries one text
// (advertisement results, payments, login, callbacks, remote configuration, leaderboard and
// saved-game answers). The first line of the input picks the receiver, the rest is the text;
// whatever it holds, the receiver reads it or ends with a logged error, the component stays
// usable, and a waiting leaderboard or saved-game call hears at most one answer.
#include <string>

#include "FuzzInput.h"
#include "engine/scene/Timers.h"
#include "framework/platform/GPServices.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/PlatformInterface.h"

namespace {

constexpr const char* kMethods[] = {"AdStatusListen",
                                    "OnVideoAdReward",
                                    "PaymentDataList",
                                    "PaymentReturnData",
                                    "RecheckReturnData",
                                    "RefreshSubscribeData",
                                    "LoginData",
                                    "PlatformCallBack",
                                    "FireBaseRemoteConfigData",
                                    "RecoveryCheckNetWork",
                                    "SimulateBackgroundAction",
                                    "EnterForeground",
                                    "OnGetSnapshot",
                                    "OnGetMultipleSnapshots"};

/// A platform side that answers nothing by itself.
class SilentBridge : public sol::PlatformInterface {
public:
    explicit SilentBridge(sol::BridgeHost& host) : PlatformInterface(host, sol::DesktopBridgeConfig{}) {}
    void ShowConfigAd(const sol::AdParam&) override {}
    void CloseAd(sol::AdsType) override {}
    void ToPay(int, int) override {}
    void CustomMethod(std::string_view, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return sol::fuzz::CapInputsAt(argc, argv, sol::fuzz::kJsonInputCap);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sol;
    const std::string_view input = fuzz::AsText(data, size);
    const auto newline = input.find('\n');
    const std::string_view method = input.substr(0, newline);
    const std::string_view text = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    Timers timers;
    PlatformComponentBase component(timers, PlatformEnvironment{},
                                    [](PlatformComponentBase& host) { return std::make_unique<SilentBridge>(host); });
    // Calls waiting for an answer, so that callbacks read it into the services' records. With
    // no clock the register names end in "_0": "LoadTopScores_0", "WriteSnapshot_0" and so on.
    GPLeaderboardService leaderboards(component);
    GPSaveGameService saves(component);
    int heard[6] = {};
    auto count = [&heard](int call) { return [&heard, call](const auto&) { ++heard[call]; }; };
    leaderboards.LoadTopScores(1, "", "", 10, false, count(0));
    leaderboards.SubmitScoreByCallBack(1, 5, count(1));
    leaderboards.LoadCurrentPlayerScore(1, "", "", count(2));
    leaderboards.LoadPlayerCenteredScores(1, "", "", 10, false, count(3));
    leaderboards.GetLeaderboardPlayIcon("p", count(4));
    saves.WriteSnapshot("", count(5));
    component.DeliverMessage(method, text);
    // The same text for every receiver: a text meant for one must not harm another.
    for (const char* other : kMethods)
        component.DeliverMessage(other, text);
    component.Update();
    timers.Tick(1.0f, 1.0f);
    for (int times : heard)
        fuzz::Require(times <= 1);
    return 0;
}
