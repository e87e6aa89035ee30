/*
 * Checks how remote configuration decides whether banners, interstitials and rewarded videos are
 * shown, and that the game carries on when they are not. A test serves entries through the
 * component, sets the win count in the settings store, calls the manager, and compares the
 * requests the bridge recorded. Take empties that record, so each check sees only what was
 * requested since the last one. Interstitials wait on the fixture's timers, so a test must step
 * game time before their request appears.
 */
#include <gtest/gtest.h>

#include "RemoteFixture.h"
#include "game/remote/RemoteManager.h"
#include "game/shop/ShopPayManager.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// As the start scene holds it: a table of key to value, not the platform side's list.
const std::string kShipped =
    R"({"GiftInfo":{"Sell_Level":99,"Lock_Level":"5,6,7,8","Close":0,"Stop":0},)"
    R"("ad_opts":{"banner_on":0,"full_on":0,"rewardedvideo_on":1},"app_opts":{"rate_pop":3,"ad_after_rate":0}})";

// Sets no win thresholds and no rating gate, so advertisements appear even with no wins stored.
const Entries kAllOn = {{"ad_opts", R"({"banner_on":1,"full_on":1,"rewardedvideo_on":1})"}};

// Builds the line the recording bridge writes; in these tests kind 2 is a banner, 3 an
// interstitial and 4 a rewarded video.
std::string ShowAd(int kind, const std::string& place) { return "ShowConfigAd " + std::to_string(kind) + " " + place; }

// The fixture is declared before the reference, so the manager is installed by the time Instance
// is called. Nothing is served yet, and a test without a start configuration sees the manager's
// own fallback values.
struct Remote : ::testing::Test {
    explicit Remote(const std::string& startConfig = {}) : f(startConfig) {}
    void Serve(const Entries& entries) { f.component->FireBaseRemoteConfigData(RemoteFixture::ConfigText(entries)); }
    void Wins(int count) { f.Settings().SetInt("GameWinNum", count); }
    RemoteFixture f;
    RemoteManager& remote = RemoteManager::Instance();
};

// The test framework builds fixtures without arguments, so the start text is passed on by this
// constructor.
struct ShippedRemote : Remote {
    ShippedRemote() : Remote(kShipped) {}
};

TEST_F(ShippedRemote, ShowsNoAdvertisementUnaskedAndVideosOnlyWhenAsked) {
    // Ten wins are well past rate_pop, so the switches in ad_opts, not the win count, hold the
    // advertisements back.
    Wins(10);
    int continued = 0;
    remote.ShowBanner();
    remote.ShowInterstitial(Placement::WinClaim, [&] { ++continued; });
    // Two seconds outlast the one-second pause, so a delayed interstitial request would show up in
    // the record.
    f.Step(2);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(f.Take().empty());

    remote.ShowReward(Placement::WinMultiplier, nullptr);
    EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(4, "sp_003")});
    EXPECT_EQ(remote.GiftInfo().Sell_Level, 99);
    EXPECT_EQ(remote.GiftInfo().Lock_Level, "5,6,7,8");
    // The shipped text names none of these three values, so they are what the manager gives
    // without an entry.
    EXPECT_EQ(remote.AbDeckAbValue(false), 2);
    EXPECT_EQ(remote.AbHintValue(false), 0);
    EXPECT_EQ(remote.ABLevelLove(), 2);
}

TEST_F(Remote, EveryFinalInterstitialStatusContinuesOnceAfterTheOneSecondPause) {
    Serve(kAllOn);
    for (auto status : {CallBackStatus::CALL_SUCCESS, CallBackStatus::CALL_FALIED, CallBackStatus::CALL_CLOSE,
                        CallBackStatus::CALL_LOADFALIED, CallBackStatus::CALL_ERROR, CallBackStatus::CALL_SKIPPED}) {
        SCOPED_TRACE(static_cast<int>(status));
        int continued = 0;
        remote.ShowInterstitial(Placement::SettingsChange, [&] { ++continued; });
        // At 0.9 seconds the pause still holds; the next step brings the time to about 1.1 and the
        // request goes out.
        f.Step(0.9f);
        EXPECT_TRUE(f.Take().empty());
        f.Step(0.2f);
        EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(3, "cp_003")});
        // Interim reports are not results.
        f.AdResult(AdsType::AT_Interstitial, "cp_003", CallBackStatus::CALL_AD_SHOW);
        EXPECT_EQ(continued, 0);
        f.AdResult(AdsType::AT_Interstitial, "cp_003", status);
        // The same result is sent twice to prove that the second one no longer reaches the
        // callback; the count stays at 1.
        f.AdResult(AdsType::AT_Interstitial, "cp_003", status);
        EXPECT_EQ(continued, 1);
    }
}

TEST_F(Remote, AnInterstitialRefusedByTheAdLockContinuesAtOnce) {
    Serve(kAllOn);
    int continued = 0;
    // No result is delivered for this video, so it still counts as running when the interstitial's
    // turn comes.
    remote.ShowReward("sp_004", nullptr);  // holds the lock, no result yet
    remote.ShowInterstitial(Placement::WinClaim, [&] { ++continued; });
    f.Step(1.5f);
    // The refused interstitial never reaches the bridge, yet its callback must run or the game
    // would wait for a result that cannot come.
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(4, "sp_004")});
}

TEST_F(Remote, TheRatingGateHoldsBannersAndInterstitialsButNotVideos) {
    Serve({{"ad_opts", R"({"banner_on":1,"full_on":1,"rewardedvideo_on":1})"},
           {"app_opts", R"({"rate_pop":3,"ad_after_rate":1})"}});
    // Two wins are one short of rate_pop 3, and ad_after_rate is 1, so banner and interstitial are
    // held.
    Wins(2);
    int continued = 0;
    remote.ShowBanner();
    remote.ShowInterstitial(Placement::WinClaim, [&] { ++continued; });
    // No game time has passed, so the callback must have run inside the call, without the
    // one-second pause.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(remote.ShowRate());
    // The player asks for this video, so the rating gate does not apply to it.
    remote.ShowReward(Placement::FailureContinue, nullptr);
    EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(4, "sp_004")});
    f.AdResult(AdsType::AT_RewardVideo, "sp_004", CallBackStatus::CALL_SUCCESS);

    // The third win meets rate_pop exactly: the banner is let through and the rating form opens.
    Wins(3);
    remote.ShowBanner();
    EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(2, "ba_001")});
    EXPECT_TRUE(remote.ShowRate());
    EXPECT_EQ(f.forms, std::vector<std::string>{R"(20015 "RemoteManager")"});
    // One win later the form must not open again, so the list still holds a single entry.
    Wins(4);
    EXPECT_FALSE(remote.ShowRate());
    EXPECT_EQ(f.forms.size(), 1u);
}

TEST_F(Remote, WinThresholdsGateBannersAndInterstitials) {
    Serve({{"ad_opts", R"({"banner_on":1,"full_on":1,"rewardedvideo_on":0})"},
           {"banner_show_game", "2"},
           {"interstitial_show_game", "3"}});
    // Two wins meet the banner threshold of 2, which is inclusive, but not the interstitial
    // threshold of 3, so the latter only continues.
    Wins(2);
    int continued = 0;
    remote.ShowBanner();
    remote.ShowInterstitial(Placement::WinClaim, [&] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(2, "ba_001")});
    // Rewarded videos switched off: the reward comes without a video.
    std::vector<CallBackStatus> results;
    remote.ShowReward("sp_001", [&](const QXAdData& r) { results.push_back(r.mStatus); });
    // Success arrives before ShowReward returns, so callers must be ready for their callback to
    // run during the call.
    EXPECT_EQ(results, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_TRUE(f.Take().empty());
}

TEST_F(Remote, AMalformedKeyCountsAsAbsentAndTheOthersAreStillRead) {
    Serve({{"ad_opts", R"({"banner_on":1})"},
           {"app_opts", "{not json"},
           {"banner_show_game", "3 games"},
           {"interstitial_show_game", "4"},
           {"GiftInfo", "[1,2]"}});
    remote.ShowBanner();
    EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(2, "ba_001")});
    EXPECT_FALSE(remote.AppOpts());
    // The text "3 games" is rejected as a whole, giving 0 instead of a leading 3, while the plain
    // "4" beside it is read.
    EXPECT_EQ(remote.BannerShowGame(), 0);
    EXPECT_EQ(remote.IntShowGame(), 4);
    // GiftInfo arrived as a list rather than a table, and this fixture has no start configuration,
    // so these are the manager's fallback values.
    EXPECT_EQ(remote.GiftInfo().Sell_Level, 99);
    EXPECT_EQ(remote.GiftInfo().Lock_Level, "5,6,7,8");
}

// Serves three configurations in turn: the first has unreadable ad_opts and fixes nothing, the
// second is adopted, and the third comes too late to change anything.
TEST_F(Remote, ValuesAreFixedByTheFirstCallThatFindsAdOptions) {
    Serve({{"ad_opts", "{broken"}});
    std::vector<CallBackStatus> results;
    auto record = [&](const QXAdData& r) { results.push_back(r.mStatus); };
    remote.ShowReward("sp_002", record);
    EXPECT_EQ(remote.AbDeckAbValue(true), 1);
    EXPECT_EQ(remote.AbHintValue(true), 1);
    EXPECT_FALSE(remote.ShowRate());
    // Without readable ad_opts the reward is granted at once and no video is requested.
    EXPECT_EQ(results, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_TRUE(f.Take().empty());

    Serve({{"ad_opts", R"({"rewardedvideo_on":1})"}, {"GiftInfo", R"({"Sell_Level":3,"Stop":1})"}});
    remote.ShowReward("sp_002", record);
    EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(4, "sp_002")});
    EXPECT_EQ(remote.GiftInfo().Sell_Level, 3);
    EXPECT_EQ(remote.GiftInfo().Stop, 1);
    // Once a video has really been requested, a failure to load reaches the callback as it is and
    // is not turned into success.
    f.AdResult(AdsType::AT_RewardVideo, "sp_002", CallBackStatus::CALL_LOADFALIED);
    EXPECT_EQ(results.back(), CallBackStatus::CALL_LOADFALIED);

    Serve({{"ad_opts", R"({"rewardedvideo_on":0})"}, {"GiftInfo", R"({"Sell_Level":7})"}});
    remote.InitRemote("{}");
    remote.ShowReward("sp_002", record);
    // The third configuration switches videos off and sets Sell_Level to 7, yet a video is still
    // requested and the level stays 3, even after InitRemote.
    EXPECT_EQ(f.Take(), std::vector<std::string>{ShowAd(4, "sp_002")});
    EXPECT_EQ(remote.GiftInfo().Sell_Level, 3);
}

TEST_F(Remote, RemovedAdvertisementsShowNothingAndRewardAtOnce) {
    Serve(kAllOn);
    // Every switch is on, so the purchase alone explains why nothing is shown.
    ShopPayManager::Instance().SetNoAdBought();
    int continued = 0;
    std::vector<CallBackStatus> results;
    remote.ShowBanner();
    remote.ShowInterstitial(Placement::WinClaim, [&] { ++continued; });
    remote.ShowReward("sp_005", [&](const QXAdData& r) { results.push_back(r.mStatus); });
    // Steps past the interstitial pause, so that a request that was merely delayed would be caught
    // by the last check.
    f.Step(2);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(results, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_TRUE(f.Take().empty());
}

// Nothing is served first: closing depends neither on the configuration nor on a banner having
// been shown.
TEST_F(Remote, CloseBannerClosesTheBottomBanner) {
    remote.CloseBanner();
    EXPECT_EQ(f.Take(), std::vector<std::string>{"CloseAd 2"});
}

TEST_F(Remote, ActivityWindowsAreKeptUntilReadableTextReplacesThem) {
    EXPECT_FALSE(remote.Activities());
    // The end time "x" is no date, yet the window is kept, so reading the list does not reject an
    // entry for it.
    Serve({{"ActivityData", R"({"activity":[{"id":3,"startTime":"2026-01-01 00:00:00","endTime":"x"}]})"}});
    remote.InitActivityData();
    ASSERT_TRUE(remote.Activities());
    ASSERT_EQ(remote.Activities()->size(), 1u);
    EXPECT_EQ(remote.Activities()->front().id, 3);
    // Here activity is text instead of a list, so the window read before must survive the second
    // parse.
    Serve({{"ActivityData", R"({"activity":"none"})"}});
    remote.ParseRemoteActivityData();
    EXPECT_EQ(remote.Activities()->size(), 1u);
    // Deck information is looked up apart from the windows: id 3 exists as a window but gives no
    // deck entry.
    EXPECT_EQ(remote.GetRemoteDeckInfoById(3), nullptr);
}

// The answers fit a distance of at least 2 wins from the last yes: 3 is the first, 4 is only one
// win later, and 6 is three later.
TEST_F(Remote, InterstitialFrequencyCountsWinsOrSeconds) {
    Serve({{"full_opts_extra", R"({"times":2,"full_mode":1})"}});
    EXPECT_TRUE(remote.IsShowInterstitialTimes(3));
    EXPECT_FALSE(remote.IsShowInterstitialTimes(4));
    EXPECT_TRUE(remote.IsShowInterstitialTimes(6));
}

// Without full_mode the limit is in seconds. The win count stays 0 throughout, so only the clock
// can change the answer.
TEST_F(Remote, InterstitialFrequencyInSeconds) {
    Serve({{"full_opts_extra", R"({"times":30})"}});
    EXPECT_TRUE(remote.IsShowInterstitialTimes(0));
    f.nowMillis += 29'000;
    EXPECT_FALSE(remote.IsShowInterstitialTimes(0));
    // This makes 59 seconds since the first yes, past the limit of 30; the refusal at 29 seconds
    // did not stop the later yes.
    f.nowMillis += 30'000;
    EXPECT_TRUE(remote.IsShowInterstitialTimes(0));
}

// Uses a plain test because it builds its own fixture, with start text that breaks off after the
// colon. The manager must still answer, with no advertisement options and the fallback gift level.
TEST(RemoteStart, AnUnreadableStartConfigurationIsReportedAndLeavesTheStoreEmpty) {
    RemoteFixture f("{\"mValue\":");
    sol::test::ExpectErrorLog("RemoteConfig is unreadable");
    auto& remote = RemoteManager::Instance();
    remote.ShowBanner();
    EXPECT_FALSE(remote.AdOpts());
    EXPECT_EQ(remote.GiftInfo().Sell_Level, 99);
}

}  // namespace
}  // namespace sol::game::test
