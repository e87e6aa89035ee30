// A short soak of the board: seeded random input at every frame rate, every frame checked;
// and the check of what the player sees of the cards, on a board put wrong by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "CardSight.h"
#include "Soak.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "rules/Data.h"

namespace sol::soak {
namespace {

using testing::HasSubstr;

TEST(Soak, SeededInputKeepsTheTableSoundEveryFrame) {
    for (std::uint64_t seed : {11u, 12u}) {
        SoakOptions options;
        options.seed = seed;
        options.actions = 600;
        options.content = SOLITAIRE_BUILT_CONTENT;
        const auto result = RunSoak(options);
        std::string inputs;
        for (const auto& line : result.inputs)
            inputs += line + "\n";
        EXPECT_TRUE(result.ok) << "seed " << seed << ": " << result.failure << "\n" << inputs;
        EXPECT_GT(result.frames, options.actions);
        EXPECT_GT(result.settles, 0) << "the table was never checked at rest";
    }
}

// What the check reads is the picture as drawn. A card moved one gap down, slot and all, as
// a card lies when a card under it was taken away, agrees with its pile's records and with
// its own slot, and is still caught; so is a card drawn over the card that lies on it.
TEST(CardSight, CatchesACardOffItsPlaceAndAnIndexHiddenByAStranger) {
    BoardHarness board(SOLITAIRE_BUILT_CONTENT, {405, 720});
    ASSERT_TRUE(board.Open(1, true));
    game::CardTable& table = board.Table();
    for (int i = 0; i < 600 && (table.IsBusy() || table.IsActiveAutoMove()); ++i)
        board.Frame();
    board.Frame();
    EXPECT_EQ(CardSightFault(board.GetApp(), table), "");

    const int column = rules::COMMUNITY_PIVOT_IDS[6];
    const auto listing = table.List(column);
    ASSERT_EQ(listing.size(), 8u);
    game::CardItem& top = *table.Item(listing[7].Id);
    game::CardItem& under = *table.Item(listing[6].Id);
    const Vec3 slot = top.Slot();
    top.Place(slot + Vec3{0, -game::CardTable::kClosedGap, 0});
    EXPECT_THAT(CardSightFault(board.GetApp(), table),
                HasSubstr("card " + std::to_string(top.Id) + " shows off the slot of place 7 of pile -111"));
    top.Place(slot);
    EXPECT_EQ(CardSightFault(board.GetApp(), table), "");

    const int above = game::CardTable::DrawOrderOf(top.Owner()) + 1;
    auto& canvas = under.Owner().Add<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(above);
    EXPECT_EQ(CardSightFault(board.GetApp(), table), "card " + std::to_string(top.Id) + "'s index is hidden by card " +
                                                         std::to_string(under.Id) + ", which does not lie on it");
}

}  // namespace
}  // namespace sol::soak
