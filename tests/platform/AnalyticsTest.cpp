/*
 * Drives the analytics front end and the leaderboard and saved-game services against a bridge that
 * writes calls down as lines of text, so that tests compare whole lists of lines. A call runs from
 * the analytics object or a service through one shared platform component to the bridge; an answer
 * comes back when a test hands a JSON message to DeliverMessage. Requests are told apart by a
 * number from the fixture's counter, so an answer has to name both operation and number, as in
 * LoadTopScores_1. Take empties the list, and later checks see just what came after it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/Base64.h"
#include "base/Log.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/platform/GPServices.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/PlatformInterface.h"
#include "support/LogWatch.h"
#include "support/TestBridgeHost.h"

namespace sol {
namespace {

// Records the analytics and custom calls that reach the platform side.
class AnalyticsBridge : public PlatformInterface {
public:
    AnalyticsBridge(BridgeHost& host, std::vector<std::string>& calls)
        : PlatformInterface(host, DesktopBridgeConfig{}), mCalls(calls) {}
    void OnEventCount(std::string_view name, std::string_view json) override { Add("event", name, json); }
    void OnTrack(std::string_view name, std::string_view json) override { Add("track", name, json); }
    void OnTrackTimer(std::string_view name, std::string_view json) override { Add("timer", name, json); }
    void OnUserProperty(std::string_view kind, std::string_view json) override { Add("property", kind, json); }
    // The amount and the last two texts are left out of the line, so a resource check covers the
    // type number and the currency. The type follows the sign of the amount: 5 arrives as type 1,
    // while 0 and -5 arrive as type 2.
    void OnResourceAction(int type, std::string_view currency, float, std::string_view, std::string_view) override {
        Add("resource", std::to_string(type), currency);
    }
    void CustomMethod(std::string_view action, std::string_view text) override { Add("custom", action, text); }
    void OnEventUserProperty(std::string_view name, std::string_view text) override { Add("user", name, text); }
    void OnProcessAction(std::string_view status, std::string_view a, std::string_view b, std::string_view c,
                         float score) override {
        Add("process", status,
            std::string(a) + "," + std::string(b) + "," + std::string(c) + "," +
                std::to_string(static_cast<int>(score)));
    }

private:
    // Joins the three parts with single spaces and adds them at the end, so the list keeps call
    // order. An empty parameter text still leaves its space behind, which is why expected lines
    // such as "track nothing " end in one.
    void Add(const char* what, std::string_view name, std::string_view json) {
        mCalls.push_back(std::string(what) + " " + std::string(name) + " " + std::string(json));
    }
    std::vector<std::string>& mCalls;
};

std::string ParamJsonOf(const PlatformComponentBase::ParamMap& map) { return PlatformComponentBase::ParamJson(map); }

class Analytics : public ::testing::Test {
protected:
    Analytics() {
        PlatformEnvironment environment;
        // Counting readings instead of real time makes the request names predictable: the first
        // request of a test ends in _1, the next in _2, whichever service sends it. An extra
        // reading would shift the later numbers and leave their answers without a callback.
        environment.LocalTicks = [this] { return ++ticks; };
        component = std::make_unique<PlatformComponentBase>(
            timers, environment, [this](auto& host) { return std::make_unique<AnalyticsBridge>(host, calls); });
        analytics = AnalyticsBase::Create(*component);
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    // The order of these members matters, because they are destroyed from the last to the first:
    // the analytics object goes before the component it was created on, and the component before
    // the timers, the counter and the list that it or its bridge refers to.
    Timers timers;
    std::int64_t ticks = 0;
    std::vector<std::string> calls;
    std::unique_ptr<PlatformComponentBase> component;
    std::unique_ptr<AnalyticsBase> analytics;
};

TEST_F(Analytics, EventsCarryTheirParametersAndTrackedOnesTheirProviders) {
    analytics->TrackLevelEnd("12");
    analytics->TrackLevelEnd("13", 42, false);
    // The untracked form writes its values as text and leaves out what is zero or false: time 0
    // with a failure sends the level name alone, while 9 with a success adds "True" and "9".
    analytics->LevelEnd("5", 0, false);
    analytics->LevelEnd("6", 9, true);
    // With no bag there is nothing to put the provider in, so the parameter text stays empty and
    // SS does not show. The timer end below gets no bag either, yet sends one to carry its action.
    analytics->Track("nothing", std::nullopt, TrackType::SS);
    analytics->Track(4, "name", "x", TrackType::AF);
    analytics->SendEvent(3);
    analytics->OnPageStart("Shop");
    analytics->OnResourceAction("gold", 0, "wand", "magic");
    analytics->OnResourceAction("gold", 5, "wand", "magic");
    analytics->TrackTimerEnd(2, std::nullopt);
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          R"(track level_end {"level_name":"12","success":true,"TrackType":7})",
                          R"(track level_end {"level_name":"13","success":false,"qx_time":42.0,"TrackType":7})",
                          R"(event level_end {"level_name":"5"})",
                          R"(event level_end {"level_name":"6","success_bool":"True","qx_time_long":"9"})",
                          "track nothing ",
                          R"(track Event4 {"name":"x","TrackType":4})",
                          "event Event3 ",
                          R"(event Shop_Start {"game_event":"1"})",
                          "resource 2 gold",
                          "resource 1 gold",
                          R"(timer Event2 {"TrackTimerAction":"trackTimerEnd","TrackType":3})",
                      }));
}

TEST_F(Analytics, ATrackedBagShowsItselfWithItsEventInTheDebugLog) {
    QXConfigComponent config;
    config.mCustomDic.Set("ShowAllLog", QXGroup(QXGroup::DataType::Bool, "ShowAllLog", true));
    // Both statics point at objects that live no longer than this test, so they go back to null
    // before it ends. The ASSERT comes after that, as a failing one returns at once and would
    // leave the pointers dangling and the sink in place.
    GameEntryBase::QXConfig = &config;
    GameEntryBase::Platform = component.get();
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view line) {
        if (line.find("AnalyticsData->") != std::string_view::npos) lines.emplace_back(line);
    });
    analytics->TrackLevelStart("7");
    Log::RemoveSink(sink);
    GameEntryBase::QXConfig = nullptr;
    GameEntryBase::Platform = nullptr;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"(AnalyticsData->level_start={"level_name":"7","TrackType":7})"), std::string::npos);
}

TEST_F(Analytics, NewPlayerStepsStopAfterTheTenth) {
    // Each call sends the whole path so far, joined by bars: the third sends "s1|s2|s3". Calls
    // eleven and twelve send nothing, so twelve calls leave ten events and the last one ends at
    // s10.
    for (int i = 1; i <= 12; ++i)
        analytics->NewPlayerStep("s" + std::to_string(i));
    auto sent = Take();
    ASSERT_EQ(sent.size(), 10u);
    EXPECT_EQ(sent.front(), R"(event step {"step":"s1"})");
    EXPECT_EQ(sent.back(), R"(event step {"step":"s1|s2|s3|s4|s5|s6|s7|s8|s9|s10"})");
    // Steps are counted, not read from the text: an empty first name still takes its place.
    auto fresh = AnalyticsBase::Create(*component);
    // A new object starts its own count and its own path. The empty name sends an empty path, and
    // the bar before b in the second event shows that it was counted as a first step.
    fresh->NewPlayerStep("");
    fresh->NewPlayerStep("b");
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(event step {"step":""})", R"(event step {"step":"|b"})"}));
}

TEST_F(Analytics, EveryTimerActionAndPropertyKindReachesThePlatform) {
    AnalyticsData bag;
    // The bag already holds a TrackType of 0 in front of the level. Track overwrites that value
    // with the 6 of BP but keeps its place, so the member comes first here and last in bags that
    // did not have it.
    bag.SetValue("TrackType", 0);
    bag.SetValue("level", 3);
    analytics->Track("own_type", bag, TrackType::BP);
    bag.EventId = "own_type";
    bag.Release();
    EXPECT_EQ(bag.Count(), 0u);
    EXPECT_TRUE(bag.EventId.empty());
    analytics->TrackTimerStart(1);
    analytics->TrackTimerPause(1);
    analytics->TrackTimerResume(1);
    // The last argument decides when a property leaves: false stores it, true stores it and sends
    // what waits in the same store. So rate goes out together with vip in one line, in the order
    // they were set.
    analytics->DynamicCommonProperties("rate", 0.5, false);
    analytics->DynamicCommonProperties("vip", true, true);
    analytics->UserPublic("channel", "web", true);
    analytics->UserSetOnce("first", "2026-12-30", true);
    analytics->UserSet("name", "a \"quoted\" name", true);
    analytics->UserSetOnceData();
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          R"(track own_type {"TrackType":6,"level":3})",
                          R"(timer Event1 {"TrackTimerAction":"trackTimerStart","TrackType":3})",
                          R"(timer Event1 {"TrackTimerAction":"trackTimerPause","TrackType":3})",
                          R"(timer Event1 {"TrackTimerAction":"trackTimerResume","TrackType":3})",
                          R"(property userPublic {"rate":0.5,"vip":true})",
                          R"(property userPublic {"channel":"web"})",
                          R"(property userSetOnce {"first":"2026-12-30"})",
                          R"(property userSet {"name":"a \"quoted\" name"})",
                      }));
}

TEST_F(Analytics, UserPropertiesWaitForTheFlushOfTheirKind) {
    analytics->UserSetData("gold", 30, true);
    analytics->UserSetData("x", 1, false);
    analytics->UserSetOnceData("first", "day", false);
    analytics->UserAddDic("wins", 2, false);
    EXPECT_EQ(Take(), std::vector<std::string>{R"(property userSet {"gold":30})"});
    // Sends nothing although wins is waiting: what UserAddDic puts aside goes out through
    // UserAddDic itself, as the last call shows.
    analytics->UserAdd();
    analytics->UserSetData("y", true, true);
    analytics->UserSetOnceData();
    // The later value takes the place of the waiting 2 and is not added to it, so 3 goes out and
    // not 5. UserAddDic sends it as the text "3", while UserAdd in the next test sends a number.
    analytics->UserAddDic("wins", 3, true);
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(property userSet {"x":1,"y":true})",
                                                R"(property userSetOnce {"first":"day"})",
                                                R"(property userAdd {"wins":"3"})"}));
}

TEST_F(Analytics, EachFormOfAnEventSendsItsOwnNameAndParameters) {
    PlatformComponentBase::ParamMap map;
    map.set("a", "1");
    analytics->SendEvent("named", &map);
    analytics->OnEvent("bare", nullptr);
    analytics->SendEvent(7, "k", "v");
    analytics->OnEventUserProperty("role", "3");
    analytics->LevelStart("4");
    analytics->LevelEnd("4");
    analytics->DimensionName("dim", "n");
    analytics->DimensionTime("dim", "12");
    analytics->OnPageEnd("Shop");
    analytics->UserFunnel("Home");
    analytics->OnProcessStartAction("a", "b", "c", 1);
    analytics->OnProcessCompleteAction("a", "b", "c", 2);
    analytics->OnProcessFailAction("a", "b", "c", 3);
    analytics->OnResourceAction("gold", -5, "wand", "magic");
    analytics->Track(5, TrackType::FB);
    analytics->Track(5, "n", 2, TrackType::SS);
    analytics->Track(5, "b", true, TrackType::DT);
    analytics->Track(5, "d", 1.5, TrackType::TD);
    analytics->TrackLevelEnd("8");
    analytics->TrackTimer("quiet", std::nullopt, TrackType::DT);
    AnalyticsData own;
    own.SetValue("moves", 40);
    analytics->TrackTimerEnd(6, own);
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          R"(event named {"a":"1"})",
                          "event bare ",
                          R"(event Event7 {"k":"v"})",
                          "user role 3",
                          R"(event level_start {"level_name":"4"})",
                          R"(event level_end {"level_name":"4","success_bool":"True"})",
                          R"(event dim {"qx_name":"n"})",
                          R"(event dim {"qx_time":"12"})",
                          R"(event Shop_End {"game_event":"1"})",
                          R"(event Home {"game_event":"1"})",
                          "process start a,b,c,1",
                          "process complete a,b,c,2",
                          "process fail a,b,c,3",
                          "resource 2 gold",
                          R"(track Event5 {"TrackType":1})",
                          R"(track Event5 {"n":2,"TrackType":2})",
                          R"(track Event5 {"b":true,"TrackType":3})",
                          R"(track Event5 {"d":1.5,"TrackType":5})",
                          R"(track level_end {"level_name":"8","success":true,"TrackType":7})",
                          "timer quiet ",
                          R"(timer Event6 {"moves":40,"TrackTimerAction":"trackTimerEnd","TrackType":3})",
                      }));
    EXPECT_EQ(ParamJsonOf(map), R"({"a":"1"})") << "the caller's own map is left as it was";

    // The typed forms of every property kind, each kind waiting for its own flush.
    analytics->UserSetData("name", "x", false);
    analytics->UserSetOnceData("day", 3, false);
    analytics->UserSetOnceData("new", false, false);
    analytics->UserAdd("wins", 1, false);
    analytics->DynamicCommonProperties("lang", "en", false);
    // DynamicCommonProperties and UserPublic both arrive as userPublic but keep their values in
    // separate stores, as do UserSetOnceData and UserSetOnce, and UserSetData and UserSet. The
    // flush of DynamicCommonProperties therefore sends lang alone, and ch waits until UserPublic
    // sends ch2.
    analytics->UserPublic("ch", "web", false);
    analytics->UserSetOnce("o", "1", false);
    analytics->UserSet("s", "2", false);
    EXPECT_TRUE(Take().empty());
    analytics->UserAdd("wins", 2, true);
    analytics->DynamicCommonProperties();
    analytics->UserSetData();
    analytics->UserSetOnceData();
    analytics->UserPublic("ch2", "app", true);
    analytics->UserSetOnce("o2", "3", true);
    analytics->UserSet("s2", "4", true);
    analytics->UserAdd();
    analytics->UserSetData();
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          R"(property userAdd {"wins":2})",
                          R"(property userPublic {"lang":"en"})",
                          R"(property userSet {"name":"x"})",
                          R"(property userSetOnce {"day":3,"new":false})",
                          R"(property userPublic {"ch":"web","ch2":"app"})",
                          R"(property userSetOnce {"o":"1","o2":"3"})",
                          R"(property userSet {"s":"2","s2":"4"})",
                      }))
        << "a flush with nothing pending sends nothing";
}

TEST_F(Analytics, PlayerIconsWithAPictureAreKeptAndReplaced) {
    GPLeaderboardService leaderboards(*component);
    std::vector<std::string> heard;
    // Each call sends a new request with its own number and its own callback. An answer without a
    // picture still reaches the callback, with an empty text, but nothing is kept for the player.
    auto ask = [&] { leaderboards.GetLeaderboardPlayIcon("p", [&](auto& icon) { heard.push_back(icon.playerIcon); }); };
    ask();
    component->DeliverMessage("PlatformCallBack", R"({"callBackName":"GetLeaderboardPlayIcon_1","playerId":"p"})");
    EXPECT_EQ(leaderboards.GetPlayerIconData("p"), nullptr);
    ask();
    ask();
    component->DeliverMessage("PlatformCallBack",
                              R"({"callBackName":"GetLeaderboardPlayIcon_2","playerId":"p","playerIcon":"AAA"})");
    component->DeliverMessage("PlatformCallBack",
                              R"({"callBackName":"GetLeaderboardPlayIcon_3","playerId":"p","playerIcon":"BBB"})");
    EXPECT_EQ(heard, (std::vector<std::string>{"", "AAA", "BBB"}));
    EXPECT_EQ(leaderboards.GetPlayerIconData("p")->playerIcon, "BBB");
    // The answer is kept after its callback has heard it: the callback still finds the one before.
    std::string keptDuringCallback;
    // BBB must be kept by now, as the callback follows the pointer without a check. It reads BBB
    // while the answer with CCC is being delivered, and CCC is found once DeliverMessage has
    // returned.
    leaderboards.GetLeaderboardPlayIcon(
        "p", [&](auto&) { keptDuringCallback = leaderboards.GetPlayerIconData("p")->playerIcon; });
    component->DeliverMessage("PlatformCallBack",
                              R"({"callBackName":"GetLeaderboardPlayIcon_4","playerId":"p","playerIcon":"CCC"})");
    EXPECT_EQ(keptDuringCallback, "BBB");
    EXPECT_EQ(leaderboards.GetPlayerIconData("p")->playerIcon, "CCC");
    // A picture is kept under the player id its answer names.
    leaderboards.GetLeaderboardPlayIcon("q", nullptr);
    component->DeliverMessage("PlatformCallBack",
                              R"({"callBackName":"GetLeaderboardPlayIcon_5","playerId":"q-1","playerIcon":"DDD"})");
    EXPECT_EQ(leaderboards.GetPlayerIconData("q"), nullptr);
    ASSERT_NE(leaderboards.GetPlayerIconData("q-1"), nullptr);
    EXPECT_EQ(leaderboards.GetPlayerIconData("q-1")->playerIcon, "DDD");
}

// An answer is read into its operation's record by member name and reaches the callback once;
// an answer that does not read reaches no callback.
TEST_F(Analytics, LeaderboardAndSnapshotAnswersReachTheirCallbacksOnceAsRecords) {
    GPLeaderboardService leaderboards(*component);
    GPSaveGameService saves(*component);
    std::vector<std::string> heard;
    leaderboards.LoadTopScores(1, "", "", 5, false, [&](const LeaderboardScores& answer) {
        heard.push_back(answer.leaderboardDisplayName + " " + answer.scores.at(0).scoreHolderDisplayName + " " +
                        std::to_string(answer.scores.at(1).rank) + " " +
                        std::to_string(answer.scores.at(1).timestampMillis));
    });
    // The rank is 2 to the power of 32 plus 1, more than a 32-bit member can hold. The first entry
    // has no rank and the second no name: members that are left out do not make an answer
    // unreadable.
    const std::string top =
        R"({"callBackName":"LoadTopScores_1","leaderboardDisplayName":"Best",)"
        R"("scores":[{"scoreHolderDisplayName":"Ann"},{"rank":4294967297,"timestampMillis":1767225600123}]})";
    component->DeliverMessage("PlatformCallBack", top);
    // The first delivery uses up the callback, so the repeat adds no second line to heard, and the
    // check on the error lines below shows that it is not logged as an error either.
    component->DeliverMessage("PlatformCallBack", top);
    leaderboards.SubmitScoreByCallBack(2, 9000000000, [&](const ScoreSubmissionDataResult& answer) {
        heard.push_back(answer.leaderboardId + " " + std::to_string(answer.scoreResultWeekly.newBest) + " " +
                        std::to_string(answer.scoreResultAllTime.rawScore));
    });
    // The answer's name is not that of the method: SubmitScoreByCallBack listens for SubmitScore,
    // and ResolvedSnapshot below for WriteSnapshot. The numbers run on across both services
    // because they share one component.
    component->DeliverMessage("PlatformCallBack",
                              R"({"callBackName":"SubmitScore_2","leaderboardId":"L",)"
                              R"("scoreResultWeekly":{"newBest":true},"scoreResultAllTime":{"rawScore":9000000000}})");
    saves.ResolvedSnapshot(true,
                           [&](const SnapshotResult& answer) { heard.push_back("resolved " + answer.snapshotData); });
    component->DeliverMessage("PlatformCallBack",
                              R"({"callBackName":"WriteSnapshot_3","status":1,"snapshotData":"x"})");
    // With no callback the answer is read and dropped.
    saves.WriteSnapshot("x", nullptr);
    component->DeliverMessage("PlatformCallBack", R"({"callBackName":"WriteSnapshot_4","status":1})");
    EXPECT_TRUE(test::ErrorLines().empty());
    leaderboards.LoadCurrentPlayerScore(1, "", "", [&](const LeaderboardScore&) { heard.push_back("unreadable"); });
    test::ExpectErrorLog("platform message PlatformCallBack");
    component->DeliverMessage("PlatformCallBack", R"({"callBackName":"LoadCurrentPlayerScore_5","rank":"high"})");
    EXPECT_EQ(heard, (std::vector<std::string>{"Best Ann 4294967297 1767225600123", "L 1 9000000000", "resolved x"}));
}

// The platform side's snapshot messages reach the saved-game service, which keeps the last of
// each and hands it to its callback; one that does not read leaves the last as it was.
TEST_F(Analytics, SnapshotMessagesReachTheSavedGamesAndTheLastIsKept) {
    GPSaveGameService saves(*component);
    component->DeliverMessage("OnGetSnapshot", R"({"saveName":"early","status":1})");
    component->DeliverMessage("OnGetMultipleSnapshots", R"({"snapshotDatas":[{"saveName":"early"}]})");
    ASSERT_TRUE(saves.SnapshotData.has_value()) << "kept also with no callback set";
    ASSERT_TRUE(saves.SnapshotDataList.has_value()) << "kept also with no callback set";
    std::vector<std::string> heard;
    saves.OnGetSnapshotCallBack = [&](const SnapshotData& data) { heard.push_back("one " + data.saveName); };
    saves.OnGetMultipleSnapshotsCallBack = [&](const SnapshotDataList& list) {
        heard.push_back("list " + std::to_string(list.snapshotDatas.size()));
    };
    component->DeliverMessage("OnGetSnapshot", R"({"saveName":"slot1","isConflict":true,"snapshotSaveTime":5})");
    component->DeliverMessage("OnGetMultipleSnapshots",
                              R"({"snapshotDatas":[{"saveName":"a"},{"saveName":"b","conflictId":"c"}]})");
    // Both bad messages carry a number where another kind of value is read. They reach no
    // callback, and the records kept from the good messages stay whole: slot1 and the list of two.
    test::ExpectErrorLog("platform message OnGetMultipleSnapshots");
    component->DeliverMessage("OnGetMultipleSnapshots", R"({"snapshotDatas":7})");
    test::ExpectErrorLog("platform message OnGetSnapshot");
    component->DeliverMessage("OnGetSnapshot", R"({"saveName":7})");
    EXPECT_EQ(heard, (std::vector<std::string>{"one slot1", "list 2"}));
    EXPECT_EQ(saves.SnapshotData->saveName, "slot1");
    EXPECT_TRUE(saves.SnapshotData->isConflict);
    ASSERT_TRUE(saves.SnapshotDataList.has_value());
    EXPECT_EQ(saves.SnapshotDataList->snapshotDatas.at(1).conflictId, "c");
    // A service that goes takes its receivers along; later messages find none.
    { GPSaveGameService passing(*component); }
    // The component has one receiver for each of the two messages, so building and dropping the
    // second service leaves both empty, even though the first service is still alive.
    EXPECT_FALSE(component->OnGetSnapshotReceiver);
    EXPECT_FALSE(component->OnGetMultipleSnapshotsReceiver);
}

// Each answer record reads every member the platform side sends under its own name and width,
// and writes each back: the 64-bit members carry values past 32 bits.
TEST(GPRecords, EveryAnswerRecordReadsAndWritesEachOfItsMembers) {
    // The values here differ from zero, false and the empty text, so a member that is skipped in
    // reading or writing comes back changed. The rank, the score and the time would not fit a
    // 32-bit member.
    const std::string score =
        R"({"status":1,"playerId":"p","callBackName":"c","displayRank":"1st","displayScore":"9,000",)"
        R"("rank":4294967297,"rawScore":9000000000,"scoreTag":"t","timestampMillis":1767225600123,)"
        R"("scoreHolderDisplayName":"Ann"})";
    const std::string result = R"({"formattedScore":"9k","newBest":true,"rawScore":9000000001,"scoreTag":"w"})";
    const std::string snapshot =
        R"({"status":1,"isConflict":true,"playerId":"p","snapshotData":"d","conflictSnapshotData":"e",)"
        R"("conflictId":"i","saveName":"s","snapshotSaveTime":4294967298,"conflictSnapshotSaveTime":4294967299})";
    const std::vector<std::pair<std::string, std::string>> answers = {
        {"LeaderboardScore", score},
        {"LeaderboardScores",
         R"({"callBackName":"c","status":2,"leaderboardDisplayName":"Best","scores":[)" + score + "]}"},
        {"PlayerIconData", R"({"playerIcon":"AAAA","status":1,"callBackName":"c","playerId":"p"})"},
        {"ScoreResult", result},
        {"ScoreSubmissionDataResult", R"({"callBackName":"c","status":1,"leaderboardId":"L","playerId":"p",)"
                                      R"("scoreResultDaily":)" +
                                          result + R"(,"scoreResultWeekly":)" + result + R"(,"scoreResultAllTime":)" +
                                          result + "}"},
        {"SnapshotData", snapshot},
        {"SnapshotDataList", R"({"snapshotDatas":[)" + snapshot + "]}"},
        {"SnapshotResult", R"({"status":3,"callBackName":"c","snapshotData":"d"})"},
    };
    // A type cannot be picked by a text at run time, so the names get branches of their own. The
    // last return takes whatever is left, which here is SnapshotResult; a new record needs its own
    // branch above it, or it would be read as that one.
    auto again = [](const std::string& record, const std::string& json) -> std::string {
        if (record == "LeaderboardScore") return ToJson(FromJson<LeaderboardScore>(json));
        if (record == "LeaderboardScores") return ToJson(FromJson<LeaderboardScores>(json));
        if (record == "PlayerIconData") return ToJson(FromJson<PlayerIconData>(json));
        if (record == "ScoreResult") return ToJson(FromJson<ScoreResult>(json));
        if (record == "ScoreSubmissionDataResult") return ToJson(FromJson<ScoreSubmissionDataResult>(json));
        if (record == "SnapshotData") return ToJson(FromJson<SnapshotData>(json));
        if (record == "SnapshotDataList") return ToJson(FromJson<SnapshotDataList>(json));
        return ToJson(FromJson<SnapshotResult>(json));
    };
    // Both sides are parsed before they are compared, so the order of members and the spacing do
    // not count. A member written under a wrong name would be missing from one side and extra on
    // the other.
    for (const auto& [record, json] : answers)
        EXPECT_EQ(nlohmann::json::parse(again(record, json)), nlohmann::json::parse(json)) << record;
}

// A picture that arrives after the leaderboards have gone still reaches its caller, and the
// service that is no more is left alone.
TEST_F(Analytics, APictureAnsweredAfterTheLeaderboardsWentReachesOnlyItsCaller) {
    // Held by pointer so that it can go while the request is still open. The callback waits with
    // the component, and the step that would keep the picture has to notice that its service no
    // longer exists.
    auto leaderboards = std::make_unique<GPLeaderboardService>(*component);
    std::vector<std::string> heard;
    leaderboards->GetLeaderboardPlayIcon("p", [&](const PlayerIconData& icon) { heard.push_back(icon.playerIcon); });
    leaderboards.reset();
    component->DeliverMessage("PlatformCallBack",
                              R"({"callBackName":"GetLeaderboardPlayIcon_1","playerId":"p","playerIcon":"AAA"})");
    EXPECT_EQ(heard, std::vector<std::string>{"AAA"});
}

// A listener may let go of itself while it hears an answer: what it holds lives until it returns.
TEST_F(Analytics, ASnapshotListenerMayLetGoOfItselfWhileItHears) {
    struct Held {
        explicit Held(bool* flag) : gone(flag) {}
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { *gone = true; }
        bool* gone;
    };
    GPSaveGameService saves(*component);
    static bool gone;
    std::vector<std::string> heard;
    for (const char* message : {"OnGetSnapshot", "OnGetMultipleSnapshots"}) {
        gone = false;
        {
            // The inner block drops the local pointer and the local listener, which leaves the two
            // callbacks of the service as the last owners. Without it the flag could not go up
            // before the check.
            auto held = std::make_shared<Held>(&gone);
            auto listener = [&saves, &heard, held](auto&) {
                // Clearing both callbacks from inside one of them gives up the last owners of the
                // running listener, unless the service holds on to it for the length of the call.
                // The flag must still be down when it is read below.
                saves.OnGetSnapshotCallBack = nullptr;
                saves.OnGetMultipleSnapshotsCallBack = nullptr;
                heard.push_back(gone ? "gone" : "held");
            };
            saves.OnGetSnapshotCallBack = listener;
            saves.OnGetMultipleSnapshotsCallBack = listener;
        }
        component->DeliverMessage(message, "{}");
        EXPECT_TRUE(gone) << message << ": let go once it returned";
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"held", "held"}));
}

TEST(PlayerIcon, APictureComesFromItsBase64TextWithItsOwnSize) {
    auto png = Pixels::Make(3, 2, Color::Hex(0x2fa58f)).EncodePng();
    // The 64 by 64 passed in does not shape the result: the picture keeps the 3 by 2 it was
    // encoded with.
    auto picture = GPLeaderboardService::Base64StringToTexture(64, 64, Base64::Encode(Bytes(png.begin(), png.end())));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    // Two different steps fail here with the same exception: the first text is not Base64, the
    // second decodes well but its bytes are no picture.
    EXPECT_THROW(GPLeaderboardService::Base64StringToTexture(64, 64, "not base64!"), ParseError);
    EXPECT_THROW(GPLeaderboardService::Base64StringToTexture(64, 64, Base64::Encode("plain text")), ParseError);
}

}  // namespace
}  // namespace sol
