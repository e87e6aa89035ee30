/*
 * Checks what the analytics manager sends to the platform and what it keeps in the settings store.
 * The first test compares the recorded bridge calls as an ordered list, so both the order of
 * events and the exact parameter text matter. The others move the fixture's local clock or damage
 * the stored login day, then read the counters back, partly from the store and partly through the
 * manager.
 */
#include <gtest/gtest.h>

#include "RemoteFixture.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/analytics/DayTicks.h"

namespace sol::game::test {
namespace {

// Members are built in declaration order, so the fixture has installed the manager before the
// reference to it is taken.
struct GameEvents : ::testing::Test {
    RemoteFixture f;
    AnalysisEventManager& events = AnalysisEventManager::Instance();
};

// The id 42 and the gold amount 130 come from the fixture's install lambdas, not from the calls
// here. Starting a game accounts for two records, game_start and level_start.
TEST_F(GameEvents, EveryEventReachesThePlatformWithItsParameters) {
    events.GameStart();
    events.GameComplated(95.5f);
    events.GameFail();
    events.GameGetPhoto(7, "fox_01");
    events.GameSavePhoto(8, "owl_02");
    events.BuyNoAdEvent("1");
    events.PassionLotteryEvent("100", "2");
    events.LoginPublic();
    // The hooks send nothing.
    events.SettingClick();
    events.SettingChange("Language", "language");
    events.ChangeBg("a", "b");
    events.WandShuffleEvent("wand_button", "Ad");
    EXPECT_EQ(f.Take(), (std::vector<std::string>{
                            R"(track game_start {"game_id":"42","TrackType":7})",
                            R"(track level_start {"level_name":"42","TrackType":7})",
                            R"(track game_success {"game_id":"42","TrackType":7})",
                            R"(track game_fail {"game_id":"42","TrackType":7})",
                            R"(track Photo_get {"number":"7","ID":"fox_01","TrackType":7})",
                            R"(track Photo_download {"number":"8","ID":"owl_02","TrackType":7})",
                            R"(track NoAD_buy {"source":"1","TrackType":7})",
                            R"(track Passion {"value":"100","source":"2","TrackType":7})",
                            R"(property userSet {"gold":130})",
                        }));
}

TEST_F(GameEvents, DaysWithALoginCountFromTheSecondDayAndIgnoreTheYear) {
    auto& s = f.Settings();
    events.Init();
    // The first start stores the day but counts no login, so the count begins at 0.
    EXPECT_EQ(s.GetInt("LoginNumLife"), 0);
    EXPECT_EQ(s.GetString("LoginTimeDailyDay"), TicksText(f.localNow));

    events.AddLifePlayNum();
    events.AddLifePlayNum();  // a replay
    events.AddLifePlayComplatedNum();
    events.DeckPlayComplated();
    EXPECT_EQ(s.GetInt("LifePlayNum"), 2);
    EXPECT_EQ(s.GetInt("ToadyPlayNum"), 2);
    EXPECT_EQ(s.GetInt("LifePlayComplatedNum"), 1);
    EXPECT_EQ(s.GetInt("TodayComplatedNum"), 1);
    EXPECT_TRUE(s.GetBool("IsDayPlayed"));

    // Same day and month a year later: still today.
    f.localNow = DateTime(2027, 3, 5, 8, 0, 0);
    // From 2026-03-05 to 2027-03-05 only the year differs, so no login is added and the day's
    // counters stay.
    events.Init();
    EXPECT_EQ(events.LoginNum(), 0);
    EXPECT_EQ(events.ToadyPlayNum(), 2);
    EXPECT_TRUE(events.IsDayPlayed);

    // The 6th differs from the stored 5th, so one login is counted and the daily values reset,
    // while the lifetime totals stay at 2 and 1.
    f.localNow = DateTime(2027, 3, 6, 8, 0, 0);
    events.Init();
    EXPECT_EQ(s.GetInt("LoginNumLife"), 1);
    // The default of -1 tells a stored zero from a missing key; the default of true below does the
    // same for the flag.
    EXPECT_EQ(s.GetInt("ToadyPlayNum", -1), 0);
    EXPECT_EQ(s.GetInt("TodayComplatedNum", -1), 0);
    EXPECT_FALSE(s.GetBool("IsDayPlayed", true));
    EXPECT_EQ(events.PlayNum(), 2);
    EXPECT_EQ(events.PlayComplatedNum(), 1);
}

TEST_F(GameEvents, AnUnreadableLoginDayReadsAsNone) {
    // In turn: no number at all, a negative value, one too large for 64 bits, and digits followed
    // by other text.
    for (const char* damaged : {"yesterday", "-5", "99999999999999999999", "123abc"}) {
        SCOPED_TRACE(damaged);
        f.Settings().SetString("LoginTimeDailyDay", damaged);
        f.Settings().SetInt("LoginNumLife", 4);
        events.CheckTime();
        // The count stays at 4 because a damaged day is not taken as an earlier login; today's
        // ticks replace it.
        EXPECT_EQ(f.Settings().GetInt("LoginNumLife"), 4);
        EXPECT_EQ(f.Settings().GetString("LoginTimeDailyDay"), TicksText(f.localNow));
    }
}

}  // namespace
}  // namespace sol::game::test
