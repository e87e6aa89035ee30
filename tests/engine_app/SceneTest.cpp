// The engine test scene, loaded through the real layout loader, drawn by the real renderer
// and driven through the real pointer road.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TestContent.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/VideoImage.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/Driver.h"

namespace sol::test {
namespace {

// The colours are written as bytes over 255, the scale of the pixels they are compared with.
constexpr Color kCream{1, 250 / 255.0f, 240 / 255.0f, 1};
constexpr Color kInk{0x10 / 255.0f, 0x26 / 255.0f, 0x2e / 255.0f, 1};
constexpr Color kPanel{0x17 / 255.0f, 0x38 / 255.0f, 0x42 / 255.0f, 1};
// The same amber, ffb43a, that ffmpeg paints the bar of the test video with, so the video test can
// look for it.
constexpr Color kAmber{1, 0xb4 / 255.0f, 0x3a / 255.0f, 1};
constexpr Color kTeal{0x2f / 255.0f, 0xa5 / 255.0f, 0x8f / 255.0f, 1};

class TestScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout names its components, so the probe has to be registered before the scene is
        // opened.
        RegisterTestSceneComponents();
        driver = std::make_unique<Driver>(DriverOptions{TestContent()});
        driver->Open("test_scene");
        driver->Step(3);  // atlases and the video arrive; particles get going
    }

    /// Counts the pixels of the last frame inside a rectangle in canvas units that pass a test.
    int Count(Rect units, const std::function<bool(Color)>& test) {
        // The two opposite corners are converted to pixels and cut down to whole numbers. The
        // loops leave out the far edge and are clamped to the frame, so parts of the rectangle off
        // the screen count as nothing.
        const Pixels frame = driver->Frame();
        const Vec2 a = driver->GetApp().CanvasToScreen({units.x, units.y});
        const Vec2 b = driver->GetApp().CanvasToScreen({units.XMax(), units.YMax()});
        int n = 0;
        for (int y = std::max(0, int(a.y)); y < std::min(frame.height, int(b.y)); ++y)
            for (int x = std::max(0, int(a.x)); x < std::min(frame.width, int(b.x)); ++x)
                n += test(frame.At(x, y)) ? 1 : 0;
        return n;
    }
    /// The rectangle of an object's layout box in canvas units.
    Rect Box(std::string_view path) {
        // Corners 0 and 2 are opposite, lower left and upper right, which describes the box fully
        // as long as the object is not rotated.
        const auto corners = driver->At(path).Rect()->WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    // The colour and tolerance are captured by value, so the returned test stays valid after this
    // call.
    static std::function<bool(Color)> Near(Color c, float tolerance = 0.08f) {
        return [c, tolerance](Color p) { return !Differs(p, c, tolerance); };
    }

    // Built anew in SetUp for each test, so no scroll position, typed text or running time carries
    // over.
    std::unique_ptr<Driver> driver;
};

TEST_F(TestScene, ShowsTextInEveryScriptAndSlicedFrames) {
    driver->SavePng(testing::TempDir() + "test_scene.png");
    for (const char* path : {"TestScene/Latin", "TestScene/Cyrillic", "TestScene/Cjk"}) {
        const int ink = Count(Box(path), Near(kCream, 0.15f));
        EXPECT_GT(ink, 150) << path << ": its glyphs are drawn";
        // A test that accepts every colour counts all pixels of the box. Ink must stay under a
        // third of them, which a solid cream block in place of the glyphs would exceed.
        EXPECT_LT(ink, Count(Box(path), [](Color) { return true; }) / 3) << path << ": as glyphs, not a block";
    }
    // The sliced frame keeps its rounded corners: the very corner is background, the rim is drawn.
    const Rect panel = Box("TestScene/Panel");
    // y grows upwards here, so this is the lower left corner. The atlas frame is transparent
    // there, outside its rounding.
    EXPECT_EQ(Count({panel.x, panel.y, 4, 4}, Near(kTeal)), 0);
    EXPECT_GT(Count({panel.x + panel.width / 2 - 10, panel.y, 20, 6}, Near(kTeal)), 10);
    // The atlas paints the inside of the frame at 0.8 grey and the rim white. Tinted teal, the rim
    // comes out as plain teal and the middle as teal times 0.8. The 40 units left out on each side
    // keep the rim out of the count.
    EXPECT_GT(Count({panel.x + 40, panel.y + 40, panel.width - 80, panel.height - 80},
                    Near(Color{kTeal.r * 0.8f, kTeal.g * 0.8f, kTeal.b * 0.8f, 1})),
              1000)
        << "the middle stretches the frame's inner shade";
}

TEST_F(TestScene, TheListIsClippedAtItsMaskAndDraggingScrollsIt) {
    const Rect list = Box("TestScene/List");
    // Rows are amber or teal; a pixel near either one belongs to a row.
    auto rows = [](Color p) { return !Differs(p, kAmber) || !Differs(p, kTeal); };
    EXPECT_GT(Count({list.x, list.y, list.width, 40}, rows), 200) << "rows fill the list to its bottom";
    // The strip runs from 60 to 4 units below the list; the gap of 4 keeps blended edge pixels out
    // of a count that must be exactly 0.
    EXPECT_EQ(Count({list.x, list.y - 60, list.width, 56}, rows), 0) << "and nothing shows below it";
    EXPECT_EQ(Count({list.x, list.YMax() + 4, list.width, 40}, rows), 0) << "or above it";

    Object& content = driver->At("TestScene/List/Content");
    const float before = content.Rect()->AnchoredPosition().y;
    // Taken from 60 to 20 units below the top edge before the drag, to compare with the same strip
    // afterwards.
    const int topAmber = Count({list.x, list.YMax() - 60, list.width, 40}, Near(kAmber));
    driver->Drag("TestScene/List", {0, 300});
    driver->Step();
    const float moved = content.Rect()->AnchoredPosition().y - before;
    // Of the 300 units dragged, fewer than 80 may be lost before the scroll begins, and the
    // content may not run ahead of the pointer.
    EXPECT_GT(moved, 220) << "the content follows the finger (less the drag threshold)";
    EXPECT_LE(moved, 300);
    EXPECT_NE(Count({list.x, list.YMax() - 60, list.width, 40}, Near(kAmber)), topAmber) << "and is drawn moved";
    EXPECT_EQ(Count({list.x, list.YMax() + 4, list.width, 40}, rows), 0) << "still clipped";
}

TEST_F(TestScene, TappingTheButtonFiresItsMethodAndTheFieldTakesText) {
    auto& probe = driver->At("TestScene").Need<SceneProbe>();
    driver->Tap("TestScene/Go");
    EXPECT_EQ(probe.goes, 1);
    driver->Tap("TestScene/Latin");  // not a button: nothing fires
    EXPECT_EQ(probe.goes, 1);

    const Rect field = Box("TestScene/Field");
    // Counted while the field still shows its hint, as the base for the comparison at the end.
    const int hint = Count(field, Near(kInk, 0.2f));
    driver->Tap("TestScene/Field");
    auto& input = driver->At("TestScene/Field").Need<InputField>();
    ASSERT_TRUE(input.IsFocused());
    driver->Type("Лес 森");
    // Must remove the whole character 森, not one of its three UTF-8 bytes: "Лес 森" becomes "Лес ",
    // and the next text makes it "Лес 林 ok".
    driver->Press(Key::Backspace);
    driver->Type("林 ok");
    EXPECT_EQ(input.GetText(), "Лес 林 ok");
    // The field's value and the text object that draws it are separate, so both are checked.
    EXPECT_EQ(driver->At("TestScene/Field/Text").Need<Text>().Value(), "Лес 林 ok");
    EXPECT_GT(Count(field, Near(kInk, 0.2f)), hint) << "the typed text is drawn in ink, the hint was faint";
}

TEST_F(TestScene, TheTweenTheSkeletonTheParticlesAndTheVideoMove) {
    Object& mover = driver->At("TestScene/Mover");
    auto& dancer = driver->At("TestScene/Dancer").Need<SkeletonAnimation>();
    auto& sparks = driver->At("TestScene/Sparks").Need<ParticleSystem>();
    auto& video = driver->At("TestScene/Video").Need<VideoImage>();
    // The clip is decoded in its own time, so the start is awaited for up to 120 steps; until then
    // the shown frame is negative.
    ASSERT_TRUE(driver->StepUntil([&] { return video.ShownFrame() >= 0; }, 120)) << "the video starts";

    const Rect videoBox = Box("TestScene/Video");
    // Position, bone matrix, pixel count and frame numbers are all sampled before the wait, as
    // values that later steps cannot change.
    const float x0 = mover.LocalPosition().x;
    const Matrix arm0 = dancer.BoneMatrix("arm");
    const int amber0 = Count(videoBox, Near(kAmber, 0.15f));
    const auto frame0 = video.ShownFrame();
    const auto drawn = driver->FramesDrawn();
    // In half a second of video the bar moves 12 of the clip's 64 columns, as it travels 24 a
    // second.
    driver->Wait(0.5f);

    EXPECT_GT(mover.LocalPosition().x, x0 + 100) << "the tween moves its object";
    // A point 100 units along the arm is followed instead of the bone's origin, because a bone
    // turning about its origin leaves that origin where it was.
    const Vec3 tip0 = arm0.Apply({100, 0, 0}), tip1 = dancer.BoneMatrix("arm").Apply({100, 0, 0});
    EXPECT_GT(std::hypot(tip1.x - tip0.x, tip1.y - tip0.y), 10) << "the skeleton's arm swings";
    EXPECT_GT(sparks.ParticleCount(), 5u);
    EXPECT_GT(Count({-60, -920, 120, 120}, Near(kAmber, 0.3f)), 20) << "sparks are drawn";
    EXPECT_NE(video.ShownFrame(), frame0);
    EXPECT_GT(Count(videoBox, Near(kAmber, 0.15f)), 50) << "the video's bar shows";
    EXPECT_NE(Count(videoBox, Near(kAmber, 0.15f)), amber0) << "and has moved";
    // At least 25 drawn frames in the half second waited, or 50 a second.
    EXPECT_GE(driver->FramesDrawn(), drawn + 25) << "a scene in motion draws every tick";
    (void)kPanel;
}

}  // namespace
}  // namespace sol::test
