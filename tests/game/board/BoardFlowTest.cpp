// The board in a window, played by pointer events: what the match record holds once cards have
// settled.
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/scene/Object.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/SettingsStore.h"
#include "rules/Ids.h"

namespace sol::game::test {
namespace {

using nlohmann::json;

json Stored(std::string_view key) {
    const std::string text = MatchSettings().GetString(key, "");
    return text.empty() ? json() : json::parse(text);
}

/// The card ids of one pile in the stored snapshot, bottom first.
std::vector<int> SnapshotPile(int pileId) {
    std::vector<int> ids;
    const json stored = Stored("DataInMatch");
    for (const auto& group : stored["private_ad"])
        if (group["id"] == pileId)
            for (const auto& entry : group["dataCardResumes"])
                ids.push_back(entry["id"]);
    return ids;
}

json LastStep() {
    const json steps = Stored("ClickCard")["dataCardResumes"];
    return steps.empty() ? json() : steps.back();
}

TEST_F(ScreenTest, EverySettledCardWritesTheStepsThePilesAndTheScore) {
    Open(DealW());
    EXPECT_EQ(MatchSettings().GetString("DataInMatch", ""), "") << "the deal's own flights are not recorded";

    // The Ace of Hearts goes up from the first column.
    Tap(14);
    Settle();
    const int foundation = PileOf(14);
    ASSERT_TRUE(rules::IsFoundationId(foundation));
    EXPECT_EQ(LastStep(), (json{{"id", 14},
                                {"bestPlaceId", foundation},
                                {"parentID", -105},
                                {"isOpen", true},
                                {"isSkill", false},
                                {"type", 0}}));
    EXPECT_EQ(SnapshotPile(foundation), std::vector<int>{14});
    EXPECT_EQ(SnapshotPile(rules::COMMUNITY_PIVOT_IDS[0]), std::vector<int>{});
    auto& board = GameDataManager::Instance();
    EXPECT_EQ(Stored(ContinueManager::kStatusKey)["move"], board.Moves);
    EXPECT_EQ(Stored(ContinueManager::kStatusKey)["score"], board.Score);

    // A draw from the stock lands on the waste.
    TapStock();
    Settle();
    EXPECT_EQ(LastStep()["id"], -99);
    EXPECT_EQ(LastStep()["parentID"], 1);
    EXPECT_EQ(SnapshotPile(rules::WASTE_HOLDER), Pile(rules::WASTE_HOLDER));
    EXPECT_EQ(SnapshotPile(rules::DECK_PIVOT).size(), Pile(rules::DECK_PIVOT).size());
    EXPECT_EQ(Stored("ClickCard")["dataCardResumes"].size(), 2u);
    EXPECT_EQ(Stored(ContinueManager::kStatusKey)["move"], board.Moves);

    // Undone, the draw's step goes and the card lies on the stock again.
    c.OnUndoPressed();
    Settle();
    EXPECT_EQ(Stored("ClickCard")["dataCardResumes"].size(), 1u);
    EXPECT_EQ(SnapshotPile(rules::WASTE_HOLDER), std::vector<int>{});
    EXPECT_EQ(Stored(ContinueManager::kStatusKey)["move"], board.Moves);
}

}  // namespace
}  // namespace sol::game::test
