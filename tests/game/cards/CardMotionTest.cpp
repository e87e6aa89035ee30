// A card's own motions on the table: flights, flips, the refusal shake and the nudge, and the
// presses that count as a tap anywhere.
#include "TableFixture.h"
#include "engine/ui/Image.h"
#include "game/shell/Constant.h"

namespace sol::game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(TableTest, AFlightGoesAtAnEvenPaceAndLandsOnItsSlotOnce) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    const Vec3 slot = six.Slot();
    const Vec3 away = slot + Vec3{0, -400, 0};
    int landed = 0;
    six.Move(away, 0.2f, [&] { ++landed; });
    EXPECT_TRUE(table->IsCardMoveing(6));
    EXPECT_TRUE(table->IsCardInMovingList(six.RootId)) << "it flies towards its own pile";
    EXPECT_FALSE(table->IsCardInMovingList(rules::COMMUNITY_PIVOT_IDS[0]));
    Step(6);  // half the flight: half the way
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().y, slot.y - 200, 1.0f);
    Step(6);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(table->IsCardMoveing(6));
    EXPECT_FALSE(table->IsCardInMovingList(six.RootId));
    EXPECT_EQ(table->CardObject(6)->LocalPosition().y, away.y);
    Step(10);
    EXPECT_EQ(landed, 1);
}

TEST_F(TableTest, AFlipTakesTwelveStepsAndChangesTheFaceOnTheSixth) {
    Deal(DealA());
    EXPECT_FLOAT_EQ(CardTable::FlipSeconds(), 0.2f);
    CardItem& two = *table->Item(2);
    ASSERT_FALSE(two.isOpen);
    two.Flip(true, CardTable::FlipSeconds());
    int changed = -1, ended = -1;
    for (int step = 1; step <= 20 && ended < 0; ++step) {
        Step();
        if (changed < 0 && two.isOpen) changed = step;
        if (!two.IsFlipping()) ended = step;
    }
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(ended, 12);
    EXPECT_EQ(table->CardObject(2)->LocalScale().x, 1.0f);
    EXPECT_TRUE(two.IsCardShadowShown()) << "a turned card lies with its shadow";
}

TEST_F(TableTest, AShakeGoesOutAndBackInSixStepsAndRaisesItsPile) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    const float x = six.Slot().x;
    const float a = c.ShakeAmount, t = c.ShakeTime;
    services.sounds.clear();
    table->ShakeCard(6);
    table->ShakeCard(6);  // a second shake while shaking is ignored
    EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), Constant::SoundId::CanNotMove), 1);
    // The column draws over the other piles while it shakes.
    const Object& holder = *table->Holder(six.RootId);
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        if (pile != six.RootId) {
            EXPECT_GT(holder.SiblingIndex(), table->Holder(pile)->SiblingIndex());
        }
    // Where the card is, from its slot, at the ends of the shake's legs.
    const std::vector<std::pair<float, float>> legs{{t / 2, a},     {1.5f * t, -a}, {2.5f * t, a},
                                                    {3.5f * t, -a}, {4.5f * t, a},  {5.5f * t, -a / 2}};
    float elapsed = 0;
    for (const auto& [at, offset] : legs) {
        while (elapsed + kFrame / 2 < at) {
            Step();
            elapsed += kFrame;
        }
        EXPECT_NEAR(table->CardObject(6)->LocalPosition().x - x, offset, a * 0.5f) << at;
    }
    Step(4);
    EXPECT_FALSE(six.IsShaking());
    EXPECT_EQ(table->CardObject(6)->LocalPosition().x, x);
    EXPECT_NEAR(6 * t, 0.24f, 1e-6f);
}

TEST_F(TableTest, ANudgeWaitsForAFlightAndAFlightForANudge) {
    Deal(DealA());
    CardItem& six = *table->Item(6);
    const Vec3 slot = six.Slot();
    // Alone: it slides there in the nudge's time, and a stop puts it back.
    six.DistanceMove({slot.x + 30, slot.y});
    EXPECT_TRUE(six.IsNudging());
    Step(static_cast<int>(c.DistanceCardInterval / kFrame) + 1);
    EXPECT_FALSE(six.IsNudging());
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x + 30, 1e-3f);
    six.DistanceMove({slot.x + 60, slot.y});
    Step(2);
    six.StopDistanceMove();
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x + 30, 1e-3f) << "back where that nudge began";

    // Asked for in flight: it starts from the slot once the card has landed.
    six.Move(slot, 0.2f);
    six.DistanceMove({slot.x + 20, slot.y});
    EXPECT_FALSE(six.IsNudging());
    Step(13);
    EXPECT_TRUE(six.IsNudging() || table->CardObject(6)->LocalPosition().x == slot.x + 20);
    Step(10);
    EXPECT_NEAR(table->CardObject(6)->LocalPosition().x, slot.x + 20, 1e-3f);

    // A flight asked for during a nudge waits for it, then flies the whole way.
    six.DistanceMove({slot.x + 50, slot.y});
    six.Move(slot, 0.2f);
    EXPECT_FALSE(six.IsFlying());
    Step(static_cast<int>(c.DistanceCardInterval / kFrame) + 1);
    EXPECT_TRUE(six.IsFlying());
    Settle();
    EXPECT_EQ(table->CardObject(6)->LocalPosition().x, slot.x);
    six.SetLocation(slot + Vec3{1, 0, 0});
    EXPECT_EQ(table->CardObject(6)->LocalPosition().x, slot.x + 1);
    six.Place(slot);
}

TEST_F(TableTest, APressOnAClosedCardCutsAHintShortButACoveredWasteCardTakesNoPress) {
    Deal(DealA());
    auto press = [&](Vec2 at) {
        input.Press(scene, at);
        Step();
        input.Release(scene, at);
        Step();
    };
    table->ShowMoveHint(15, 3, -109);
    ASSERT_GT(table->GhostCount(), 0u);
    press(PointOf(11));  // the bottom card of column 5, face down
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_EQ(Pile(rules::COMMUNITY_PIVOT_IDS[4]).back(), 15) << "nothing moved";

    // Three draws: the waste's first card lies covered at the holder.
    for (int draw = 0; draw < 3; ++draw) {
        TapStock();
        Settle();
    }
    const auto waste = Pile(rules::WASTE_HOLDER);
    ASSERT_EQ(waste.size(), 3u);
    table->ShowMoveHint(15, 3, -109);
    const Vec3 covered = table->CardObject(waste.front())->WorldPosition();
    press({covered.x - CardTable::kCardSize.x / 2 + 8, covered.y});
    EXPECT_GT(table->GhostCount(), 0u) << "a covered waste card takes no gesture";
    EXPECT_EQ(Pile(rules::WASTE_HOLDER), waste);
    // With the stock empty, a turn of the stock names its holder.
    table->QuickFinishHint();
    while (!Pile(rules::DECK_PIVOT).empty())
        table->ShiftDeck(true);
    EXPECT_EQ(table->ShiftDeck(true), rules::DECK_PIVOT);
}

TEST_F(TableTest, AHintsGhostLeavesWithItsShadowFliesItsTimeFadesAndHoldsTheHintButtonMeanwhile) {
    Deal(DealA());
    // 15 (with nothing on it) towards 3: its ghost lands one open step below 3.
    table->ShowMoveHint(15, 3, -109);
    EXPECT_TRUE(c.IsHiting);
    EXPECT_TRUE(c.IsShowingHint);
    ASSERT_EQ(table->GhostCount(), 1u);
    Object& ghost = table->Stacks().At("HintContent").Child(0);
    // The copy's clear hit image stays clear; its face is see-through.
    EXPECT_EQ(ghost.Child(0).Need<Image>().GetColor().a, 0.0f);
    EXPECT_LT(ghost.Child(0).At(CardTable::kFaceName).Need<Image>().GetColor().a, 1.0f);
    const Vec3 start = ghost.WorldPosition();
    Step(2);
    EXPECT_EQ(ghost.WorldPosition().x, start.x) << "it waits a moment before it leaves";
    Step(1 + static_cast<int>(c.DragShadowAniInterval / kFrame));
    EXPECT_TRUE(ghost.Child(0).At(CardTable::kDragShadowName).ActiveSelf()) << "its drag shadow under it";
    EXPECT_EQ(ghost.LocalScale().y, 1.0f) << "at its own size in flight";
    // It flies the hint's time, 0.8 s, and holds the hint button all the while.
    Step(static_cast<int>((c.SpeedHint - c.DragShadowAniInterval) / kFrame) - 4);
    EXPECT_TRUE(c.IsHiting);
    Step(6);
    EXPECT_FALSE(c.IsHiting);
    const Vec3 three = table->CardObject(3)->WorldPosition();
    EXPECT_NEAR(ghost.WorldPosition().x, three.x, 1.5f);
    EXPECT_NEAR(ghost.WorldPosition().y, three.y - table->Item(3)->Spacing, 1.5f);
    // Then it fades and goes.
    Step(static_cast<int>((c.HintFadeTime + 0.1f) / kFrame) + 3);
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_FALSE(c.IsShowingHint);

    // A card the player moves while its ghost flies makes the ghost stale: it goes as it lands.
    table->ShowMoveHint(15, 3, -109);
    Step(10);
    table->AddCards(-106, 15);
    table->MoveCardAni(15);
    EXPECT_TRUE(table->IsBusy()) << "a flying ghost keeps the table busy";
    Settle();
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_FALSE(c.IsHiting);
    EXPECT_FALSE(c.IsShowingHint);
}

TEST_F(TableTest, AGhostHiddenBeforeItLandsOrAClearedTableEndsItsHint) {
    Deal(DealA());
    for (int frames : {0, 10}) {
        table->ShowMoveHint(15, 3, -109);
        Step(frames);
        ASSERT_TRUE(c.IsHiting);
        table->HideHintCards();  // as a drag step does
        EXPECT_FALSE(c.IsHiting) << frames;
        Step(60);
        EXPECT_FALSE(c.IsHiting) << frames;
    }
    table->ShowMoveHint(15, 3, -109);
    table->RemoveCards(true);
    EXPECT_FALSE(c.IsHiting);
    EXPECT_FALSE(c.IsShowingHint);
}

}  // namespace
}  // namespace sol::game::test
