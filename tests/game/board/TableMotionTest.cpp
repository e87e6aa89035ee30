// The table's own motion on the real screen, stepped frame by frame: a hint's ghost from its
// start to its fade, the stock hint, the guide frame and the tutorial's pulse, and a dragged
// card's lift, its drop and its flight home.
#include <cmath>

#include "ScreenFixture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "game/match/GameSettings.h"
#include "rules/Ids.h"

namespace sol::game::test {
namespace {

TEST_F(ScreenTest, AHintsGhostWaitsAMomentFliesTheHintsTimeOneOpenStepBelowItsTargetThenFades) {
    Open(DealA());
    // Only the hint asked for here: the idle player's own would join in.
    GameSettings::Instance().isAutoHintSet = false;
    // 15, the top of column 5, towards 3, the top of column 2.
    table->ShowMoveHint(15, 3, rules::COMMUNITY_PIVOT_IDS[4]);
    ASSERT_EQ(table->GhostCount(), 1u);
    EXPECT_TRUE(c.IsHiting);
    EXPECT_TRUE(c.IsShowingHint);
    Object& ghost = table->HintCardItems().front()->Owner();
    const Vec3 start = ghost.WorldPosition();
    EXPECT_EQ(start, table->CardObject(15)->WorldPosition()) << "laid over the card";
    int left = 0;
    for (int frame = 1; frame <= 10 && left == 0; ++frame) {
        Step();
        if (ghost.WorldPosition() != start) left = frame;
    }
    EXPECT_EQ(left, 3) << "it leaves a twentieth of a second after the hint";
    EXPECT_TRUE(ghost.At(CardTable::kDragShadowName).ActiveSelf()) << "with the drag shadow under it";
    // The hint's 0.8 s is 48 steps; it lands once within a unit of its slot.
    int flown = 1;
    while (c.IsHiting && flown < 100) {
        Step();
        ++flown;
    }
    EXPECT_GE(flown, 47);
    EXPECT_LE(flown, 48);
    const float scale = table->Stacks().LocalScale().y;
    const Vec3 three = table->CardObject(3)->WorldPosition();
    EXPECT_NEAR(ghost.WorldPosition().x, three.x, 1.5f * scale);
    EXPECT_NEAR(ghost.WorldPosition().y, three.y - table->Item(3)->Spacing * scale, 1.5f * scale);
    EXPECT_EQ(ghost.LocalScale().y, 1.0f) << "at its own size";
    // Then it fades over a tenth of a second, rests a tenth more and goes with its hint.
    auto& group = ghost.Need<CanvasGroup>();
    Step(6);
    EXPECT_NEAR(group.Alpha(), 0.0f, 1e-3f);
    EXPECT_EQ(table->GhostCount(), 1u);
    Step(7);
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_FALSE(c.IsShowingHint);
    EXPECT_EQ(group.Alpha(), 1.0f) << "ready for the next hint";

    // A press on a card while the ghost flies ends the hint at once.
    table->ShowMoveHint(15, 3, rules::COMMUNITY_PIVOT_IDS[4]);
    Step(20);
    ASSERT_TRUE(c.IsHiting);
    driver->PostPointer(HostEventKind::PointerDown, PixelOf(6));
    Step();
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_FALSE(c.IsHiting);
    EXPECT_FALSE(c.IsShowingHint);
    driver->PostPointer(HostEventKind::PointerUp, PixelOf(6));
    Settle();
    ExpectConsistent();
}

TEST_F(ScreenTest, TheStockHintFliesAClosedGhostToTheWasteAndTheGuideFrameAndPulseKeepTheirTimes) {
    Open(DealA());
    GameSettings::Instance().isAutoHintSet = false;
    // The stock's top, 29, lit for the hint interval while its face-down ghost flies to the
    // waste's holder.
    c.BlinkCard(29);
    CardItem& top = *table->Item(29);
    EXPECT_TRUE(top.IsHintEffectShown());
    ASSERT_EQ(table->GhostCount(), 1u);
    Object& ghost = table->HintCardItems().front()->Owner();
    EXPECT_TRUE(ghost.At(CardTable::kBackName).ActiveSelf()) << "a closed card's ghost shows its back";
    EXPECT_FALSE(ghost.At(CardTable::kFaceName).ActiveSelf());
    int frames = 0;
    for (; c.IsHiting && frames < 100; ++frames)
        Step();
    EXPECT_GE(frames, 50);  // three to leave, 47 or 48 to fly
    EXPECT_LE(frames, 51);
    const Vec3 waste = table->Holder(rules::WASTE_HOLDER)->WorldPosition();
    EXPECT_NEAR(ghost.WorldPosition().x, waste.x, 1.5f);
    EXPECT_NEAR(ghost.WorldPosition().y, waste.y, 1.5f);
    EXPECT_TRUE(top.IsHintEffectShown()) << "lit for a whole second";
    Step(60 - frames + 1);
    EXPECT_FALSE(top.IsHintEffectShown());
    EXPECT_EQ(table->GhostCount(), 0u);
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u) << "a hint moves no card";

    // The guide frame lies over the stock for four seconds.
    Object& frame = table->GuideFrame();
    table->GuideStockDeck();
    EXPECT_TRUE(frame.ActiveSelf());
    Step(239);
    EXPECT_TRUE(frame.ActiveSelf());
    Step(2);
    EXPECT_FALSE(frame.ActiveSelf());
    // Over a card, with its highlight, for four seconds too.
    table->GuideCard(6);
    EXPECT_TRUE(table->Item(6)->IsHintEffectShown());
    Step(239);
    EXPECT_TRUE(frame.ActiveSelf());
    Step(2);
    EXPECT_FALSE(frame.ActiveSelf());
    EXPECT_FALSE(table->Item(6)->IsHintEffectShown());

    // The tutorial's pulse: up to a tenth larger in half the guide time, back in the other half.
    CardItem& one = *table->Item(1);
    table->GuideTutorialCard(1);
    const int half = static_cast<int>(std::lround(c.GuideScaleTime / 2 * 60));
    Step(half);
    EXPECT_NEAR(one.Owner().LocalScale().y, 1.1f, 2e-3f);
    Step(half);
    EXPECT_NEAR(one.Owner().LocalScale().y, 1.0f, 2e-3f);
    Step(half);
    EXPECT_NEAR(one.Owner().LocalScale().y, 1.1f, 2e-3f) << "and again, without end";
    one.ShowGuideEffect(false);
    Step(half + 1);
    EXPECT_EQ(one.Owner().LocalScale().y, 1.0f);
    ExpectConsistent();
}

TEST_F(ScreenTest, ADraggedCardLiftsOverTheDragTimeUnderTheFingerAndADropFarAwayFliesItHomeAtItsSize) {
    Open(DealA());
    GameSettings::Instance().isAutoHintSet = false;
    auto& app = driver->GetApp();
    CardItem& six = *table->Item(6);
    Object& card = six.Owner();
    const Vec3 home = card.WorldPosition();
    const Vec2 from = PixelOf(6);
    driver->PostPointer(HostEventKind::PointerDown, from);
    Step();
    // Away from every pile, straight down past the columns' tops.
    const Vec2 fromUnits = app.ScreenToCanvas(from);
    const Vec2 to = app.CanvasToScreen(fromUnits + Vec2{0, -700});
    driver->PostPointer(HostEventKind::PointerMove, app.CanvasToScreen(fromUnits + Vec2{0, -20}));
    Step();
    ASSERT_TRUE(six.IsDragging());
    EXPECT_TRUE(six.IsLifted());
    EXPECT_TRUE(card.At(CardTable::kDragShadowName).ActiveSelf());
    // It grows to the drag scale over the drag look's 0.2 s: twelve steps, the first with the
    // move that lifted it.
    int grown = 1;
    while (card.LocalScale().y < c.DragShadowScale - 1e-4f && grown < 40) {
        driver->PostPointer(HostEventKind::PointerMove, to);
        Step();
        ++grown;
    }
    EXPECT_EQ(grown, 12);
    // Its middle under the finger.
    const Vec2 finger = app.ScreenToCanvas(to);
    EXPECT_NEAR(card.WorldPosition().x, finger.x, 1.0f);
    EXPECT_NEAR(card.WorldPosition().y, finger.y, 1.0f);
    // Let go far from every pile: it takes off at its own size, shadow gone, and flies home in
    // the move time the controller holds (no speed is chosen for a refused drop: the deal's
    // 0.3 s here).
    const int steps = static_cast<int>(std::lround(c.SmoothTimeMove * 60));
    driver->PostPointer(HostEventKind::PointerUp, to);
    Step();
    EXPECT_FALSE(six.IsDragging());
    EXPECT_EQ(card.LocalScale().y, 1.0f);
    EXPECT_FALSE(card.At(CardTable::kDragShadowName).ActiveSelf());
    ASSERT_TRUE(six.IsMoving());
    int flown = 1;
    while (six.IsMoving() && flown < 60) {
        Step();
        ++flown;
    }
    EXPECT_GE(flown, steps - 1);
    EXPECT_LE(flown, steps);
    EXPECT_EQ(card.WorldPosition(), home);
    EXPECT_EQ(PileOf(6), rules::COMMUNITY_PIVOT_IDS[2]);
    ExpectConsistent();
}

}  // namespace
}  // namespace sol::game::test
