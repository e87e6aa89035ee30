// The widget scene in the real frame loop: drawn in a portrait and a landscape window, tapped
// through real pointer events, looked at in the frames drawn.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIScreen.h"
#include "framework/ui/UIUtils.h"
#include "framework/widgets/QXCardView.h"
#include "framework/widgets/QXPageView.h"
#include "framework/widgets/Register.h"
#include "support/Driver.h"

namespace sol {
namespace {

const Color kCream{1, 250 / 255.0f, 240 / 255.0f, 1};
const Color kAmber{1, 180 / 255.0f, 58 / 255.0f, 1};
const Color kTeal{47 / 255.0f, 165 / 255.0f, 143 / 255.0f, 1};
const Color kRed{207 / 255.0f, 47 / 255.0f, 60 / 255.0f, 1};
const Color kInk{16 / 255.0f, 38 / 255.0f, 46 / 255.0f, 1};
// Indexed by page number: page 0 is amber, page 1 teal and page 4 cream, the three the tests look
// at. The repeated amber at page 3 is never sampled.
const std::vector<Color> kPageColours{kAmber, kTeal, kRed, kAmber, kCream};

struct Shape {
    PixelSize size;
    const char* name;
};

// Each test starts from the opened scene with five coloured cards, card 3 in front, and coloured
// pages, once per window shape.
class WidgetScene : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        // Types are registered before the driver opens the scene that uses them.
        RegisterFrameworkWidgetComponents();
        driver.emplace(test::DriverOptions{.content = SOLITAIRE_TEST_CONTENT, .size = GetParam().size});
        driver->Open("widgets_scene");
        driver->Step();
        auto& cards = driver->At("Widgets/Carousel").Need<QXCardView>();
        // Listed in card order, so card 3 is teal and card 4 red. Cards 1 to 3 are there already
        // and only get names; 4 and 5 are spawned, and the colouring loop runs after that so it
        // reaches all five.
        const std::vector<Color> colours{kCream, kAmber, kTeal, kRed, kCream};
        for (int i = 0; i < 3; ++i)
            cards.SetCardName(i, std::to_string(i + 1));
        for (int i = 4; i <= 5; ++i)
            cards.Spawn(std::to_string(i));
        for (std::size_t i = 0; i < cards.Cards().size(); ++i)
            cards.Cards()[i].root->Need<Image>().SetColor(colours[i]);
        cards.BringUp("3");
        auto& pages = driver->At("Widgets/Pages").Need<QXPageView>();
        pages.onItemRender = [](int page, Object& holder) {
            holder.At("Swatch").Need<Image>().SetColor(kPageColours[static_cast<std::size_t>(page)]);
        };
        // The callback is set only after the scene has opened and stepped, so the first three
        // holders are painted by hand for pages 0 to 2.
        for (int i = 0; i < 3; ++i)
            pages.onItemRender(i, *pages.m_Items[static_cast<std::size_t>(i)]);
        driver->Step(2);
    }
    // Reads the last frame drawn, cutting the coordinates down to whole pixels; a change made
    // since then needs a step before it can be seen.
    Color At(Vec2 pixels) { return driver->Frame().At(static_cast<int>(pixels.x), static_cast<int>(pixels.y)); }
    // Empty until SetUp builds it, because the window size comes from the test parameter.
    std::optional<test::Driver> driver;
};

TEST_P(WidgetScene, CardsFadeByDistanceTapsBringThemUpAndPagesTurnByTheirButtons) {
    auto& cards = driver->At("Widgets/Carousel").Need<QXCardView>();
    std::string shot = testing::TempDir() + "widgets-" + GetParam().name;
    driver->SavePng(shot + ".png");
    // The front card in full colour, its neighbours fainter over the panel.
    Color front = At(driver->ScreenPoint("Widgets/Carousel/3"));
    EXPECT_FALSE(test::Differs(front, kTeal, 0.05f)) << "the front card";
    Vec2 side = driver->ScreenPoint("Widgets/Carousel/4");
    Color faded = At(side + Vec2{20, 0});
    // The red of kRed is about 0.81, so the limits are 0.66 and 0.3. At 0.7 the card alone
    // contributes 0.57, and the panel behind it adds its share.
    EXPECT_LT(faded.r, kRed.r - 0.15f) << "a side card is drawn at 0.7";
    EXPECT_GT(faded.r, 0.3f);
    EXPECT_LT(cards.Cards()[3].root->LocalScale().x, 1) << "and smaller";

    driver->TapAt(side + Vec2{20, 0});
    // The carousel needs time to move the tapped card to the front before its order and pixels are
    // read.
    driver->Wait(0.4f);
    EXPECT_EQ(cards.GetTop()->Name(), "4");
    EXPECT_FALSE(test::Differs(At(driver->ScreenPoint("Widgets/Carousel/4")), kRed, 0.05f));

    auto& pages = driver->At("Widgets/Pages").Need<QXPageView>();
    // Taken once, since turning pages moves the pages inside the view and not the view itself.
    Vec2 middle = driver->ScreenPoint("Widgets/Pages");
    EXPECT_FALSE(test::Differs(At(middle), kAmber, 0.05f)) << "page 0";
    driver->Tap("Widgets/Next");
    driver->Wait(0.6f);
    EXPECT_EQ(pages.PageIndex(), 1);
    EXPECT_FALSE(test::Differs(At(middle), kTeal, 0.05f)) << "page 1 at the centre";
    driver->Tap("Widgets/Prev");
    driver->Wait(0.6f);
    // From page 1 the first tap leads to page 0 and this one wraps to page 4, the last of five.
    // The wait between them lets one turn finish before the next starts.
    driver->Tap("Widgets/Prev");
    driver->Wait(0.6f);
    EXPECT_EQ(pages.PageIndex(), 4) << "back past the first page wraps";
    EXPECT_FALSE(test::Differs(At(middle), kCream, 0.05f));
    driver->SavePng(shot + "-after.png");
}

TEST_P(WidgetScene, ACameraCaptureDrawsWhatTheWindowShowsIntoAPictureOfItsOwn) {
    Pixels frame = driver->Frame();
    // As the host has it: the screen is the frame drawn, and its camera draws the canvas.
    UIScreen::SetSize({static_cast<float>(frame.width), static_cast<float>(frame.height)});
    PixelSize drawnAt;
    // Notes the size it is asked for, which shows below that the camera is drawn at the full frame
    // size and not at the size of the small rectangle.
    UIUtils::SetCameraRenderer([&](Object&, PixelSize at) {
        drawnAt = at;
        return driver->GetApp().DrawView(at);
    });
    Object& camera = driver->At("Widgets");
    Vec2 front = driver->ScreenPoint("Widgets/Carousel/3");
    // The 4 x 4 rectangle starts 2 pixels before the front card's centre on both axes, so (2, 2)
    // in the result is that centre.
    Pixels seen = UIUtils::CaptureCamera(camera, Rect{front.x - 2, front.y - 2, 4, 4}, "camera-view");
    // The renderer refers to the local drawnAt and the screen size is static, so both are set
    // again before an ASSERT can leave the test.
    UIUtils::SetCameraRenderer({});
    UIScreen::SetSize({1080, 1920});
    EXPECT_EQ(drawnAt, (PixelSize{frame.width, frame.height}));
    ASSERT_EQ(seen.width, 4);
    EXPECT_FALSE(test::Differs(seen.At(2, 2), kTeal, 0.05f)) << "the front card, as on screen";
    EXPECT_EQ(driver->Frame().At(0, 0), frame.At(0, 0)) << "the window's frame is left alone";
    // The capture rebuilt the window's list; the next frame compares the list rebuilt again
    // with the one it drew last, and the picture stays the one shown.
    driver->Step();
    EXPECT_EQ(driver->Frame().rgba, frame.rgba) << "the window's next frame is the same picture";
}

// The shape's name becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, WidgetScene,
                         ::testing::Values(Shape{{540, 960}, "portrait"}, Shape{{1280, 720}, "landscape"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sol
