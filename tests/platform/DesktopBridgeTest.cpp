/*
 * Runs the desktop platform bridge and checks the messages it sends back to the game, each a
 * method name with a text. A test makes a bridge, calls it, lets the test host step time forward
 * and then reads what the host has recorded; results of advertisements show up after a step, while
 * payment and login answers are there when the call returns. Overlays are passed in from outside,
 * either as a recording double or built from layouts in a scene. The last tests cover the start
 * configuration and the device id that is kept on disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/File.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Scene.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/online/CheckNetService.h"
#include "framework/platform/AdOverlays.h"
#include "framework/platform/DesktopDeviceId.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/platform/SceneAdOverlays.h"
#include "support/LogWatch.h"
#include "support/TestBridgeHost.h"

namespace sol {
namespace {

// Keeps the label of each overlay now on show and the close action the bridge hands over, so a
// test presses the close button by calling Close. The two flags let a test take away the overlays
// or their button.
class TestOverlays : public AdOverlays {
public:
    bool Has(AdOverlay) const override { return Exists; }
    void Show(AdOverlay overlay, std::string_view label) override { Shown[overlay] = std::string(label); }
    void Hide(AdOverlay overlay) override { Shown.erase(overlay); }
    bool HasCloseButton() const override { return CloseButton; }
    void OnClose(std::function<void()> action) override { Close = std::move(action); }
    std::map<AdOverlay, std::string> Shown;
    std::function<void()> Close;
    bool Exists = true;
    bool CloseButton = true;
};

class DesktopBridge : public ::testing::Test {
protected:
    void Make(DesktopBridgeConfig config, AdOverlays* overlays = nullptr) {
        // A fixed id makes the login answer predictable: it comes back there as openid. It
        // overwrites whatever id the given configuration holds.
        config.DeviceId = "install-1";
        bridge = std::make_unique<PlatformInterface>(host, std::move(config), overlays);
    }
    std::vector<std::string> Heard() {
        std::vector<std::string> lines;
        for (auto& message : host.Messages)
            lines.push_back(message.Method + " " + message.Text);
        // Emptied on reading, so each call returns what was sent since the one before. Tests also
        // call it without using the result, to drop messages they do not check.
        host.Messages.clear();
        return lines;
    }
    static constexpr double Frame = 0.011;
    // Declared before the bridge and so destroyed after it, since the bridge is built on a
    // reference to the host.
    test::TestBridgeHost host;
    std::unique_ptr<PlatformInterface> bridge;
};

TEST_F(DesktopBridge, ARewardedVideoWithoutOverlayReportsShownThenCompletes) {
    Make({});
    bridge->ShowConfigAd(AdParam::CreateParam(AdsType::AT_RewardVideo, "sp_001"));
    EXPECT_TRUE(Heard().empty()) << "results come later, as from a phone";
    host.Step(Frame);
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    // rfind with start 0 gives 0 just when the text begins with the pattern. The shown message
    // with status 8 has to come first; the one with status 1 completes the video and carries the
    // place id.
    EXPECT_EQ(heard[0].rfind("AdStatusListen ", 0), 0u);
    EXPECT_NE(heard[0].find(R"("mStatus":8)"), std::string::npos);
    EXPECT_NE(heard[1].find(R"("mType":4,"mStatus":1)"), std::string::npos);
    EXPECT_NE(heard[1].find(R"("mPlaceId":"sp_001")"), std::string::npos);
}

TEST_F(DesktopBridge, AResultStillOnItsWayWhenTheBridgeGoesIsDropped) {
    Make({});
    bridge->InitSdk(0);
    bridge->ShowConfigAd(AdParam::CreateParam(AdsType::AT_RewardVideo, "sp_001"));
    bridge->CloseAd(AdsType::AT_Banner_Bottom);
    // The calls above leave results to be reported later. Once the bridge is gone, the step must
    // deliver none of them and must not run code on the destroyed bridge.
    bridge.reset();
    host.Step(Frame);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(DesktopBridge, TheVideoOverlayCompletesOnlyItsLatestShowing) {
    TestOverlays overlays;
    DesktopBridgeConfig config;
    config.CanShowVideoView = true;
    Make(config, &overlays);
    bridge->ShowAd(AdsType::AT_RewardVideo, "first", 0, 0);
    host.Step(Frame);
    // The second showing takes over the overlay while the first is still open. Closing it must
    // complete "second" alone: one message, and nothing for "first", whose result is given up.
    bridge->ShowAd(AdsType::AT_RewardVideo, "second", 0, 0);
    host.Step(Frame);
    EXPECT_EQ(overlays.Shown[AdOverlay::Video], "AT_RewardVideo");
    Heard();
    overlays.Close();
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("second"), std::string::npos);
    EXPECT_FALSE(overlays.Shown.count(AdOverlay::Video));
}

TEST_F(DesktopBridge, BannersCompleteAtOnceThenShowTheirOverlayUntilClosed) {
    TestOverlays overlays;
    DesktopBridgeConfig config;
    config.CanShowBannerView = true;
    Make(config, &overlays);
    // The SDK has to be up before the loop, because a banner shown earlier is held back; the
    // messages of that start are dropped.
    bridge->InitSdk(0);
    host.Step(Frame);
    Heard();
    struct Case {
        AdsType kind;
        AdOverlay overlay;
        const char* label;
    };
    // Two kinds share the bottom overlay and are told apart by the label, which is the name of the
    // kind. Each round ends with the overlay hidden again, so the next one starts from an empty
    // screen.
    for (const auto& item : std::vector<Case>{{AdsType::AT_Banner_Bottom, AdOverlay::BottomBanner, "AT_Banner_Bottom"},
                                              {AdsType::AT_NativeBanner, AdOverlay::BottomBanner, "AT_NativeBanner"},
                                              {AdsType::AT_Banner_Top, AdOverlay::TopBanner, "AT_Banner_Top"}}) {
        const int kind = static_cast<int>(item.kind);
        bridge->ShowConfigAd(AdParam::CreateParam(item.kind, "b"));
        host.Step(Frame);
        auto heard = Heard();
        ASSERT_EQ(heard.size(), 2u) << item.label;
        EXPECT_EQ(heard[0].rfind("AdStatusListen {\"mType\":" + std::to_string(kind) + ",\"mStatus\":8", 0), 0u);
        EXPECT_EQ(heard[1].rfind("OnVideoAdReward {\"mType\":" + std::to_string(kind) + ",\"mStatus\":1", 0), 0u);
        EXPECT_EQ(overlays.Shown[item.overlay], item.label);
        bridge->CloseConfigAd(AdParam::CreateParam(item.kind, "b"));
        EXPECT_TRUE(Heard().empty()) << "the close is reported a moment later";
        host.Step(Frame);
        heard = Heard();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].rfind("AdStatusListen {\"mType\":" + std::to_string(kind) + ",\"mStatus\":15", 0), 0u);
        EXPECT_FALSE(overlays.Shown.count(item.overlay));
    }
    // Once the banners are ready a show is not held back, so a close in the same frame is reported.
    bridge->ShowConfigAd(AdParam::CreateParam(AdsType::AT_Banner_Bottom, "b"));
    // Show and close fall into one step and still keep their order: shown with 8, completed with
    // 1, then closed with 15 as the third message.
    bridge->CloseConfigAd(AdParam::CreateParam(AdsType::AT_Banner_Bottom, "b"));
    host.Step(Frame);
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].rfind(R"(AdStatusListen {"mType":2,"mStatus":15)", 0), 0u);
}

TEST_F(DesktopBridge, AVideoOverlayWithoutCloseButtonCompletesAtOnceAndAMissingOneIsNeverReady) {
    TestOverlays overlays;
    // With no button there is no close to wait for, so the bridge completes the showing by itself,
    // and no overlay is left on show.
    overlays.CloseButton = false;
    DesktopBridgeConfig config;
    config.CanShowVideoView = true;
    Make(config, &overlays);
    bridge->ShowAd(AdsType::AT_Interstitial, "cp_001", 0, 0);
    host.Step(Frame);
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[1].find(R"("mType":3,"mStatus":1)"), std::string::npos);
    EXPECT_FALSE(overlays.Shown.count(AdOverlay::Video));
    // Without an overlay the three video kinds report not ready, since this configuration asks for
    // videos to use one. AT_Native does not depend on it and stays ready.
    overlays.Exists = false;
    for (AdsType kind : {AdsType::AT_Interstitial, AdsType::AT_RewardVideo, AdsType::AT_Reward_IntVideo})
        EXPECT_FALSE(bridge->CheckAd(kind, "")) << static_cast<int>(kind);
    EXPECT_TRUE(bridge->CheckAd(AdsType::AT_Native, ""));
}

TEST_F(DesktopBridge, ABannerBeforeTheSdkIsReadyWaitsAndACloseCancelsItSilently) {
    Make({});
    bridge->InitSdk(0);
    EXPECT_FALSE(bridge->CheckAd(AdsType::AT_Banner_Bottom, "ba_001"));
    bridge->ShowAd(AdsType::AT_Banner_Bottom, "ba_001", 0, 0);
    // The close comes before the SDK is up, so the waiting banner is dropped and neither its
    // showing nor its closing is reported. Other start messages may still arrive, so the check
    // below looks for advertisement messages alone.
    bridge->CloseAd(AdsType::AT_Banner_Bottom);
    host.Step(Frame);
    host.Step(Frame);
    auto heard = Heard();
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](auto& line) { return line.find("AdStatusListen") == 0; }));
    EXPECT_TRUE(bridge->CheckAd(AdsType::AT_Banner_Bottom, "ba_001"));
    EXPECT_TRUE(bridge->CheckAd(AdsType::AT_FullScreenVideo, ""));
}

TEST_F(DesktopBridge, PurchasesLoginAndStartMessagesAnswerAsThePlatformSideWould) {
    DesktopBridgeConfig config;
    // The repeated 101 is dropped and 1 is put in front, so the store lists 1, 101, 102.
    config.ProductIds = DesktopProductIds({101, 102, 101});
    std::string price = "Free";
    // The bridge asks for the wording when it sends the list, so a change to the local price shows
    // in the next list without a new bridge.
    config.PriceText = [&price] { return price; };
    Make(config);
    bridge->ToPay(7, 2);
    bridge->Login(0);
    bridge->ReportProducts();
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 2u) << "both answer inside the call; the store speaks once the SDK is up";
    EXPECT_EQ(heard[0], R"(PaymentReturnData {"mPayId":7,"mPayType":2,"mType":0,"mStatus":1,"mProductId":"",)"
                        R"("mPrice":"","mPurchaseTime":0,"mPriceAmountMicros":0,"mPriceCurrencyCode":"","mQuantity":0,)"
                        R"("mOrderId":""})");
    EXPECT_NE(heard[1].find(R"("openid":"install-1","name":"")"), std::string::npos);
    auto products = [&](const std::string& expectedPrice) {
        heard = Heard();
        ASSERT_EQ(heard.size(), 1u);
        auto list = FromJson<QXPayList>(heard[0].substr(std::string("PaymentDataList ").size()));
        std::vector<int> ids;
        for (auto& product : list.mValue) {
            ids.push_back(product->mPayId);
            EXPECT_EQ(product->mType, QXPayType::InApp);
            EXPECT_EQ(product->mPrice, expectedPrice);
        }
        EXPECT_EQ(ids, (std::vector<int>{1, 101, 102}));
    };
    bridge->InitSdk(0);
    host.Step(Frame);
    ASSERT_FALSE(host.Messages.empty());
    EXPECT_EQ(host.Messages.front().Method, "RecoveryCheckNetWork") << "the network state is known first";
    host.Messages.erase(host.Messages.begin());
    products("Free");
    // The player's language changes: the list comes again, worded in it.
    price = "Gratis";
    // The SDK is up now, so the list is sent inside the call and needs no step, unlike the call
    // before InitSdk, which sent nothing.
    bridge->ReportProducts();
    products("Gratis");
}

TEST_F(DesktopBridge, TheDesktopKeysSendThePhoneMessages) {
    Make({});
    bridge->OnEscapeKey();
    bridge->OnWindowMinimised(true);
    bridge->OnWindowMinimised(false);
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"OnKeyBack ", "SimulateBackgroundAction 1", "SimulateBackgroundAction 0"}));
}

TEST_F(DesktopBridge, TheDebugFlagIsTheDebuggerWindowAndASubscriptionCheckIsAnsweredAtOnce) {
    bool open = false;
    DesktopBridgeConfig config;
    // Asked when IsDebug is called and not once at the start, so opening the window later counts
    // at once.
    config.DebuggerActive = [&] { return open; };
    Make(config);
    EXPECT_FALSE(bridge->IsDebug());
    open = true;
    EXPECT_TRUE(bridge->IsDebug());
    bridge->CheckSubscribse("sub_week");
    EXPECT_EQ(Heard(), std::vector<std::string>{"RefreshSubscribeData 0"});
}

TEST_F(DesktopBridge, TheWebAndPhoneBridgesWithoutAPlatformSideAnswerAsTheDesktopDoes) {
    std::vector<std::unique_ptr<PlatformInterface>> bridges;
    bridges.push_back(std::make_unique<WebComponet>(host, DesktopBridgeConfig{}));
    bridges.push_back(std::make_unique<IOSComponet>(host, DesktopBridgeConfig{}));
    for (auto& made : bridges) {
        made->ToPay(3, 1);
        made->ShowConfigAd(AdParam::CreateParam(AdsType::AT_Interstitial, "cp_001"));
        host.Step(Frame);
        auto heard = Heard();
        ASSERT_EQ(heard.size(), 3u);
        EXPECT_EQ(heard[0].rfind(R"(PaymentReturnData {"mPayId":3,"mPayType":1,"mType":0,"mStatus":1)", 0), 0u);
        EXPECT_NE(heard[2].find(R"("mType":3,"mStatus":1)"), std::string::npos);
    }
}

TEST_F(DesktopBridge, AnAdvertisementThatNeverCompletesHoldsTheLockForThirtySeconds) {
    std::int64_t now = 1'700'000'000'000;
    PlatformEnvironment environment;
    // The lock is measured with this clock, not with the host's steps, so the test passes thirty
    // seconds by adding 30000. The lock is still on after the first step because the full-screen
    // video reports no completion here.
    environment.NowMillis = [&] { return now; };
    PlatformComponentBase component(host.GameTimers(), environment, [](PlatformComponentBase& owner) {
        return std::make_unique<PlatformInterface>(owner, DesktopBridgeConfig{});
    });
    std::vector<CallBackStatus> results;
    component.ShowConfigAd(AdsType::AT_FullScreenVideo, "fs", [&](const QXAdData& r) { results.push_back(r.mStatus); });
    host.Step(Frame);
    EXPECT_TRUE(component.mIsShowingAd);
    now += 30'000;
    // Goes through because the lock has run out by now. The single entry in results comes from
    // this showing; the callback of the first one is not called.
    component.ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", [&](const QXAdData& r) { results.push_back(r.mStatus); });
    host.Step(Frame);
    EXPECT_EQ(results, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_FALSE(component.mIsShowingAd);
}

TEST(DesktopConfiguration, TheStartConfigurationListsTheMessagesAndShipsNoProbeAddresses) {
    QXConfigComponent config;
    // Product 1 leads the list even when no ids are given, as the last check shows with {1}.
    auto shipped = DesktopBridgeConfig::From(config, "id", {5});
    EXPECT_EQ(shipped.ChannelName, "default");
    EXPECT_TRUE(shipped.StartMessages.empty());
    EXPECT_EQ(shipped.ProductIds, (std::vector<int>{1, 5}));
    EXPECT_TRUE(CheckNetService::ConfiguredUrls(config).empty());

    config.mCustomDic.Set("DesktopPlatformMessages",
                          QXGroup(QXGroup::DataType::String, "DesktopPlatformMessages",
                                  std::string(R"([{"Method":"OnAttributionConfig","Text":"organic"},)"
                                              R"({"Method":"OnFromDeepLinkConfig","Text":"solitaire://role/3"}])")));
    auto listed = DesktopBridgeConfig::From(config, "id", {5});
    ASSERT_EQ(listed.StartMessages.size(), 2u);
    EXPECT_EQ(listed.StartMessages[1].Text, "solitaire://role/3");
    EXPECT_TRUE(listed.ProductIds.empty()) << "the listed messages stand in for the store";

    // Text that is not JSON counts as no list: an error is logged and the store takes over again.
    test::ExpectErrorLog("DesktopPlatformMessages is not a list of messages");
    config.mCustomDic.Set("DesktopPlatformMessages",
                          QXGroup(QXGroup::DataType::String, "DesktopPlatformMessages", std::string("{oops")));
    EXPECT_EQ(DesktopBridgeConfig::From(config, "id", {}).ProductIds, std::vector<int>{1});
}

TEST(DesktopConfiguration, TheOverlaysAreTheLayoutsTheAdConfigurationNamesElseTheShippedOnes) {
    QXConfigComponent config;
    config.mAdConfigDic.Set("CanShowBannerView", QXGroup(QXGroup::DataType::Bool, "CanShowBannerView", true));
    config.mAdConfigDic.Set("BottomBannerNode",
                            QXGroup(QXGroup::DataType::String, "BottomBannerNode", std::string("Ads/OwnBanner")));
    test::TestBridgeHost host;
    Scene scene;
    Object& forms = scene.Root().CreateChild("UI Form Instances");
    forms.Add<LayoutRect>();
    LayoutLibrary layouts;
    for (const char* name : {"Ads/OwnBanner", "Ads/BottomBannerNode", "Ads/TopBannerNode"}) {
        // Each layout names its root object after itself, so the name of a built overlay tells
        // which layout it came from. Ads/OwnBanner is named in the configuration and wins over the
        // shipped bottom one.
        layouts.Add(name,
                    std::string(R"(<Layout><Object name=")") + name + R"("><Object name="Node"/></Object></Layout>)");
    }
    SceneAdOverlays overlays([&] { return SceneAdOverlays::Place{&layouts, &forms}; });
    PlatformInterface shown(host, DesktopBridgeConfig::From(config, "id", {}), &overlays);
    shown.InitSdk(0);
    ASSERT_TRUE(overlays.Has(AdOverlay::BottomBanner));
    EXPECT_EQ(overlays.Root(AdOverlay::BottomBanner)->Name(), "Ads/OwnBanner");
    EXPECT_EQ(overlays.Root(AdOverlay::TopBanner)->Name(), "Ads/TopBannerNode") << "the shipped one";
    EXPECT_FALSE(overlays.Has(AdOverlay::Video)) << "videos show no overlay unless asked";
}

TEST(DesktopDeviceIdTest, IsRandomPerInstallationAndKept) {
    auto root = std::filesystem::temp_directory_path() / ("solitaire-id-" + std::to_string(::getpid()));
    std::string first = DesktopDeviceId::LoadOrCreate((root / "a").string());
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(DesktopDeviceId::LoadOrCreate((root / "a").string()), first);
    EXPECT_NE(DesktopDeviceId::LoadOrCreate((root / "b").string()), first);
    // What the file holds now cannot pass as an id, so the old id is lost and a new one is made.
    File::Write((root / "a" / DesktopDeviceId::FileName).string(), "\"}not an id");
    EXPECT_NE(DesktopDeviceId::LoadOrCreate((root / "a").string()), first);
    // A folder in the file's place can be neither read nor replaced: the id serves this run.
    std::filesystem::create_directories(root / "c" / DesktopDeviceId::FileName);
    std::string unkept;
    EXPECT_NO_THROW(unkept = DesktopDeviceId::LoadOrCreate((root / "c").string()));
    EXPECT_EQ(unkept.size(), 32u);
    EXPECT_TRUE(std::filesystem::is_directory(root / "c" / DesktopDeviceId::FileName));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace sol
