// The stock and the waste through the real table and controller: when the deck may be turned
// over, what a stock tap outside play or in its cool-down says, and what a stock tap leaves
// behind in the options.
#include <string>
#include <vector>

#include "TableFixture.h"
#include "base/Log.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "rules/commands/CommandsManager.h"

namespace sol::game::test {
namespace {

TEST_F(TableTest, TheDeckTurnsOverOnlyOntoAnEmptySideAndAnOutOfStepTurnMovesNothing) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    struct Case {
        int draws;           // stock taps made so far
        bool forward, back;  // what DeckHasChildCard answers each way
    };
    // A full stock may only take the waste back; a drawn one neither way; an empty one may be
    // recycled.
    const std::vector<Case> cases{{0, false, true}, {1, false, false}, {23, false, false}, {24, true, false}};
    int drawn = 0;
    for (const auto& k : cases) {
        for (; drawn < k.draws; ++drawn) {
            TapStock();
            Settle();
        }
        EXPECT_EQ(table->DeckHasChildCard(true), k.forward) << k.draws << " drawn";
        EXPECT_EQ(table->DeckHasChildCard(false), k.back) << k.draws << " drawn";
        if (k.forward || k.back) continue;
        // The controller's turn, asked while both sides hold cards, leaves both as they are.
        const auto stock = Pile(rules::DECK_PIVOT), waste = Pile(rules::WASTE_HOLDER);
        for (bool forward : {true, false}) {
            c.TurnDeck(forward);
            Settle();
            EXPECT_EQ(Pile(rules::DECK_PIVOT), stock) << k.draws << (forward ? " forward" : " backward");
            EXPECT_EQ(Pile(rules::WASTE_HOLDER), waste) << k.draws << (forward ? " forward" : " backward");
        }
        ExpectConsistent();
    }
    // The recycle itself still turns the waste over onto the empty stock.
    TapStock();
    Settle();
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
    EXPECT_TRUE(Pile(rules::WASTE_HOLDER).empty());
    ExpectConsistent();
}

TEST_F(TableTest, AStockTapOutsidePlayOrInItsCoolDownSaysSoAndDrawsNothing) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    LogLines outside(">>> ClickDeck can not"), cooling(">>> CardItemsDeck   OnPointerDown   cd");
    c.GameState = PlayState::Pause;
    TapStock();
    Settle();
    EXPECT_EQ(outside.count, 1);
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
    c.GameState = PlayState::Start;

    // Two taps before the screen opens the stock again: the second one only says so.
    const Vec3 p = table->StockHitArea().WorldPosition();
    for (int tap = 0; tap < 2; ++tap) {
        input.Press(scene, {p.x, p.y});
        input.Release(scene, {p.x, p.y});
    }
    Settle();
    EXPECT_EQ(cooling.count, 1);
    EXPECT_EQ(outside.count, 1);
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 23u);
    ExpectConsistent();
}

TEST_F(TableTest, TheStockTakesItsTapOnThePressAndTheReleaseAddsNothing) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    LogLines outside(">>> ClickDeck can not");
    const Vec3 p = table->StockHitArea().WorldPosition();
    // Outside play the press alone says why not.
    c.GameState = PlayState::Pause;
    input.Press(scene, {p.x, p.y});
    Step();
    EXPECT_EQ(outside.count, 1);
    input.Release(scene, {p.x, p.y});
    Settle();
    EXPECT_EQ(outside.count, 1) << "the release is no second tap";
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
    c.GameState = PlayState::Start;

    // In play the finger still down: the top card is on its way to the waste.
    input.Press(scene, {p.x, p.y});
    for (int frame = 0; frame <= rules::CommandsManager::kFramesPerStep && Pile(rules::WASTE_HOLDER).empty(); ++frame)
        Step();
    ASSERT_EQ(Pile(rules::WASTE_HOLDER), std::vector<int>{29});
    EXPECT_TRUE(table->Item(29)->IsMoving());
    table->SetDeckCanClick(true);
    input.Release(scene, {p.x, p.y});
    Settle();
    EXPECT_EQ(Pile(rules::WASTE_HOLDER), std::vector<int>{29}) << "the release draws nothing more";
    ExpectConsistent();
}

TEST_F(TableTest, AStockTapLeavesTheSolutionMode) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    GameSettings::Instance().isSolutionMode = true;
    TapStock();
    Settle();
    EXPECT_FALSE(GameSettings::Instance().isSolutionMode);
    EXPECT_EQ(Pile(rules::WASTE_HOLDER).size(), 1u);
}

TEST_F(TableTest, ARecycleFliesTheWasteHomeItsUndoLaysItOutAtOnceAndAsksForTheHintCheckAgain) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    for (int draw = 0; draw < 24; ++draw) {
        TapStock();
        Settle();
    }
    TapStock();  // the recycle
    ASSERT_TRUE(Pile(rules::WASTE_HOLDER).empty());
    EXPECT_TRUE(table->IsCardMoveing(Pile(rules::DECK_PIVOT).front())) << "the turned waste flies to the stock";
    Settle();
    // The screen has run the check the recycle asked for; the undo lays the waste out again
    // and the hints must be looked for once more.
    c.ShiftCheckHintInterval = -1;
    c.OnUndoPressed();
    for (int frame = 0; frame < 30 && Pile(rules::WASTE_HOLDER).empty(); ++frame)
        Step();
    ASSERT_EQ(Pile(rules::WASTE_HOLDER).size(), 24u);
    for (int id : Pile(rules::WASTE_HOLDER)) {
        const CardItem& card = *table->Item(id);
        EXPECT_FALSE(card.IsMoving()) << id;
        EXPECT_EQ(card.Owner().LocalPosition(), table->GetOffset(card)) << id << " lies in its slot at once";
    }
    Settle();
    EXPECT_EQ(Pile(rules::WASTE_HOLDER).size(), 24u);
    EXPECT_EQ(c.ShiftCheckHintInterval, 0.0f);
    ExpectConsistent();
}

TEST_F(TableTest, TheSweepsMoveOfAStockOrWasteCardShowsItsFaceAtOnceAndFliesToTheTargetsPile) {
    MatchSettings().SetBool("Setting.AutoCollect", false);
    Deal(DealA());
    TapStock();
    Settle();
    const int column = rules::COMMUNITY_PIVOT_IDS[6];
    struct Case {
        int card;
        int target;  // a holder, or a card whose pile takes it
        int pile;
    };
    // A face-down stock card onto an empty foundation's holder, the waste's top onto a column's
    // top card.
    const std::vector<Case> cases{
        {Pile(rules::DECK_PIVOT).back(), rules::THRON_PIVOT_IDS[0], rules::THRON_PIVOT_IDS[0]},
        {Pile(rules::WASTE_HOLDER).back(), Pile(column).back(), column}};
    for (const auto& k : cases) {
        CardItem& card = *table->Item(k.card);
        table->AutoCompleteMoveDeckCard(k.card, k.target);
        EXPECT_EQ(Pile(k.pile).back(), k.card) << k.card;
        EXPECT_TRUE(card.isOpen && card.turnOpen && !card.IsFlipping()) << k.card << " shows its face at once";
        EXPECT_TRUE(card.IsMoving()) << k.card << " flies there";
        Settle();
        EXPECT_EQ(card.Owner().LocalPosition(), table->GetOffset(card)) << k.card;
    }
    // A card it does not know, or no target, moves nothing.
    const auto stock = Pile(rules::DECK_PIVOT);
    table->AutoCompleteMoveDeckCard(stock.back(), 999);
    table->AutoCompleteMoveDeckCard(999, column);
    EXPECT_EQ(Pile(rules::DECK_PIVOT), stock);
}

}  // namespace
}  // namespace sol::game::test
