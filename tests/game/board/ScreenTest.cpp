// The whole board, drawn: a game played by pointer events from the deal to the win.
#include "ScreenFixture.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace sol::game::test {
namespace {

TEST_F(ScreenTest, ADealtBoardDrawsItsTableAndControls) {
    Open(DealW());
    Picture("board-540x960");
    EXPECT_GT(driver->FramesDrawn(), 0u);
    ExpectConsistent();
    ExpectOnScreen();
}

}  // namespace
}  // namespace sol::game::test
