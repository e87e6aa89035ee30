/*
 * Runs the platform component and the services on top of it through the real JNI bridge into the
 * Java fixture. Requests go from a service to the component, over the bridge and into the
 * fixture's log, where the first test compares them. Answers take the way back in the second test:
 * a Java thread sends a message, it waits, and Update hands it to the callback on the test's
 * thread. Clock and ticks come from the test, so nothing depends on real time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/platform/AnalyticsBase.h"
#include "framework/platform/GPConstant.h"
#include "framework/platform/GPServices.h"
#include "framework/platform/JniComponent.h"
#include "framework/platform/PlatformComponentBase.h"
#include "jni/JavaFixture.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

namespace Variant = GPConstant::LeaderboardVariant;

// Many requests share this one Java method. What follows the last bar is the request's name,
// another bar and its argument, often a JSON text.
constexpr const char* Custom = "framework customMethod(Ljava/lang/String;Ljava/lang/String;)V|";

// The platform component on the Java bridge, as a phone build makes it.
class PlatformOnJava : public ::testing::Test {
protected:
    // Builds the component with the test's clock and a factory for the bridge, then starts it and
    // clears both logs, so that calls made while starting do not count in a test.
    PlatformOnJava() {
        PlatformEnvironment environment;
        // Reads the member at each call, so a test that changes nowMillis moves the component's
        // clock.
        environment.NowMillis = [this] { return nowMillis; };
        // Grows by one with each ask, so no two asks see the same tick.
        environment.LocalTicks = [this] { return ++ticks; };
        // The component passes itself in as the host, and the bridge gets the component's own two
        // class names, so those names are under test too.
        component = std::make_unique<PlatformComponentBase>(timers, std::move(environment), [](auto& host) {
            return std::make_unique<JniComponent>(host, test::TestJavaMachine(), PlatformComponentBase::mClassName,
                                                  PlatformComponentBase::mBaseClassName);
        });
        component->Platform();
        test::TakeJavaCalls();
        test::TakeJavaOutput();
    }
    void TearDown() override { EXPECT_EQ(test::TakeJavaOutput().find("WARNING"), std::string::npos); }
    // Timers, clock and ticks stand before the component, so they exist before it is built and are
    // destroyed after it.
    Timers timers;
    std::int64_t nowMillis = 5'000'000;
    std::int64_t ticks = 0;
    std::unique_ptr<PlatformComponentBase> component;
};

// The number at the end of each callBackName counts up across both services, because they share
// one component: the leaderboards take 1 to 4, the saves 5 and 6, the leaderboards 7. Adding or
// moving a row that registers a callback shifts the numbers after it.
TEST_F(PlatformOnJava, ServicesReachTheirJavaMethodsWithTheirArguments) {
    auto analytics = AnalyticsBase::Create(*component);
    GPLeaderboardService leaderboards(*component);
    GPSaveGameService saves(*component);
    // The expected text is an owned string because many rows join it from the shared prefix. The
    // calls capture the services by reference and run only inside this test.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    // In these JSON arguments the key's ending tells the type, as in score_long, while the value
    // is a text, so booleans are written "True" and "False". The number is used up even when the
    // callback is null. LoadSnapshot and ShowSavedGamesUI carry no callback and leave the counter
    // alone, and ResolvedSnapshot registers under the WriteSnapshot name.
    const std::vector<Case> cases = {
        {"top scores",
         [&] {
             leaderboards.LoadTopScores(1, Variant::TimeSpan_TIME_SPAN_WEEKLY,
                                        Variant::CollectionType_COLLECTION_PUBLIC, 25, false, nullptr);
         },
         std::string(Custom) +
             R"(LoadTopScores|{"type_int":"1","timeSpan":"TimeSpan.TIME_SPAN_WEEKLY","collection":"CollectionType.COLLECTION_PUBLIC","maxResults_int":"25","forceReload_boolean":"False","callBackName":"LoadTopScores_1"})"},
        // A score is 64 bits wide all the way to the platform side.
        {"submit score", [&] { leaderboards.SubmitScoreByCallBack(2, 9000000000, nullptr); },
         std::string(Custom) +
             R"(SubmitScore|{"type_int":"2","score_long":"9000000000","callBackName":"SubmitScore_2"})"},
        {"player score",
         [&] {
             leaderboards.LoadCurrentPlayerScore(1, Variant::TimeSpan_TIME_SPAN_ALL_TIME,
                                                 Variant::CollectionType_COLLECTION_FRIENDS, nullptr);
         },
         std::string(Custom) +
             R"(LoadCurrentPlayerScore|{"type_int":"1","timeSpan":"TimeSpan.TIME_SPAN_ALL_TIME","collection":"CollectionType.COLLECTION_FRIENDS","callBackName":"LoadCurrentPlayerScore_3"})"},
        {"player icon", [&] { leaderboards.GetLeaderboardPlayIcon("g-17", nullptr); },
         std::string(Custom) +
             R"(GetLeaderboardPlayIcon|{"playerId":"g-17","callBackName":"GetLeaderboardPlayIcon_4"})"},
        {"write snapshot", [&] { saves.WriteSnapshot("{\"gold\":3}", nullptr); },
         std::string(Custom) + R"(WriteSnapshot|{"saveData":"{\"gold\":3}","callBackName":"WriteSnapshot_5"})"},
        {"resolve snapshot", [&] { saves.ResolvedSnapshot(false, nullptr); },
         std::string(Custom) +
             R"(ResolvedSnapshot|{"isSaveConflict_boolean":"False","callBackName":"WriteSnapshot_6"})"},
        {"load snapshot", [&] { saves.LoadSnapshot("slot1"); },
         std::string(Custom) + R"(LoadSnapshot|{"saveName":"slot1"})"},
        {"saved games screen", [&] { saves.ShowSavedGamesUI(); }, std::string(Custom) + "ShowSavedGamesUI|"},
        {"signed-in player's snapshot", [&] { saves.LoadSnapshotByPlayerId(); },
         std::string(Custom) + R"(LoadSnapshot|{"saveName":""})"},
        {"scores around the player",
         [&] {
             leaderboards.LoadPlayerCenteredScores(3, Variant::TimeSpan_TIME_SPAN_DAILY,
                                                   Variant::CollectionType_COLLECTION_PUBLIC, 10, true, nullptr);
         },
         std::string(Custom) +
             R"(LoadPlayerCenteredScores|{"type_int":"3","timeSpan":"TimeSpan.TIME_SPAN_DAILY","collection":"CollectionType.COLLECTION_PUBLIC","maxResults_int":"10","forceReload_boolean":"True","callBackName":"LoadPlayerCenteredScores_7"})"},
        {"level end", [&] { analytics->TrackLevelEnd("12"); },
         R"(framework onTrack(Ljava/lang/String;Ljava/lang/String;)V|level_end|{"level_name":"12","success":true,"TrackType":7})"},
        {"counted event", [&] { analytics->LevelEnd("5", 0, false); },
         R"(framework onEventCount(Ljava/lang/String;Ljava/lang/String;)V|level_end|{"level_name":"5"})"},
        {"timer", [&] { analytics->TrackTimerStart(3); },
         R"(framework onTrackTimer(Ljava/lang/String;Ljava/lang/String;)V|Event3|{"TrackTimerAction":"trackTimerStart","TrackType":3})"},
        {"user property", [&] { analytics->UserSetData("gold", 30, true); },
         R"(framework onUserProperty(Ljava/lang/String;Ljava/lang/String;)V|userSet|{"gold":30})"},
        {"resource", [&] { analytics->OnResourceAction("gold", 0, "wand", "magic"); },
         "framework OnResourceAction(ILjava/lang/String;FLjava/lang/String;Ljava/lang/String;)V|2|gold|0.0|wand|magic"},
        {"process", [&] { analytics->OnProcessCompleteAction("chapter", "1", "2", 3.5f); },
         "framework OnProcessAction(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;F)V|"
         "complete|chapter|1|2|3.5"},
        {"consent", [&] { component->CMPPolicyRequest(); }, std::string(Custom) + "CMPPolicy|request"},
        {"review", [&] { component->GotoReview(5); }, std::string(Custom) + "GotoReview|5"},
        {"clipboard", [&] { component->CopyToClipboard("x"); }, std::string(Custom) + "copyTextToClipboard|x"},
        {"crash report",
         [&] {
             // Makes two Java calls: the stack goes out unchanged as a LogNormal text, then the
             // exception follows with its frame in the short form.
             component->RecordCustomException("NullReference", "deck id missing", "Game.Win () (at Game/Game.cpp:3)");
         },
         std::string(Custom) +
             "LogNormal|Game.Win () (at Game/Game.cpp:3)\n"
             "framework logException(Ljava/lang/Throwable;)V|java.lang.Exception|NullReference:deck id missing|"
             "Game.Win@Game.cpp:3"},
        {"purchase", [&] { component->ToPay(3, QXPayType::Sku, nullptr); }, "framework toPay(II)V|3|2"},
        {"rewarded video", [&] { component->ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", nullptr); },
         R"(framework ShowConfigAd(Ljava/lang/String;)V|{"mCpPlaceId":"sp_001","mType":4,"mPosX":0,"mPosY":0,"mValue":0,"mHeight":0,"mWidth":0,"mGameCount":0,"mRoundCount":0,"mStage":0})"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        item.call();
        // Taking the log here keeps rows apart and makes any additional call fail the row that
        // made it.
        EXPECT_EQ(test::TakeJavaCalls(), item.expected);
    }
}

// Each reply is arranged directly before its call. Two of them hang on customMethod, so the second
// is set only after the first has been used.
TEST_F(PlatformOnJava, AnswersFromJavaThreadsReachTheirCallbacksOnTheMainThread) {
    GPLeaderboardService leaderboards(*component);
    GPSaveGameService saves(*component);
    std::vector<std::string> heard;
    // The component is new, so its first callback gets number 1; the reply must carry exactly that
    // name to find its callback.
    test::ReplyFromJava(
        "customMethod", "PlatformCallBack",
        R"({"callBackName":"GetLeaderboardPlayIcon_1","playerId":"g-17","playerIcon":"iVBORw0K","status":1})");
    leaderboards.GetLeaderboardPlayIcon("g-17", [&](const PlayerIconData& icon) { heard.push_back(icon.playerId); });
    // LoadSnapshot takes no callback of its own, so its answer comes through this standing one on
    // the service.
    saves.OnGetSnapshotCallBack = [&](const SnapshotData& data) { heard.push_back("snapshot " + data.saveName); };
    test::ReplyFromJava("customMethod", "OnGetSnapshot", R"({"saveName":"slot1","isConflict":true})");
    saves.LoadSnapshot("slot1");
    test::ReplyFromJava("toPay", "PaymentReturnData", R"({"mPayId":3,"mStatus":1})");
    component->ToPay(3, QXPayType::Sku,
                     [&](const QXPayData& result) { heard.push_back("paid " + std::to_string(result.mPayId)); });
    test::ReplyFromJava("ShowConfigAd", "OnVideoAdReward", R"({"mType":4,"mPlaceId":"sp_001","mStatus":1})");
    component->ShowConfigAd(AdsType::AT_RewardVideo, "sp_001", [&](const QXAdData&) { heard.push_back("watched"); });
    // The requests have been made, yet no callback may run before Update.
    EXPECT_TRUE(heard.empty());
    // Set by the ad request itself and held until the reward message has been handled.
    EXPECT_TRUE(component->mIsShowingAd);
    component->Update();
    // A single Update delivers all four, in the order the requests were made.
    EXPECT_EQ(heard, (std::vector<std::string>{"g-17", "snapshot slot1", "paid 3", "watched"}));
    EXPECT_FALSE(component->mIsShowingAd);
    // The service also keeps the icon under the player's id, beyond handing it to the callback.
    ASSERT_NE(leaderboards.GetPlayerIconData("g-17"), nullptr);
    EXPECT_TRUE(saves.SnapshotData->isConflict);
}

}  // namespace
}  // namespace sol
