// The card views and the hint's ghosts are made once and kept: a deal takes its views a batch
// a frame behind the input mask, a cleared table gives them back as they were made, and a
// hint lays pooled ghosts over the run, flies them and puts them away again.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace sol::game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCol1 = -106, kCol6 = -111;  // deal A: 2 closed under 3; 22 to 27 closed under 28

int Registered(const CardTable& table) {
    int count = 0;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        if (table.CardObject(id)) ++count;
    return count;
}

void ExpectNear(Vec3 at, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(at.x, expected.x, 1.5f) << what;
    EXPECT_NEAR(at.y, expected.y, 1.5f) << what;
}

TEST_F(TableTest, ADealTakesItsViewsThirteenAFrameBehindTheMaskAndTheNextDealTakesTheSameViewsBackAsNew) {
    Deal(DealA());
    EXPECT_EQ(table->CardViewsMade(), rules::CARD_COUNT) << "with no pool filled, the first deal makes its views";
    std::map<int, Object*> views;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        views[id] = table->CardObject(id);
    // What a deal can leave on a view: a frame, a guide pulse, a shake, a fade, a tint, a turn.
    CardItem& six = *table->Item(6);
    six.ShowGuideEffect(true, 0.4f);
    table->ShakeCard(15);
    six.SetAlpha(0.3f);
    six.FaceImage().SetTint(Color{1, 0, 0, 1});
    six.SetYRotation(30);
    table->Item(10)->FadeHide(nullptr);
    Step(3);

    c.OnNewGame();  // the controller clears the table, then deals anew
    for (int id = 1; id <= rules::CARD_COUNT; ++id) {
        EXPECT_FALSE(views[id]->ActiveSelf()) << id << " rests in the pool";
        EXPECT_EQ(views[id]->Parent()->Get<CardItem>(), nullptr) << id << " lies on no pile";
    }
    EXPECT_EQ(Registered(*table), 0) << "no view is taken in the frame of the deal";
    EXPECT_TRUE(form.mask);
    EXPECT_TRUE(table->IsCreatingCards());
    for (int batch = 1; batch <= rules::CARD_COUNT / CardTable::kCardsBuiltPerFrame; ++batch) {
        Step();
        EXPECT_EQ(Registered(*table), batch * CardTable::kCardsBuiltPerFrame) << "frame " << batch;
        EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), static_cast<size_t>(batch * CardTable::kCardsBuiltPerFrame));
        EXPECT_TRUE(form.mask) << "frame " << batch;
    }
    Step();
    EXPECT_FALSE(table->IsCreatingCards());
    EXPECT_EQ(Pile(rules::DECK_PIVOT).back(), 1) << "the first card dealt lies on top";
    EXPECT_EQ(table->CardViewsMade(), rules::CARD_COUNT) << "the second deal made none";
    for (int id = 1; id <= rules::CARD_COUNT; ++id) {
        EXPECT_EQ(table->CardObject(id), views[id]) << id;
        const CardItem& card = *table->Item(id);
        const std::string what = "card " + std::to_string(id);
        EXPECT_TRUE(card.Owner().ActiveSelf()) << what;
        EXPECT_FALSE(card.isOpen || card.turnOpen) << what;
        EXPECT_FALSE(card.IsHintEffectShown() || card.IsGuidePulsing() || card.IsShaking() || card.IsMoving() ||
                     card.IsFading())
            << what;
        EXPECT_EQ(card.Owner().LocalScale(), (Vec3{1, 1, 1})) << what;
        EXPECT_EQ(card.Owner().LocalRotation(), (Vec3{0, 0, 0})) << what;
        const Color tint = card.FaceImage().Tint(), none{};
        EXPECT_TRUE(tint.r == none.r && tint.g == none.g && tint.b == none.b && tint.a == none.a) << what;
        EXPECT_EQ(card.FaceImage().Alpha(), 1.0f) << what;
    }
    // The mask stays while the new table rests on the stock, and goes as the deal begins.
    const int rest = static_cast<int>(std::lround(c.OpenGameWaitDealCardTime / kFrame));
    Step(rest - 2);
    EXPECT_TRUE(form.mask);
    EXPECT_TRUE(Pile(rules::COMMUNITY_PIVOT_IDS[0]).empty());
    Step(4);
    EXPECT_FALSE(form.mask);
    EXPECT_FALSE(Pile(rules::COMMUNITY_PIVOT_IDS[0]).empty()) << "the deal has begun";
    Settle();
    ExpectConsistent();
    // Taps reach the views of the second deal.
    EXPECT_EQ(&input.Raycast(scene, PointOf(6))->Owner(), views[6]);
}

TEST_F(TableTest, AClearingThatKeepsItsViewsOutOfThePoolLeavesTheNextDealToMakeItsOwn) {
    Deal(DealA());
    std::vector<Handle<Object>> views;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        views.emplace_back(table->CardObject(id));
    table->RemoveCards(false);
    EXPECT_EQ(Registered(*table), 0);
    EXPECT_EQ(table->CardsOnStage().size(), 13u) << "the holders stay";
    Step();
    for (const auto& view : views)
        EXPECT_FALSE(view) << "no view of the old table lies about unlinked";
    const int made = table->CardViewsMade();
    Deal(DealA());
    EXPECT_EQ(table->CardViewsMade(), made + rules::CARD_COUNT) << "the pool had none of them";
    EXPECT_EQ(Registered(*table), rules::CARD_COUNT);
    ExpectConsistent();
}

TEST_F(TableTest, ARestartGathersTheSameViewsThirteenAFrameBehindTheMaskThenDealsWithoutARest) {
    Deal(DealA());
    Tap(1);  // the Ace goes up: the restart takes it back from a foundation too
    TapStock();
    Settle();
    ASSERT_EQ(Pile(rules::THRON_PIVOT_IDS[0]).size(), 1u);
    std::map<int, Object*> views;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        views[id] = table->CardObject(id);
    form.backgroundsChosen.clear();

    c.OnRestartGame();
    EXPECT_EQ(form.backgroundsChosen.size(), 1u) << "the remove level's first background again";
    // The order is gathered from its last card, each on top of the stock: batch b holds the
    // cards 52 down to 53 - 13 b, and the rest wait beside the table, face down, in no pile.
    const int batches = rules::CARD_COUNT / CardTable::kCardsBuiltPerFrame;
    for (int batch = 1; batch <= batches; ++batch) {
        SCOPED_TRACE(batch);
        const int gathered = batch * CardTable::kCardsBuiltPerFrame;
        std::vector<int> expected;
        for (int id = rules::CARD_COUNT; id > rules::CARD_COUNT - gathered; --id)
            expected.push_back(id);
        EXPECT_EQ(Pile(rules::DECK_PIVOT), expected);
        for (int id = 1; id <= rules::CARD_COUNT - gathered; ++id) {
            const CardItem& card = *table->Item(id);
            EXPECT_EQ(card.RootId, 0) << id;
            EXPECT_FALSE(card.isOpen || card.turnOpen) << id;
            EXPECT_EQ(card.Owner().LocalPosition(), CardTable::kHeapPosition) << id;
        }
        for (int id = 1; id <= rules::CARD_COUNT; ++id)
            EXPECT_EQ(table->CardObject(id), views[id]) << "the registry is kept: " << id;
        EXPECT_TRUE(form.mask);
        EXPECT_TRUE(table->IsCreatingCards());
        EXPECT_TRUE(Pile(rules::COMMUNITY_PIVOT_IDS[0]).empty()) << "no deal before every card is back";
        for (int pile : {rules::WASTE_HOLDER, rules::THRON_PIVOT_IDS[0]})
            EXPECT_EQ(table->Item(pile)->NextId, 0) << pile;
        for (int f = 0; f < 4; ++f)
            EXPECT_TRUE(table->ImgA(f).ActiveSelf()) << "an emptied foundation shows its ace marker: " << f;
        Step();
    }
    // The frame after the last batch deals at once: no rest on the stock, the mask goes.
    EXPECT_FALSE(table->IsCreatingCards());
    EXPECT_FALSE(form.mask);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(Pile(rules::COMMUNITY_PIVOT_IDS[k]).size(), static_cast<std::size_t>(k + 1)) << k;
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
    EXPECT_EQ(table->CardViewsMade(), rules::CARD_COUNT) << "the same views, none made";
    Settle();
    ExpectConsistent();
    EXPECT_EQ(c.GameState, PlayState::Start);
}

TEST_F(TableTest, ARestartAskedForWhileANewDealTakesItsViewsDealsTheWholeTable) {
    Deal(DealA());
    for (int frames : {0, 1, 3}) {
        SCOPED_TRACE(frames);
        c.OnNewGame();
        Step(frames);
        ASSERT_TRUE(table->IsCreatingCards());
        c.OnRestartGame();
        for (int i = 0; i < 600 && (table->IsDealing() || c.GameState != PlayState::Start); ++i)
            Step();
        Settle();
        EXPECT_EQ(Registered(*table), rules::CARD_COUNT);
        EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
        EXPECT_FALSE(form.mask);
        ExpectConsistent();
    }
}

TEST_F(TableTest, AHintLaysPooledOpaqueGhostsOverTheRunFliesThemBelowItsTargetAndPutsThemAway) {
    Deal(DealA());
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int card, toward;
        std::vector<int> shown;  // the cards the ghosts show, ghost 0 first
        bool open;
    };
    const std::vector<Case> cases{
        {"a card onto a column card", nullptr, 15, 3, {15}, true},
        {"a card onto an empty foundation", nullptr, 1, rules::THRON_PIVOT_IDS[0], {1}, true},
        {"the stock's top card to the waste", nullptr, 29, rules::WASTE_HOLDER, {29}, false},
        {"a run onto a column card",
         [&] {
             table->AddCards(kCol1, 15);
             table->MoveCardAni(15);
             Settle();
         },
         3,
         28,
         {3, 15},
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.setUp) test.setUp();
        const std::string table0 = table->LogForEmail();
        std::vector<Vec3> from;
        for (int id : test.shown)
            from.push_back(table->CardObject(id)->WorldPosition());
        table->ShowMoveHint(test.card, test.toward, 0);
        const auto ghosts = table->HintCardItems();
        ASSERT_EQ(ghosts.size(), static_cast<size_t>(CardTable::kHintCardCount));
        ASSERT_EQ(table->GhostCount(), test.shown.size());
        EXPECT_TRUE(c.IsHiting && c.IsShowingHint);
        for (size_t k = 0; k < test.shown.size(); ++k) {
            const CardItem& ghost = *ghosts[k];
            EXPECT_EQ(ghost.Id, test.shown[k]) << k;
            EXPECT_EQ(ghost.isOpen, test.open) << k;
            EXPECT_NE(table->Item(ghost.Id), &ghost) << "a ghost is no card of the table";
            EXPECT_EQ(ghost.Owner().Need<CanvasGroup>().Alpha(), 1.0f) << "opaque";
            EXPECT_EQ(ghost.FaceImage().Alpha(), 1.0f);
            EXPECT_EQ(ghost.IsHintEffectShown(), k == 0) << "only ghost 0 is framed";
            if (k > 0) {
                EXPECT_EQ(ghost.Owner().Parent(), &ghosts[k - 1]->Owner()) << "the chain";
            }
            ExpectNear(ghost.Owner().WorldPosition(), from[k], "laid over its card");
        }
        EXPECT_FALSE(ghosts[test.shown.size()]->Owner().ActiveInHierarchy()) << "the rest of the chain stays away";
        // Taps still reach the card under the ghost.
        if (test.open) {
            EXPECT_EQ(&input.Raycast(scene, PointOf(test.card))->Owner(), table->CardObject(test.card));
        }

        // It waits a moment, then flies the hint's time to one open step below a card, or onto a holder.
        Object& lead = ghosts[0]->Owner();
        Step(2);
        ExpectNear(lead.WorldPosition(), from[0], "it waits before it leaves");
        const CardItem& toward = *table->Item(test.toward);
        const Vec3 target = toward.Owner().WorldPosition() - Vec3{0, toward.isRoot ? 0 : toward.Spacing, 0};
        int frames = 2;
        while (c.IsHiting && frames < 120) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.05f + c.SpeedHint, 3 * kFrame);
        ExpectNear(lead.WorldPosition(), target, "it lands");
        for (size_t k = 1; k < test.shown.size(); ++k)
            ExpectNear(ghosts[k]->Owner().WorldPosition() - lead.WorldPosition(), from[k] - from[0],
                       "the run lands with it");
        // Then it fades, and every ghost goes back.
        Step(3);
        EXPECT_LT(lead.Need<CanvasGroup>().Alpha(), 1.0f) << "fading";
        EXPECT_TRUE(c.IsShowingHint);
        Step(static_cast<int>(std::lround((c.HintFadeTime + 0.1f) / kFrame)));
        EXPECT_EQ(table->GhostCount(), 0u);
        EXPECT_FALSE(c.IsShowingHint || c.IsHiting);
        for (const CardItem* ghost : ghosts)
            EXPECT_FALSE(ghost->Owner().ActiveSelf());
        EXPECT_EQ(table->HintCardItems()[0], ghosts[0]) << "the same ghosts serve the next hint";
        EXPECT_EQ(table->LogForEmail(), table0) << "a hint changes nothing";
    }
    EXPECT_EQ(Pile(kCol6).back(), 28);
    // The ghosts are the table's to keep, or to be given: given none, the next deal makes a
    // chain of its own again.
    CardItem* const kept = table->HintCardItems()[0];
    table->SetHintCardItems({});
    EXPECT_TRUE(table->HintCardItems().empty());
    c.OnNewGame();
    Settle();
    const auto made = table->HintCardItems();
    ASSERT_EQ(made.size(), static_cast<size_t>(CardTable::kHintCardCount));
    EXPECT_NE(made[0], kept);
    table->SetHintCardItems({kept});
    EXPECT_EQ(table->HintCardItems(), std::vector<CardItem*>{kept});
}

}  // namespace
}  // namespace sol::game::test
