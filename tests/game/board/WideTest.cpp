// The board turned wide from upright in the middle of a deal: the task text keeps to one line
// inside its pill, and the role in the picture stands clear of the bottom bar.
#include "ScreenFixture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace sol::game::test {
namespace {

/// Where the animal stands in its poster: the pictures put it in the lower middle.
constexpr float kRoleFromTop = 0.62f;

TEST_F(ScreenTest, TurnedWideTheTaskTextKeepsToOneLineAndTheRoleStandsAboveTheBar) {
    Open(DealA());
    driver->Wait(3.0f);
    Resize({960, 540});
    driver->Wait(2.0f);
    ExpectOnScreen();

    Object& row = form->At("Top/StatusBar/Task2");
    auto& text = row.At("TextTask").Need<Text>();
    ASSERT_EQ(text.Value(), "Win the game");
    EXPECT_EQ(text.Layout().lines, 1) << "the task text wraps";
    const auto box = row.At("TextTask").Rect()->WorldCorners();
    const auto pill = row.At("Back").Rect()->WorldCorners();
    EXPECT_GE(pill[2].x, box[2].x) << "the text runs out of its pill";

    const auto picture = form->At("BgImage/Photo").Rect()->WorldCorners();
    const float role = picture[1].y - kRoleFromTop * (picture[1].y - picture[0].y);
    const float bar = form->At("Bottom/Buttons").Rect()->WorldCorners()[1].y;
    EXPECT_GT(role, bar) << "the bottom bar covers the role";
    Picture("wide-after-upright");
}

}  // namespace
}  // namespace sol::game::test

namespace sol::game::test {
namespace {

TEST_F(ScreenTest, ALimitAloneShowsItsCounterWithNoTaskTextAndBlackRanksAreBlack) {
    // A step limit and nothing else to do: the counter says it, the task row stays empty.
    Open(DealA());
    c.ChapterConditonInit({1}, "50");
    screen->Board().InitTask();
    screen->Board().ShowTopNoAni();
    driver->Wait(1.0f);
    EXPECT_TRUE(form->At("Top/StatusBar/Task1/TaskStep").ActiveInHierarchy());
    EXPECT_EQ(form->At("Top/StatusBar/Task1/TaskStep/TextStep").Need<Text>().Value(), "50");
    EXPECT_EQ(form->At("Top/StatusBar/Task2/TextTask").Need<Text>().Value(), "");

    c.ChapterConditonInit({1, 3}, "50|1,40");
    screen->Board().InitTask();
    screen->Board().ShowTopNoAni();
    driver->Wait(1.0f);
    const auto chips = screen->TaskChips();
    ASSERT_EQ(chips.size(), 2u);
    const Color black = chips[0]->At("realCard/Image/TextNum").Need<Text>().GetColor();
    EXPECT_EQ(black, (Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace sol::game::test
