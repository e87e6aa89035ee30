// The game's platform component over a recording bridge: how advertisement results free the
// lock, where reported product lists go, purchases, the back key, and the messages the
// managers keep.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Log.h"
#include "base/Record.h"
#include "framework/core/GameEntryBase.h"
#include "framework/platform/PlatformInterface.h"
#include "game/platform/PlatformComponent.h"
#include "game/profile/PlayerManager.h"
#include "game/shop/ShopPayManager.h"
#include "services/setting/SettingComponent.h"
#include "support/LogWatch.h"

namespace sol::game {
namespace {

// A bridge that records what reaches the platform side and answers nothing by itself.
class RecordingBridge : public PlatformInterface {
public:
    // Hands the base a default desktop configuration; the tests play the platform's part
    // themselves by calling DeliverMessage on the component.
    RecordingBridge(BridgeHost& host, std::vector<std::string>& calls)
        : PlatformInterface(host, DesktopBridgeConfig{}), mCalls(calls) {}
    // Notes the kind as the number that reaches the bridge, followed by the place, for example
    // "ShowConfigAd 12 sp_001".
    void ShowConfigAd(const AdParam& param) override {
        mCalls.push_back("ShowConfigAd " + std::to_string(param.mType) + " " + param.mCpPlaceId);
    }
    void CloseAd(AdsType kind) override { mCalls.push_back("CloseAd " + std::to_string(static_cast<int>(kind))); }
    void ToPay(int productId, int payType) override {
        mCalls.push_back("ToPay " + std::to_string(productId) + " " + std::to_string(payType));
    }
    // Recorded so that a test expecting silence also notices calls that take this general route.
    void CustomMethod(std::string_view action, std::string_view text) override {
        mCalls.push_back("CustomMethod " + std::string(action) + " " + std::string(text));
    }

private:
    // Belongs to the fixture, which must keep it alive longer than the bridge. The fixture
    // declares it before the component and resets the component first in its destructor.
    std::vector<std::string>& mCalls;
};

// Runs the component without a scene or overlays, on bare timers and a settings file in a
// temporary folder. Nothing is answered on its own: platform results come from DeliverMessage and
// dialog answers wait in a list until a test gives them.
class GamePlatformComponent : public ::testing::Test {
protected:
    GamePlatformComponent() {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's settings.
        mDir = std::filesystem::temp_directory_path() / ("game_platform_" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir);
        mSettings = std::make_unique<SettingComponent>(
            std::make_unique<DefaultSettingHelper>((mDir / "AppSettings.dat").string()));
        GameEntryBase::Setting = mSettings.get();
        PlatformServices services;
        // Keeps the answer function instead of calling it, so a test can look at the state while
        // the question is open and then choose yes or no.
        services.Confirm = [this](const std::string& message, std::function<void(bool)> answer, const std::string& ok,
                                  const std::string& title) {
            // Joins message, button and title into one text, so a single comparison covers all
            // three.
            asked.push_back(message + " " + ok + " " + title);
            answers.push_back(std::move(answer));
        };
        services.Quit = [this] { ++quits; };
        // The bridge is made through a factory because it needs its host, which is the component
        // being built here.
        component = std::make_unique<PlatformComponent>(
            timers, PlatformEnvironment{},
            [this](PlatformComponentBase& host) { return std::make_unique<RecordingBridge>(host, calls); },
            std::move(services));
    }
    ~GamePlatformComponent() override {
        // The component goes first, while the settings it may still use exist and the global still
        // points at them.
        component.reset();
        GameEntryBase::Setting = nullptr;
        std::filesystem::remove_all(mDir);
    }
    // Builds the JSON of an advertisement result: 12, "sp_001" and CALL_SUCCESS give
    // {"mType":12,"mStatus":1,"mPlaceId":"sp_001"}. The kind is a plain int so that a test can
    // also report numbers such as 100. The place is inserted unescaped and must not contain
    // quotes.
    static std::string Result(int kind, std::string_view place, CallBackStatus status) {
        return R"({"mType":)" + std::to_string(kind) + R"(,"mStatus":)" + std::to_string(static_cast<int>(status)) +
               R"(,"mPlaceId":")" + std::string(place) + R"("})";
    }
    // Returns the recorded calls one per line and empties the record, so the next check sees only
    // what came after. With no calls the result is an empty string.
    std::string Take() {
        std::string all;
        for (auto& call : calls)
            all += (all.empty() ? "" : "\n") + call;
        calls.clear();
        return all;
    }

    Timers timers;
    std::vector<std::string> calls;
    std::vector<std::string> asked;
    std::vector<std::function<void(bool)>> answers;
    int quits = 0;
    std::unique_ptr<PlatformComponent> component;

private:
    std::filesystem::path mDir;
    std::unique_ptr<SettingComponent> mSettings;
};

TEST_F(GamePlatformComponent, AnyFinalAdvertisementResultFreesTheLockAndRunsItsCallbackOnce) {
    struct Case {
        AdsType requested;
        int reported;
        CallBackStatus status;
    };
    // Kind 12 and kinds the framework would not unlock for free the lock here too.
    for (Case c : {Case{AdsType::AT_Reward_IntVideo, 12, CallBackStatus::CALL_SUCCESS},
                   Case{AdsType::AT_Interstitial, 3, CallBackStatus::CALL_CLOSE},
                   Case{AdsType::AT_RewardVideo, 100, CallBackStatus::CALL_FALIED}}) {
        SCOPED_TRACE(c.reported);
        std::vector<CallBackStatus> heard;
        // The callback refers to this pass's own vector; it has to be used up before the pass
        // ends, which the repeated result below confirms.
        component->ShowConfigAd(c.requested, "sp_001", [&](const QXAdData& r) { heard.push_back(r.mStatus); });
        ASSERT_TRUE(component->mIsShowingAd);
        component->DeliverMessage("OnVideoAdReward", Result(c.reported, "sp_001", CallBackStatus::CALL_AD_SHOW));
        EXPECT_TRUE(component->mIsShowingAd) << "an interim report releases nothing";
        EXPECT_TRUE(heard.empty());
        // The reported kind need not be the requested one: in the third case kind 4 is asked for
        // and kind 100 reported, and the lock is freed all the same.
        component->DeliverMessage("OnVideoAdReward", Result(c.reported, "sp_001", c.status));
        EXPECT_FALSE(component->mIsShowingAd);
        EXPECT_EQ(heard, std::vector<CallBackStatus>{c.status});
        component->DeliverMessage("OnVideoAdReward", Result(c.reported, "sp_001", c.status));
        EXPECT_EQ(heard.size(), 1u) << "one-shot";
    }
    // Banner states are only written down: no bookkeeping, no bridge calls.
    component->DeliverMessage("AdStatusListen", Result(2, "ba_001", CallBackStatus::CALL_AD_SHOW));
    EXPECT_FALSE(component->BannerIsShowed);
    // The close request goes out to the bridge although BannerIsShowed is false; the component
    // does not hold it back.
    component->CloseAd(AdsType::AT_Banner_Bottom);
    // Nothing was taken during the loop, so this is the whole test's traffic: three requests and
    // one close, with no call caused by a reported result.
    EXPECT_EQ(Take(), "ShowConfigAd 12 sp_001\nShowConfigAd 3 sp_001\nShowConfigAd 4 sp_001\nCloseAd 2");
}

TEST_F(GamePlatformComponent, AProductListFillsTheShopListOfItsFirstKnownEntry) {
    auto& shop = ShopPayManager::Instance();
    // Shows a null entry as -1, so its place in the list can be checked. A missing list and an
    // empty one both give no ids, which is why absence is tested on the optional itself.
    auto ids = [](const std::optional<QXPayList>& list) {
        std::vector<int> out;
        if (list)
            for (const auto& entry : list->mValue)
                out.push_back(entry ? entry->mPayId : -1);
        return out;
    };
    // Entries of neither kind change nothing, yet the subscriptions are checked.
    component->DeliverMessage("PaymentDataList", R"({"mType":0,"mValue":[{"mPayId":9,"mType":3}]})");
    EXPECT_FALSE(shop.PayList);
    EXPECT_FALSE(shop.MySubPayList);
    // The null cannot decide and is passed over; entry 5 with type 2 sends the list to the
    // subscriptions. The list is stored whole, null included.
    component->DeliverMessage("PaymentDataList", R"({"mType":0,"mValue":[null,{"mPayId":5,"mType":2}]})");
    EXPECT_EQ(ids(shop.MySubPayList), (std::vector<int>{-1, 5}));
    EXPECT_FALSE(shop.PayList);
    component->DeliverMessage("PaymentDataList",
                              R"({"mType":0,"mValue":[{"mPayId":9,"mType":3},{"mPayId":1,"mType":1,"mPrice":"x"}]})");
    // Entry 9 of type 3 decides nothing, entry 1 of type 1 picks PayList, and both are stored. The
    // subscription list from the step before stays as it was.
    EXPECT_EQ(ids(shop.PayList), (std::vector<int>{9, 1}));
    EXPECT_EQ(ids(shop.MySubPayList), (std::vector<int>{-1, 5}));

    test::ExpectErrorLog("platform message PaymentDataList");
    component->DeliverMessage("PaymentDataList", R"({"mValue":[{"mPayId":"not a number"}]})");
    EXPECT_EQ(ids(shop.PayList), (std::vector<int>{9, 1})) << "an unreadable list changes nothing";
}

TEST_F(GamePlatformComponent, PurchasesGoOutAsStoreProductsAndTheResultReachesTheLatestCallback) {
    std::vector<std::string> heard;
    component->ToPay(7, [&](const QXPayData& r) { heard.push_back("first " + std::to_string(r.mPayId)); });
    component->ToPay(8, [&](const QXPayData& r) {
        heard.push_back("second " + std::to_string(r.mPayId) + " " + std::to_string(static_cast<int>(r.mStatus)));
    });
    // Callers give only an id and a callback; the 2 is the pay type the component adds by itself.
    // Both purchases go out, though only the later callback is kept.
    EXPECT_EQ(Take(), "ToPay 7 2\nToPay 8 2");
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":8,"mPayType":2,"mStatus":1})");
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":8,"mPayType":2,"mStatus":1})");
    // The result was delivered twice but heard once, because the first delivery uses up the
    // callback. "first" is missing since the second purchase replaced it.
    EXPECT_EQ(heard, std::vector<std::string>{"second 8 1"});
    // A purchase with no callback still replaces the waiting one.
    component->ToPay(3, [&](const QXPayData&) { heard.push_back("dropped"); });
    component->ToPay(4, nullptr);
    component->DeliverMessage("PaymentReturnData", R"({"mPayId":4,"mStatus":1})");
    // Still the one entry from before: had the null callback left the waiting one in place,
    // "dropped" would have been added.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GamePlatformComponent, TheBackKeyAsksBeforeLeavingWithOneAnswerForEveryOpening) {
    component->DeliverMessage("OnKeyBack", "");
    // The texts are localization keys, passed on to the dialog unresolved.
    ASSERT_EQ(asked, std::vector<std::string>{"Exit.Desc Exit.Submit Game.QuitTitle"});
    answers[0](false);
    EXPECT_EQ(quits, 0) << "cancelling stays";
    component->DeliverMessage("OnKeyBack", "");
    ASSERT_EQ(answers.size(), 2u);
    // std::function objects cannot be compared with each other, so the test compares the types of
    // the callables they hold. Equal types mean that both openings passed the same kind of answer
    // function.
    EXPECT_EQ(answers[0].target_type(), answers[1].target_type());
    answers[1](true);
    EXPECT_EQ(quits, 1);
    // Coming back to the foreground must not open a question; the count stays at the two from the
    // back key.
    component->DeliverMessage("OnResume", "");
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(GamePlatformComponent, TheGamesOwnMessagesFindTheirReceivers) {
    std::vector<std::string> unknown;
    // A message without a receiver shows up only as a warning in the log, so the sink collects
    // those lines while the messages are delivered with empty text.
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning && line.find("no receiver") != std::string_view::npos)
            unknown.emplace_back(line);
    });
    for (const char* method :
         {"OnKeyBack", "OnFireBaseRemoteConfig", "OnFromDeepLinkConfig", "OnAttributionConfig", "OnResume"})
        component->DeliverMessage(method, "");
    // The sink refers to a local vector and has to be removed before the function ends.
    Log::RemoveSink(sink);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(unknown.empty()) << unknown.front();
}

TEST_F(GamePlatformComponent, DeepLinksAndAttributionReachTheProfileAndLeaderboardCallsStayHome) {
    auto& player = PlayerManager::Instance();
    component->DeliverMessage("OnFromDeepLinkConfig", "");
    EXPECT_FALSE(player.IsB()) << "an empty link does nothing";
    component->DeliverMessage("OnAttributionConfig", "Campaign");
    EXPECT_TRUE(player.IsAttributionB());
    component->DeliverMessage("OnAttributionConfig", "");
    EXPECT_FALSE(player.IsAttributionB()) << "an empty attribution clears the stored one";
    // Sent after the attribution has been cleared, so the true from IsB below is owed to the link
    // and not to a leftover campaign.
    component->DeliverMessage("OnFromDeepLinkConfig", "solitaire://role/3");
    EXPECT_TRUE(player.IsB());
    EXPECT_TRUE(GameEntryBase::Setting->GetBool("DeepLink", false));

    bool called = false;
    component->SubmitScore(1, 100, "board");
    component->LeaderboardsData(1);
    component->GetMyScore("board", [&](const std::string&) { called = true; });
    // The local game-centre user exists on iPhones only: here the sign-in never answers.
    component->LocalUserAuthenticate([&] { called = true; });
    // An empty record shows that none of the four calls above crossed to the platform side, not
    // even as a CustomMethod.
    EXPECT_EQ(Take(), "");
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace sol::game
