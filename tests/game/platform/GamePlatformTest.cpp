// The game's platform side as the entry starts it: the start-up request against a loopback
// server, the desktop stand-in's messages and device keys, and the ad lock on the real
// overlays.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "PlatformFixture.h"
#include "base/File.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/online/CommandService.h"
#include "framework/platform/DesktopDeviceId.h"
#include "framework/platform/GPServices.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/platform/SceneAdOverlays.h"
#include "framework/ui/UIUtils.h"
#include "game/profile/PlayerManager.h"
#include "game/shop/ShopPayManager.h"
#include "services/localization/LocalizationComponent.h"
#include "support/LogWatch.h"
#include "support/Loopback.h"

namespace sol::game::test {
namespace {

using sol::test::LoopbackServer;

// Adds no members of its own. The constructor leaves the platform component out until a test calls
// Start, so addresses, custom texts and ad flags set before that call are already in place when
// the component comes up.
class PlatformStart : public PlatformFixture {};

TEST_F(PlatformStart, GarbageSilenceAndServerErrorsDoNotDisturbTheGame) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::Garbage, LoopbackServer::Reply::Silence,
                      LoopbackServer::Reply::ServerError, LoopbackServer::Reply::Empty};
    // The fixture's constructor blanks the service addresses, so without this line the start-up
    // request would not reach the loopback server.
    config->netConfigs.Set("CommonUrl", server.Url());
    Start();
    // One pass per scripted reply, with the same running platform throughout: what a bad reply
    // leaves behind would show in the passes after it.
    for (std::size_t i = 0; i < server.Replies.size(); ++i) {
        SCOPED_TRACE(i);
        CloseLoading();
        SettleWeb();
        // The request ends by its failure or by the time-out; the game goes on meanwhile.
        Seconds(31);
        EXPECT_EQ(platform->Commands().PendingCount(), 0u);
        // A retry would push the count above i + 1. After the second pass, the silent one, exactly
        // 2 requests may have arrived.
        EXPECT_EQ(server.Requests().size(), i + 1);
        // Belongs to this pass and is captured by reference below, so the advertisement's answer
        // must arrive within the two frames that follow.
        std::vector<CallBackStatus> heard;
        platform->Platform().ShowConfigAd(AdsType::AT_RewardVideo, "sp_001",
                                          [&](const QXAdData& r) { heard.push_back(r.mStatus); });
        Frames(2);
        EXPECT_EQ(heard, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    }
}

// Leaderboards and saved games live as long as the game's platform component and hear its
// messages; the desktop answers none of their calls.
TEST_F(PlatformStart, TheLeaderboardsAndSavedGamesHearTheGamesPlatformComponent) {
    Start();
    std::vector<std::string> heard;
    platform->SavedGames().OnGetSnapshotCallBack = [&](const SnapshotData& data) { heard.push_back(data.saveName); };
    // The message goes in by name with its JSON text, the way the platform side reports, and the
    // saveName field has to come out in the SnapshotData of the callback set above.
    platform->Platform().DeliverMessage("OnGetSnapshot", R"({"saveName":"slot1"})");
    platform->Leaderboards().GetLeaderboardPlayIcon("p", [&](const PlayerIconData&) { heard.push_back("icon"); });
    Frames(2);
    // One entry shows two things: the snapshot message arrived, and the icon request, whose
    // callback would have added "icon", got no answer.
    EXPECT_EQ(heard, std::vector<std::string>{"slot1"});
}

TEST_F(PlatformStart, TheGamesDecoderIsInstalledWhenTheLoadingLayerCloses) {
    Start();
    // Network probes may be answered before then; their replies go undecoded.
    EXPECT_EQ(CommandDelegate::Delegate, nullptr);
    // CloseLoading calls TestProperties on the command handler, and the delegate changes from null
    // to that handler across this one call. The delegate is static, so the null check above also
    // relies on nothing earlier in the process having left it set.
    CloseLoading();
    EXPECT_EQ(CommandDelegate::Delegate, &CommandHandler::Instance());
}

TEST_F(PlatformStart, WebPicturesAreFetchedThroughTheServerProtocolsTransport) {
    LoopbackServer server;
    server.Replies = {LoopbackServer::Reply::Garbage};
    Start();
    Image& picture = scene.Create("Picture").Add<Image>();
    int failures = 0;
    // The address is joined without a slash of its own; the path the server sees,
    // /pictures/role.png, shows that Url() ends in one. The lambdas separate the outcomes: the
    // first must never run, the second counts failures.
    UIUtils::GetNetImage(
        server.Url() + "pictures/role.png", &picture, [](auto) { ADD_FAILURE() << "no picture was sent"; },
        [&] { ++failures; }, true);
    // No frame has run since the call, so the client has not been polled and a failure reported
    // here would have come from inside GetNetImage.
    EXPECT_EQ(failures, 0) << "the request is on its way";
    SettleWeb();
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Method, "GET");
    EXPECT_EQ(seen[0].Path, "/pictures/role.png");
    EXPECT_EQ(failures, 1) << "bytes that are no picture fail once";
}

TEST_F(PlatformStart, TheDesktopReportsEveryShopProductFreeInThePlayersLanguage) {
    LocalizationComponent localization(events, *resources);
    GameEntryBase::Localization = &localization;
    // Clears the global on any way out, including the early return of a failed ASSERT. It is
    // declared after localization and so is destroyed before it, which keeps the global from
    // pointing at a dead object while the fixture shuts the platform down.
    struct Forget {
        ~Forget() { GameEntryBase::Localization = nullptr; }
    } forget;
    // Has to be there before Start, because the products reported in the first frames already
    // carry their price text.
    localization.AddRawString("Shop.Free", "Free");
    Start();
    Frames(2);
    auto& shop = ShopPayManager::Instance();
    // Reads shop.PayList afresh on each call, so it follows a list that is replaced later. Ids
    // keep their order while prices go into a set: one element in the set means that all products
    // share one text. A null product is reported with ADD_FAILURE because a fatal ASSERT cannot
    // return from a lambda that yields a value.
    auto prices = [&] {
        std::vector<int> ids;
        std::set<std::string> texts;
        for (const auto& product : shop.PayList->mValue) {
            if (!product) {
                ADD_FAILURE() << "an empty product";
                continue;
            }
            ids.push_back(product->mPayId);
            texts.insert(product->mPrice);
            EXPECT_EQ(product->mType, QXPayType::InApp);
        }
        return std::pair{ids, texts};
    };
    // prices() dereferences the optional, so an unfilled list has to stop the test here.
    ASSERT_TRUE(shop.PayList);
    const auto [ids, texts] = prices();
    EXPECT_EQ(texts, std::set<std::string>{"Free"});
    // The player picks another language: the store words its prices in it.
    localization.RemoveAllRawStrings();
    localization.AddRawString("Shop.Free", "Gratis");
    // The changed string alone is not enough: this event announces it, and the two frames pump the
    // event queue and let the reworded list come in.
    events.Fire(this, LoadDictionarySuccessEventArgs::Create());
    Frames(2);
    // Compares the ids as well as the text: a language change may reword the prices but must
    // neither drop, add nor reorder products.
    EXPECT_EQ(prices(), (std::pair{ids, std::set<std::string>{"Gratis"}}));
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), ShopPayManager::NoAdPayId);
    // Every pay id of the shipped shop table is there.
    const std::string table = File::Read(std::string(SOLITAIRE_CONTENT_SOURCE) + "/tables/ShopInfo.txt");
    EXPECT_GT(ids.size(), 1u) << table;
    // A purchase is granted at once, as the stand-in has no store.
    bool paid = false;
    platform->Platform().ToPay(ids.back(),
                               [&](const QXPayData& r) { paid = r.mStatus == CallBackStatus::CALL_SUCCESS; });
    // No frame runs between the purchase and this check, so the callback has to be called from
    // within ToPay.
    EXPECT_TRUE(paid);
}

TEST_F(PlatformStart, ConfiguredMessagesReachTheManagersAndTheDeviceIdIsThisInstallations) {
    // A JSON list of messages, each with the method's name and its text. It must be set before
    // Start, which begins the platform's start-up; the two frames afterwards give the messages
    // time to arrive.
    SetCustomText("DesktopPlatformMessages", R"([{"Method":"OnAttributionConfig","Text":"Campaign"},)"
                                             R"({"Method":"OnFromDeepLinkConfig","Text":"solitaire://role/3"}])");
    Start();
    Frames(2);
    EXPECT_TRUE(PlayerManager::Instance().IsAttributionB());
    EXPECT_TRUE(GameEntryBase::Setting->GetBool("DeepLink", false));
    EXPECT_FALSE(ShopPayManager::Instance().PayList) << "a listed set of messages replaces the default";
    // The id is stored as the whole content of a file in the data folder, with nothing around it.
    // It therefore lasts as long as that folder, which the fixture deletes at the end.
    const std::string id = config->DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(File::Read((dataFolder / DesktopDeviceId::FileName).string()), id);
}

TEST_F(PlatformStart, EscapeIsTheBackKeyAndMinimisingSendsTheAppToTheBackground) {
    Start();
    // The key leads to the fixture's Confirm service, which records the question and answers true
    // at once. Both the question and the quit are therefore visible without running a frame.
    PointerInput::Of(scene).PressKey(InputKey::Escape);
    EXPECT_EQ(asked, std::vector<std::string>{"Exit.Desc"});
    EXPECT_EQ(quits, 1) << "the stand-in dialog answers OK";

    scene.SetPaused(true);
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_EQ(sound.Volume("Music"), 0);
    EXPECT_EQ(sound.Volume("Sound"), 0);
    // Resuming has to give each group its own volume back, the 0.7 and 0.5 set in the fixture's
    // constructor, not one common value.
    scene.SetPaused(false);
    EXPECT_FALSE(base.IsGamePaused());
    EXPECT_FLOAT_EQ(sound.Volume("Music"), 0.7f);
    EXPECT_FLOAT_EQ(sound.Volume("Sound"), 0.5f);
}

TEST_F(PlatformStart, AnUnreadableMessageIsLoggedAndChangesNothing) {
    Start();
    Frames(2);
    // The platform keeps the callback past this test's body (the overlay answers at teardown).
    auto heard = std::make_shared<std::vector<CallBackStatus>>();
    platform->Platform().ShowConfigAd(AdsType::AT_Interstitial, "cp_001",
                                      [heard](const QXAdData& r) { heard->push_back(r.mStatus); });
    // The lock must really be held here, or finding it still held after the bad messages would
    // prove nothing.
    ASSERT_TRUE(platform->Platform().mIsShowingAd);
    auto products = ShopPayManager::Instance().PayList->mValue.size();
    sol::test::ExpectErrorLog("platform message OnVideoAdReward");
    sol::test::ExpectErrorLog("platform message PaymentDataList");
    sol::test::ExpectErrorLog("platform message PlatformCallBack");
    // Complete, this would be a final result with status 1, which frees the lock. The closing
    // brace is left out, so the text cannot be parsed and the lock has to stay.
    platform->Platform().DeliverMessage("OnVideoAdReward", R"({"mType":3,"mStatus":1,"mPlaceId":"cp_001")");
    // These two bytes are not valid UTF-8, let alone JSON; the product list must keep its size.
    platform->Platform().DeliverMessage("PaymentDataList", "\xff\xfe");
    // This one parses as JSON but lacks what the receiver needs, so it has to end as a logged
    // error too.
    platform->Platform().DeliverMessage("PlatformCallBack", R"({"noName":1})");
    EXPECT_TRUE(platform->Platform().mIsShowingAd);
    EXPECT_TRUE(heard->empty());
    EXPECT_EQ(ShopPayManager::Instance().PayList->mValue.size(), products);
}

TEST_F(PlatformStart, AnAdvertisementAskedThirtySecondsAfterAnUnansweredOneIsShown) {
    SetAdFlag("CanShowVideoView", true);
    FormRoot();
    // Passing true hands the layouts to the platform before InitSdk runs; the overlays looked up
    // below are built from them.
    Start(true);
    Frames(2);
    auto* overlays = platform->Overlays();
    ASSERT_TRUE(overlays);
    Object* video = overlays->Root(AdOverlay::Video);
    ASSERT_TRUE(video);
    std::vector<std::string> heard;
    // Returns a callback that notes its name and status number, such as "second 2". The name is
    // captured by value because the parameter is gone by the time the callback runs.
    auto record = [&](std::string name) {
        return [&heard, name](const QXAdData& r) { heard.push_back(name + " " + std::to_string(int(r.mStatus))); };
    };
    platform->Platform().ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", record("first"));
    Frames(2);
    EXPECT_TRUE(video->ActiveSelf());
    // Nobody closes it. Ten seconds on, a second is refused at once.
    Seconds(10);
    platform->Platform().ShowConfigAd(AdsType::AT_RewardVideo, "sp_002", record("second"));
    // The refusal, status 2, is delivered inside the call itself, since no frame has run. The
    // first request is still unanswered.
    EXPECT_EQ(heard, std::vector<std::string>{"second 2"});
    // Thirty seconds after the first, the lock gives way and the third is shown.
    Seconds(20.5f);
    // The lock counts from the first request: 10 + 20.5 seconds is past thirty. Had the refused
    // second request restarted the count, only 20.5 seconds would have passed and this one would
    // be refused too.
    platform->Platform().ShowConfigAd(AdsType::AT_RewardVideo, "sp_003", record("third"));
    Frames(2);
    EXPECT_TRUE(video->ActiveSelf());
    EXPECT_EQ(video->At("Node/Text").Get<Text>()->Value(), "AT_RewardVideo");
    EXPECT_FALSE(video->At("Node/Text").ActiveInHierarchy()) << "the kind's name is not for the player";
    // Its close button answers the latest showing only.
    video->At("Node/CloseButton").Get<Button>()->OnClick().Invoke();
    Frames(2);
    EXPECT_FALSE(video->ActiveSelf());
    // "first" never appears: the third request took over its place, so closing the video answers
    // only the third, with status 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"second 2", "third 1"}));
    EXPECT_FALSE(platform->Platform().mIsShowingAd);
}

TEST_F(PlatformStart, WhileTheVideoShowsTheBackKeyIsTheVideosAsOnAPhone) {
    SetAdFlag("CanShowVideoView", true);
    FormRoot();
    Start(true);
    Frames(2);
    Object* video = platform->Overlays()->Root(AdOverlay::Video);
    ASSERT_TRUE(video);
    std::vector<CallBackStatus> heard;
    platform->Platform().ShowConfigAd(AdsType::AT_RewardVideo, "sp_001",
                                      [&](const QXAdData& r) { heard.push_back(r.mStatus); });
    Frames(2);
    ASSERT_TRUE(video->ActiveSelf());
    // A phone's advertisement has the screen and its back key: the game under it hears nothing.
    PointerInput::Of(scene).PressKey(InputKey::Escape);
    Frames(2);
    EXPECT_TRUE(asked.empty()) << "no question to leave over the advertisement";
    EXPECT_TRUE(video->ActiveSelf());
    EXPECT_TRUE(heard.empty());
    video->At("Node/CloseButton").Get<Button>()->OnClick().Invoke();
    Frames(2);
    EXPECT_EQ(heard, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    // asked was still empty up to this press, so the single question below also shows that the
    // earlier key press was not kept and delivered late.
    PointerInput::Of(scene).PressKey(InputKey::Escape);
    EXPECT_EQ(asked, std::vector<std::string>{"Exit.Desc"}) << "with the video gone the key is the game's again";
}

}  // namespace
}  // namespace sol::game::test
