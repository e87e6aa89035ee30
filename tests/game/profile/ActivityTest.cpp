// Timed activities: which windows are open, the saved state of an open one, and the marked
// cards of a deal.
#include <set>

#include "ProfileFixture.h"
#include "framework/util/QXTimeUtils.h"
#include "game/profile/ActivityManager.h"

namespace sol::game::test {
namespace {

/// The profile fixture with the game clock stopped at the wall clock's time.
class Activities : public Profile {
public:
    // The three lambdas capture this and read the members when they are called, so a test may fill
    // rows, remote and deck after construction and before the first query.
    explicit Activities(DateTime utcNow) : Profile(utcNow) {
        QXTimeUtils::SetRealtimeSource([] { return 0.0f; });
        QXTimeUtils::CheckNowTime();
        ActivitySource source;
        source.Rows = [this] { return rows; };
        source.RemoteWindows = [this] { return remote; };
        source.DeckValue = [this] { return deck; };
        ActivityManager::SetSource(std::move(source));
    }
    // The source outlives the fixture unless it is replaced, and its lambdas point at this object.
    // Clearing it here comes before the members are destroyed.
    ~Activities() { ActivityManager::SetSource({}); }
    std::vector<ActivityRow> rows;
    // Unset means that the dates in rows decide. A set list takes over even for rows it does not
    // name.
    std::optional<std::vector<ActivityData>> remote;
    std::string deck;
};

// The clock stands exactly on two boundaries. Activity 1 starts at this instant and is still
// closed, activity 2 ends at this instant and is still open, and activity 3 ended one second
// earlier.
TEST(ActivityWindows, StartIsExclusiveEndInclusiveAndTextsAreUtcPlusEight) {
    // Midnight of 6 March in UTC+8 is 16:00 UTC on the 5th.
    Activities a(DateTime(2025, 3, 5, 16, 0, 0));
    a.rows = {{1, 1, "2025-03-06 00:00:00", "2025-03-09 00:00:00", "gold_coin", 0},
              {2, 2, "2025-03-01 00:00:00", "2025-03-06 00:00:00", "", 3},
              {3, 1, "2025-03-01 00:00:00", "2025-03-05 23:59:59", "", 0}};
    // Saved progress for a closed activity, so that the query for id 3 has something to wipe.
    a.Settings().SetString("Activity3", "{\"SpeGold\":9,\"StepList\":[]}");
    auto& act = ActivityManager::Instance();
    EXPECT_FALSE(act.HasActiveActivityId(1));
    EXPECT_TRUE(act.HasActiveActivityId(2));
    EXPECT_FALSE(act.HasActiveActivityId(3));
    EXPECT_EQ(a.Settings().GetString("Activity3", "absent"), "");  // closed: wiped
    EXPECT_FALSE(act.HasSpeColletActivity());
    EXPECT_EQ(act.GetActiveActivityId(), 2);
    // The end text is midnight of 6 March in UTC+8. Minus eight hours that is 16:00 UTC on the
    // 5th, returned in Unix milliseconds.
    EXPECT_EQ(act.GetActivityEndTime(), DateTime(2025, 3, 5, 16, 0, 0).ToUnixMilliseconds());
    // The row's last number, 3, is the count of steps, and steps are numbered from 1.
    EXPECT_EQ(act.GetActivityUnlockStep(2), (std::vector<int>{1, 2, 3}));
    act.AddActivityStep(2, 2);
    // Step 4 lies past the three steps and changes nothing. Step 2 filled the second slot, which
    // gives the saved list [0,1,0] and leaves 1 and 3.
    act.AddActivityStep(2, 4);
    EXPECT_EQ(act.GetActivityUnlockStep(2), (std::vector<int>{1, 3}));
    EXPECT_EQ(a.Settings().GetString("Activity2"), "{\"SpeGold\":0,\"StepList\":[0,1,0]}");
    EXPECT_TRUE(act.GetActivityUnlockStep(1).empty());
}

// Activity 1 is open by its table dates but absent from the remote list, so it is closed. Activity
// 4 ended in 2020 by the table and is open by the remote dates, while its type and gold name still
// come from its row.
TEST(ActivityWindows, ARemoteListReplacesTheTableDates) {
    Activities a(DateTime(2025, 3, 5, 10, 0, 0));
    a.rows = {{1, 2, "2025-03-01 00:00:00", "2025-03-30 00:00:00", "", 0},
              {4, 1, "2020-01-01 00:00:00", "2020-01-02 00:00:00", "gold_coin", 0}};
    // Id 4 comes twice and id 9 has no row. Neither may upset the lookup of 4.
    a.remote = std::vector<ActivityData>{{4, "2025-03-01 00:00:00", "2025-03-30 00:00:00"},
                                         {4, "2025-03-01 00:00:00", "2025-03-30 00:00:00"},
                                         {9, "2025-03-01 00:00:00", "2025-03-30 00:00:00"}};
    auto& act = ActivityManager::Instance();
    EXPECT_FALSE(act.HasActiveActivityId(1));
    EXPECT_TRUE(act.HasActiveActivityId(4));
    EXPECT_TRUE(act.HasSpeColletActivity());
    EXPECT_EQ(act.GetSpeActivityId(), 4);
    EXPECT_EQ(act.GetSpeGoldResName(), "gold_coin");
}

// The choice of cards varies, so thirty deals are checked for the range of 10 to 20 and for
// repeats.
TEST(ActivityGold, MarkedCardsAreDistinctAndCollectedGoldIsSaved) {
    Activities a(DateTime(2025, 3, 5, 10, 0, 0));
    a.rows = {{5, 1, "2025-03-01 00:00:00", "2025-03-30 00:00:00", "gold_coin", 0}};
    a.Settings().SetString("Activity5", "{\"SpeGold\":4,\"StepList\":[]}");
    auto& act = ActivityManager::Instance();
    for (int i = 0; i < 52; ++i)
        a.deck += (i ? "," : "") + std::to_string(i % 26);  // every id twice
    for (int deal = 0; deal < 30; ++deal) {
        act.CalculateSpeGoldIndex();
        const auto& marked = act.MarkedCards();
        const std::set<std::string> distinct(marked.begin(), marked.end());
        EXPECT_GE(marked.size(), 10u);
        EXPECT_LE(marked.size(), 20u);
        EXPECT_EQ(distinct.size(), marked.size());
    }
    // Two cards cannot reach the usual minimum of ten. Both are marked and the selection still
    // ends.
    a.deck = "7,8";
    act.CalculateSpeGoldIndex();
    EXPECT_EQ(act.MarkedCards().size(), 2u);
    EXPECT_TRUE(act.HasSpeGoldIndex("7"));
    act.RemoveCollectId("7");
    EXPECT_FALSE(act.HasSpeGoldIndex("7"));
    act.AddActivitySpeGold(5, 1);
    // Activity 6 has no row, so its gold is dropped. The saved 4 of activity 5 grows to 5.
    act.AddActivitySpeGold(6, 1);
    EXPECT_EQ(a.Settings().GetString("Activity5"), "{\"SpeGold\":5,\"StepList\":[]}");
    // 5 minus 50 stops at 0 instead of going negative.
    act.AddActivitySpeGold(5, -50);
    EXPECT_EQ(act.GetActivitySetData(5)->SpeGold, 0);
    EXPECT_FALSE(act.GetActivitySetData(6));
}

}  // namespace
}  // namespace sol::game::test
