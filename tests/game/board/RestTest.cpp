// The board at rest: the checks the screen, the table and the controller make every frame
// (the stock counter, the end-of-deal checks) read the piles without allocating.
#include "ScreenFixture.h"
#include "probe/AllocationCount.h"

namespace sol::game::test {
namespace {

/// What the frames that drew nothing allocated, and how many of them did; the clock and
/// ornaments may draw now and then.
struct Quiet {
    long allocations = 0;
    int framesAllocating = 0;
};

Quiet WatchQuietFrames(sol::test::Driver& driver, int frames) {
    Quiet quiet;
    for (int i = 0; i < frames; ++i) {
        const auto drawn = driver.FramesDrawn();
        const auto before = sol::probe::Allocations();
        driver.Step(1);
        const auto allocations = static_cast<long>(sol::probe::Allocations() - before);
        if (driver.FramesDrawn() != drawn || allocations == 0) continue;
        quiet.allocations += allocations;
        ++quiet.framesAllocating;
    }
    return quiet;
}

constexpr int kWatchedFrames = 180;  // three seconds

class RestBoard : public ScreenTest {
protected:
    explicit RestBoard(bool drawOne = true) : ScreenTest({.drawOne = drawOne}) {}
};

class RestBoardDrawThree : public RestBoard {
protected:
    RestBoardDrawThree() : RestBoard(false) {}
};

TEST_F(RestBoard, AFrameThatDrawsNothingAllocatesNothing) {
    Open(DealW());
    Settle();
    Step(120);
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

TEST_F(RestBoardDrawThree, AFrameThatDrawsNothingAllocatesNothing) {
    Open(DealA());
    Settle();
    Step(120);
    EXPECT_EQ(WatchQuietFrames(*driver, kWatchedFrames).allocations, 0);
}

}  // namespace
}  // namespace sol::game::test
