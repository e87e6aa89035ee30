// The board at rest: the checks the screen, the table and the controller make every frame
// (the stock counter, the end-of-deal checks) read the piles without allocating.
#include "ScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/match/GameSettings.h"
#include "probe/AllocationCount.h"

namespace sol::game::test {
namespace {

/// What the frames that drew nothing allocated, and how many of them did; the clock and
/// ornaments may draw now and then. A frame that sets an ornament going allocates its motion
/// and the next frame draws it: such a frame counts as drawn.
struct Quiet {
    long allocations = 0;
    int framesAllocating = 0;
};

Quiet WatchQuietFrames(sol::test::Driver& driver, int frames) {
    Quiet quiet;
    sol::probe::WatchThisThread();  // the frames' own; a store's write may finish beside them
    long pending = 0;               // what the frame before allocated, if it drew nothing
    for (int i = 0; i <= frames; ++i) {
        const auto drawn = driver.FramesDrawn();
        const auto before = sol::probe::WatchedAllocations();
        driver.Step(1);
        const auto allocations = static_cast<long>(sol::probe::WatchedAllocations() - before);
        const bool drew = driver.FramesDrawn() != drawn;
        if (pending > 0 && !drew) {
            quiet.allocations += pending;
            ++quiet.framesAllocating;
        }
        pending = drew || i == frames ? 0 : allocations;
    }
    return quiet;
}

constexpr int kWatchedFrames = 180;  // three seconds

class RestBoard : public ScreenTest {
protected:
    explicit RestBoard(bool drawOne = true) : ScreenTest({.drawOne = drawOne}) {}
    // The first deal dealt and at rest, the idle player's own cues off, and one hop of the hint
    // icon set going: its motion is made in the frame stepped here.
    void StartAHop() {
        Open(DealW());
        Settle();
        Step(330);
        GameSettings::Instance().isAutoHintSet = false;
        screen->BounceHintButton();
        Step(1);
    }
};

class RestBoardDrawThree : public RestBoard {
protected:
    RestBoardDrawThree() : RestBoard(false) {}
};

TEST_F(RestBoard, AFrameThatDrawsNothingAllocatesNothing) {
    Open(DealW());
    Settle();
    // Past the one look for the next role's pack, five seconds after the board opened.
    Step(330);
    EXPECT_EQ(WatchQuietFrames(*driver, kWatchedFrames).allocations, 0);
    // Once a move starts the match clock, its tick saves the match once a second; the frames
    // between the ticks still allocate nothing, the stock counter following the stock.
    const auto stock = Pile(rules::DECK_PIVOT).size();
    TapStock();
    Settle();
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), stock - 1);
    Step(120);
    EXPECT_LE(WatchQuietFrames(*driver, kWatchedFrames).framesAllocating, kWatchedFrames / 60);
}

TEST_F(RestBoard, TheHintIconsHopDrawsAFrameForEachPixelItCrossesAndAllocatesNothingOnItsWay) {
    StartAHop();
    const auto drawn = driver->FramesDrawn();
    sol::probe::WatchThisThread();
    const auto allocations = sol::probe::WatchedAllocations();
    // One hop: 10 units up and back in a second, 5 pixels each way in this window. Most of its
    // 60 ticks move the icon by less than a pixel and leave the frame as it was.
    Step(60);
    const auto frames = driver->FramesDrawn() - drawn;
    EXPECT_GE(frames, 8u) << "the hop is seen";
    EXPECT_LE(frames, 12u) << "a frame for each pixel crossed, not one for each tick";
    EXPECT_EQ(sol::probe::WatchedAllocations() - allocations, 0u) << "laying the board out again costs no allocation";
}

// A hop redraws a few pixels: writing opaque covers ahead of it, with their own draw, depth
// clear and depth-tested drawing, would cost more than it spares, so none is written.
TEST_F(RestBoard, TheHintIconsHopFramesWriteNoOpaqueCovers) {
    StartAHop();
    int frames = 0, covers = 0;
    for (int i = 0; i < 60; ++i) {
        const auto drawn = driver->FramesDrawn();
        Step(1);
        if (driver->FramesDrawn() == drawn) continue;
        ++frames;
        covers += driver->GetApp().GetRenderer().LastStats().opaqueCovers;
    }
    EXPECT_GE(frames, 8);
    EXPECT_EQ(covers, 0);
}

TEST_F(RestBoard, TheHintIconsHopBuildsTheDrawListOnlyForTheFramesItDraws) {
    StartAHop();
    const auto drawn = driver->FramesDrawn();
    const auto built = driver->GetApp().FramesChanged();
    const auto walks = UiSystem::Of(driver->GetScene()).Walks();
    // The ticks in which the icon stays on its pixel leave the list as it was, rather than
    // building it anew to find it unchanged; the others move the icon where the list holds it.
    Step(60);
    EXPECT_GE(driver->FramesDrawn() - drawn, 8u) << "the hop is seen";
    EXPECT_EQ(driver->GetApp().FramesChanged() - built, driver->FramesDrawn() - drawn);
    EXPECT_EQ(UiSystem::Of(driver->GetScene()).Walks() - walks, 0u) << "no walk over the board for it";
}

TEST_F(RestBoard, TheStockCounterLooksForTheStockOnlyAfterSomethingThatMayHaveMovedIt) {
    Open(DealW());
    Settle();
    Step(330);
    GameSettings::Instance().isAutoHintSet = false;
    Object& counter = form->At("Center/SafeArea/Stock (Deck)");
    auto followsStock = [&] {
        const Vec3 gap = counter.WorldPosition() - table->StockHitArea().WorldPosition();
        EXPECT_LT(std::abs(gap.x) + std::abs(gap.y), 0.01f);
        EXPECT_EQ(counter.At("Image/Text_have").Need<Text>().Value(), std::to_string(Pile(rules::DECK_PIVOT).size()));
    };
    followsStock();
    auto follows = screen->StockFollows();
    // Ticks at rest, and the hint icon's hop, leave the stock and the counter where they are.
    Step(60);
    screen->BounceHintButton();
    Step(60);
    EXPECT_EQ(screen->StockFollows(), follows);
    // A card drawn from the stock changes what the counter shows.
    TapStock();
    Settle();
    EXPECT_GT(screen->StockFollows(), follows);
    followsStock();
    // A turn of the window moves the stock.
    follows = screen->StockFollows();
    Resize({960, 540});
    Settle();
    EXPECT_GT(screen->StockFollows(), follows);
    followsStock();
}

// A tick in which nothing in the scene changed cannot have moved the stock or the counter:
// the screen does not climb their trees to ask.
TEST_F(RestBoard, TheStockCounterAsksNothingInTicksInWhichNothingChanged) {
    Open(DealW());
    Settle();
    Step(330);
    GameSettings::Instance().isAutoHintSet = false;
    Step(120);
    const int looks = screen->StockLooks(), follows = screen->StockFollows();
    const auto drawn = driver->FramesDrawn();
    Step(60);
    ASSERT_EQ(driver->FramesDrawn(), drawn) << "the board is at rest";
    EXPECT_EQ(screen->StockLooks(), looks);
    // The hint icon's hop changes the scene: the screen asks, and finds the stock where it was.
    screen->BounceHintButton();
    Step(60);
    EXPECT_GT(screen->StockLooks(), looks);
    EXPECT_EQ(screen->StockFollows(), follows);
    // A card drawn from the stock is still followed.
    TapStock();
    Settle();
    EXPECT_GT(screen->StockFollows(), follows);
}

// The screen, the table and home under them fit themselves to their rectangles' sizes; a tick
// in which nothing changed leaves every size as it was, and none is worked out again for it.
TEST_F(RestBoard, TicksInWhichNothingChangedWorkOutNoRectangleSize) {
    Open(DealW());
    Settle();
    Step(330);
    GameSettings::Instance().isAutoHintSet = false;
    Step(120);
    Scene& scene = driver->GetScene();
    const auto drawn = driver->FramesDrawn();
    const auto sizes = scene.RectSizesWorkedOut();
    Step(60);
    ASSERT_EQ(driver->FramesDrawn(), drawn) << "the board is at rest";
    EXPECT_EQ(scene.RectSizesWorkedOut(), sizes);
    // A turn still fits the screen's photo and lays the table out again.
    auto& photo = form->At("BgImage/Photo").Need<LayoutRect>();
    const Vec2 upright = photo.Size();
    Resize({960, 540});
    Settle();
    EXPECT_NE(photo.Size(), upright);
    Resize({540, 960});
    Settle();
    EXPECT_EQ(photo.Size(), upright);
}

TEST_F(RestBoard, TheScreenLooksForItsCanvasOnlyAfterTheTreeChangedAndStillSeesATurn) {
    Open(DealW());
    Settle();
    Step(330);
    GameSettings::Instance().isAutoHintSet = false;
    const int lookups = screen->ScalerLookups();
    Step(60);
    screen->BounceHintButton();
    Step(60);
    EXPECT_EQ(screen->ScalerLookups(), lookups) << "ticks at rest and the hop take the canvas found before";
    // A turn changes the canvas's size, not which canvas it is: the screen turns all the same,
    // matching the canvas to the window's other side.
    auto& scaler = *screen->Owner().FindInParents<CanvasScaler>();
    const float upright = scaler.Match();
    Resize({960, 540});
    Settle();
    EXPECT_NE(scaler.Match(), upright);
    Resize({540, 960});
    Settle();
    EXPECT_EQ(scaler.Match(), upright);
}

// A card that lies still is left out of the ticks, which then touch none of the 52; one set
// moving (a draw from the stock, a refused move's shake) moves as before and rests again.
TEST_F(RestBoard, CardsLyingStillTakeNoPartInTheTicksAndMoveAsBeforeOnceSetGoing) {
    Open(DealW());
    Settle();
    Step(330);
    GameSettings::Instance().isAutoHintSet = false;
    const auto cards = table->Owner().FindAllInChildren<CardItem>(true);
    ASSERT_GE(cards.size(), 52u);
    auto updates = [&] {
        long sum = 0;
        for (const CardItem* card : cards)
            sum += card->Updates();
        return sum;
    };
    long before = updates();
    Step(60);
    EXPECT_EQ(updates(), before) << "no card moves";

    const auto stock = Pile(rules::DECK_PIVOT).size();
    TapStock();
    Settle();
    EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), stock - 1);
    EXPECT_GT(updates(), before) << "the drawn card flew";
    before = updates();
    Step(60);
    EXPECT_EQ(updates(), before) << "and lies still again";

    // A card lying in its slot, shaken as a refused move shakes it.
    const auto lying = std::find_if(cards.begin(), cards.end(), [](const CardItem* card) {
        return card->Owner().ActiveInHierarchy() && card->Owner().LocalPosition() == card->Slot() &&
               card->Slot() != Vec3{};
    });
    ASSERT_NE(lying, cards.end());
    CardItem& shaken = **lying;
    const Vec3 slot = shaken.Slot();
    shaken.Shake(0.05f, 10);
    Step(2);
    EXPECT_NE(shaken.Owner().LocalPosition(), slot) << "a shake set going runs";
    Step(30);
    EXPECT_EQ(shaken.Owner().LocalPosition(), slot);
}

TEST_F(RestBoardDrawThree, AFrameThatDrawsNothingAllocatesNothing) {
    Open(DealA());
    Settle();
    Step(330);
    EXPECT_EQ(WatchQuietFrames(*driver, kWatchedFrames).allocations, 0);
}

}  // namespace
}  // namespace sol::game::test
