/*
 * Drives widgets on the stage's single canvas and checks what a player would notice: which taps
 * get through, where an object stands and how a picture is drawn. Taps are counted through the
 * shared clicks field, which a test's buttons raise and Taps compares before and after. Animated
 * pieces advance only through scene.Step, so the tests choose step lengths that land on known
 * points of a cycle. Expected positions follow from the sizes and offsets given to Box, which are
 * measured from the canvas centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "WidgetStage.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/widgets/Flip.h"
#include "framework/widgets/GraphicRect.h"
#include "framework/widgets/ShakeCamera.h"
#include "framework/widgets/SmallAnimations.h"
#include "framework/widgets/UIPolygonButton.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;

using Widgets = test::WidgetStage;

TEST_F(Widgets, HollowMasksPassTapsInTheirHoleToTheButtonBelow) {
    Object& below = Box(canvas, "Button", {300, 300});
    below.Add<Image>();
    below.Add<Button>().OnClick().Add([this] { ++clicks; });
    // Created after the button, so it lies on top and takes the taps that its hole does not let
    // through.
    Object& mask = Box(canvas, "Mask", {800, 800});
    auto& circle = mask.Add<CircleHollowGraphicRect>();
    EXPECT_EQ(Taps({0, 0}), 0) << "a radius of 0 blocks the whole rectangle";
    circle.Radius = 50;
    struct Case {
        Vec2 at;
        int taps;
    };
    // The edge belongs to the hole: (30, 40) is exactly 50 from the centre and passes, while (30,
    // 41) is about 50.8 away and is blocked.
    for (auto [at, taps] : {Case{{0, 0}, 1}, Case{{30, 40}, 1}, Case{{30, 41}, 0}, Case{{-100, 0}, 0}}) {
        EXPECT_EQ(Taps(at), taps) << at.x << "," << at.y;
    }
    // In the space of another rectangle, whose place and scale move and size the hole.
    Object& reference = Box(canvas, "Reference", {10, 10}, {60, 0});
    reference.SetLocalScale({2, 2, 1});
    // Points are now measured from (60, 0) in units twice as large: 130 becomes (130 - 60) / 2 =
    // 35 and -45 becomes -52.5. Measured from the mask itself the two results would be the other
    // way round.
    circle.CircleParent = Handle<Object>(&reference);
    EXPECT_EQ(Taps({130, 0}), 1) << "35 from the centre in the reference's units";
    EXPECT_EQ(Taps({-45, 0}), 0) << "52.5 from it";
    mask.Destroy();
    // The frame is stepped after Destroy so that the old mask is out of the way before the next
    // one is tapped.
    scene.Step(kFrame);

    Object& frame = Box(canvas, "Frame", {400, 400});
    auto& hollow = frame.Add<RectHollowGraphicRect>();
    // Spans x from 50 to 150, still above the button, which reaches 150 each way.
    Object& hole = Box(canvas, "Hole", {100, 100}, {100, 0});
    hollow.Hollow = Handle<Object>(&hole);
    EXPECT_EQ(Taps({100, 0}), 1) << "inside the hole";
    EXPECT_EQ(Taps({-100, 0}), 0);
    hole.SetActive(false);
    EXPECT_EQ(Taps({100, 0}), 0) << "an inactive hole blocks the whole rectangle";
    hole.SetActive(true);
    // The frame now covers -50 to 50 and the hole 50 to 350 on both axes. (140, 140) is in the
    // hole and over the button but off the frame, so the tap lands below without the hole being
    // needed.
    frame.Rect()->SetSizeDelta({100, 100});
    hole.Rect()->SetAnchoredPosition({200, 200});
    hole.Rect()->SetSizeDelta({300, 300});
    EXPECT_EQ(Taps({0, 0}), 0) << "outside the hole the frame blocks";
    EXPECT_EQ(Taps({140, 140}), 1) << "outside its own rectangle the frame never catches, even in the hole";

    // Covers -145 to -95 on both axes, inside the button's area and clear of the shrunken frame,
    // so a blocked tap there is its own doing.
    auto& invisible = Box(canvas, "Plain", {50, 50}, {-120, -120}).Add<GraphicRect>();
    EXPECT_TRUE(invisible.Parts().empty()) << "it draws nothing";
    EXPECT_EQ(Taps({-120, -120}), 0) << "yet it takes the pointer";
}

TEST_F(Widgets, PolygonButtonsTakeThePointerOnlyInsideTheirPolygon) {
    Object& area = Box(canvas, "Area", {200, 200});
    // The slanted side runs along x + y = 0: (-50, -50) lies on the triangle's side of it and (50,
    // 50) beyond it, though both are within the rectangle.
    area.Add<PolygonCollider2D>().Points = {{-100, -100}, {100, -100}, {-100, 100}};
    EXPECT_TRUE(area.Add<UIPolygonButton>().Parts().empty()) << "it draws nothing";
    area.Add<Button>().OnClick().Add([this] { ++clicks; });
    EXPECT_EQ(Taps({-50, -50}), 1);
    EXPECT_EQ(Taps({50, 50}), 0) << "in the rectangle, outside the triangle";
    area.Destroy();
    scene.Step(kFrame);

    // A layout may name a polygon on another object: it is taken where that object lies.
    LayoutLibrary layouts;
    layouts.Add("shaped", R"(<Layout><Object name="Shaped">
      <LayoutRect SizeDelta="300,300"/>
      <UIPolygonButton AreaPolygon="Shape"/>
      <Object name="Shape">
        <LayoutRect AnchoredPosition="100,0" SizeDelta="10,10"/>
        <PolygonCollider2D Points="-50,-50; 50,-50; 50,50; -50,50"/>
      </Object></Object></Layout>)");
    Object& shaped = layouts.Instantiate("shaped", canvas);
    shaped.Add<Button>().OnClick().Add([this] { ++clicks; });
    // The named shape sits at (100, 0), so (120, 30) becomes (20, 30) in its space and is inside,
    // while (-20, 0) becomes (-120, 0) and is outside. The 300 wide button rectangle contains both
    // points.
    EXPECT_EQ(Taps({120, 30}), 1) << "inside the square around (100, 0)";
    EXPECT_EQ(Taps({-20, 0}), 0) << "inside the square's points read in the button's own space, but not where it lies";
}

TEST_F(Widgets, FlipMirrorsTheMeshAboutTheRectangleCentre) {
    Object& arrow = Box(canvas, "Arrow", {100, 50});
    // With the pivot in the corner the rectangle runs from 0 to 100 and 0 to 50, so its centre is
    // (50, 25) and not the origin. Mirroring about that centre gives 100 - x and 50 - y; mirroring
    // about the pivot would give -x and -y.
    arrow.Rect()->SetPivot({0, 0});
    auto& image = arrow.Add<Image>();
    // A copy taken before the flip is added, as the later calls to Parts give the changed mesh.
    Mesh plain = image.Parts().front().local;
    auto& flip = arrow.Add<Flip>();
    flip.SetFlipType(EFlipType::HorizontalAndVertical);
    Mesh mirrored = image.Parts().front().local;
    ASSERT_EQ(plain.vertices.size(), mirrored.vertices.size());
    for (std::size_t i = 0; i < plain.vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(mirrored.vertices[i].position.x, 100 - plain.vertices[i].position.x);
        EXPECT_FLOAT_EQ(mirrored.vertices[i].position.y, 50 - plain.vertices[i].position.y);
        // Texture coordinates stay with their vertices; moving them as well would cancel the
        // mirroring.
        EXPECT_EQ(mirrored.vertices[i].uv0, plain.vertices[i].uv0);
    }
    // The height is back at its plain value, so each change of type starts from the unflipped mesh
    // and does not build on the last one.
    flip.SetFlipType(EFlipType::Horizontal);
    EXPECT_FLOAT_EQ(image.Parts().front().local.vertices[0].position.y, plain.vertices[0].position.y);
    flip.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.Parts().front().local.vertices[0].position.x, plain.vertices[0].position.x)
        << "a disabled mirror leaves the picture as drawn";
}

TEST_F(Widgets, ShakesFadeCycleByCycleThenRestAndDisable) {
    Object& camera = scene.Create("Camera");
    camera.SetLocalPosition({5, 5, 0});
    // Inactive while the component is added and set up, so the shake begins with these values once
    // the camera is activated.
    camera.SetActive(false);
    auto& shake = camera.Add<ShakeCamera>();
    shake.mPositionShake = {10, 0, 0};
    camera.SetActive(true);
    float peakFirst = 0, peakLast = 0;
    float elapsed = 0;
    // The limit of 2 seconds turns a shake that never disables itself into a failed check instead
    // of an endless loop.
    while (shake.Enabled() && elapsed < 2) {
        scene.Step(kFrame);
        elapsed += kFrame;
        float offset = std::abs(camera.LocalPosition().x - 5);
        if (shake.CurrentCycle() == 0) peakFirst = std::max(peakFirst, offset);
        if (shake.CurrentCycle() == 5) peakLast = std::max(peakLast, offset);
    }
    // Six cycles of 0.2 seconds make 1.2. The swing loses a sixth per cycle, so the last one
    // reaches at most 10 / 6, about 1.67.
    EXPECT_NEAR(elapsed, 1.2f, 2 * kFrame);
    EXPECT_GT(peakFirst, 9);
    EXPECT_LE(peakLast, 10.0f / 6 + 0.01f);
    EXPECT_GT(peakLast, 1);
    EXPECT_EQ(camera.LocalPosition(), Vec3(5, 5, 0));

    struct Case {
        float fraction;
        int cycles;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
    // would give 3 for the first.
    for (auto [fraction, cycles] : {Case{2.5f, 2}, Case{3.5f, 4}}) {
        shake.mFCycleCount = fraction;
        shake.Restart();
        EXPECT_EQ(shake.mCycleCount, cycles) << fraction;
    }
    shake.mBothDir = false;
    shake.Restart();
    scene.Step(0.05f);
    EXPECT_GT(camera.LocalPosition().x, 5) << "one side only";
    scene.Step(10);  // one frame longer than every cycle
    EXPECT_EQ(camera.LocalPosition(), Vec3(5, 5, 0));
}

TEST_F(Widgets, AFixedShakeKeepsItsAmplitudeAndAStillOneStillEnds) {
    Object& camera = scene.Create("Camera");
    camera.SetLocalPosition({0, 2, 0});
    camera.SetActive(false);
    auto& shake = camera.Add<ShakeCamera>();
    camera.SetActive(true);
    int frames = 0;
    for (; shake.Enabled() && frames < 200; ++frames) {
        scene.Step(kFrame);
        EXPECT_EQ(camera.LocalPosition(), Vec3(0, 2, 0)) << "no amplitude moves nothing";
    }
    // 1.2 seconds at 60 frames a second are 72 frames, and one more switches it off.
    EXPECT_NEAR(frames, 73, 1) << "yet the six cycles of 0.2 s run, and the frame after them disables it";

    shake.mPositionShake = {0, 10, 0};
    shake.mFixShake = true;
    shake.mUnscaleTime = true;
    shake.Restart();
    scene.SetTimeScale(0);
    // A quarter of the 0.2 second cycle puts the sine at its peak, so y is 2 + 10 = 12.
    scene.Step(0.05f);
    EXPECT_FLOAT_EQ(camera.LocalPosition().y, 12) << "real frame time runs on while the game is paused";
    scene.SetTimeScale(1);
    // In total 1.05 seconds have run, which is 5.25 cycles. A fading shake would only reach 2 + 10
    // / 6 at this point.
    scene.Step(1.0f);  // into the sixth cycle, a quarter of the way
    EXPECT_NEAR(camera.LocalPosition().y, 12, 1e-3f) << "a fixed shake swings as far in its last cycle";
    shake.mUnscaleTime = false;
    scene.SetTimeScale(0);
    scene.Step(0.05f);
    EXPECT_NEAR(camera.LocalPosition().y, 12, 1e-3f) << "game time stands still";

    scene.SetTimeScale(1);
    shake.mBothDir = false;
    shake.Restart();
    scene.Step(0.15f);  // three quarters of a cycle: a whole sine period would be at its trough
    // One-sided shakes use half a sine period per cycle: sin(0.75 pi) is about 0.707, so y is near
    // 9.07, where a full period would give -8.
    EXPECT_NEAR(camera.LocalPosition().y, 2 + 10 * std::sin(0.75f * std::numbers::pi_v<float>), 1e-3f)
        << "one side only";
    shake.SetEnabled(false);
    EXPECT_EQ(camera.LocalPosition(), Vec3(0, 2, 0)) << "stopped midway, it is back at its start pose";
}

TEST_F(Widgets, ARestartedShakeSnapsBackAndSwingsPositionAndAngleByTheFadingSine) {
    Object& camera = scene.Create("Camera");
    camera.SetLocalPosition({5, 5, 0});
    camera.SetLocalRotation({0, 0, 30});
    camera.SetActive(false);
    auto& shake = camera.Add<ShakeCamera>();
    shake.mPositionShake = {12, 0, 0};
    shake.mAngleShake = {0, 0, 6};
    shake.mCycleTime = 0.25f;
    shake.mCycleCount = 3;
    camera.SetActive(true);
    // Quarter cycles land on the sine's peaks and zeros: the peak is the full setting in the
    // first cycle, then 2/3 and 1/3 of it.
    const std::vector<float> xs = {17, 5, -7, 5, 13, 5, -3, 5, 9, 5, 1, 5};
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // 0.0625 is a quarter of the 0.25 second cycle and exact in binary, so the steps add
            // up without drift.
            scene.Step(0.0625f);
            EXPECT_FLOAT_EQ(camera.LocalPosition().x, xs[i]) << round << ": frame " << i;
            EXPECT_FLOAT_EQ(camera.LocalRotation().z, 30 + (xs[i] - 5) / 2) << round << ": frame " << i;
            // Frame 4 is the peak of the second cycle, at x = 13, so the restart has a real offset
            // and a reduced swing to clear.
            if (round == 0 && i == 4) {
                shake.Restart();
                EXPECT_EQ(camera.LocalPosition(), Vec3(5, 5, 0)) << "back at the start pose at once";
                EXPECT_EQ(camera.LocalRotation(), Vec3(0, 0, 30));
                break;  // and the whole count plays again
            }
        }
    }
    // After twelve quarter cycles it is back at rest but still enabled; only the following frame
    // disables it.
    EXPECT_TRUE(shake.Enabled());
    scene.Step(0.0625f);
    EXPECT_FALSE(shake.Enabled());
}

TEST_F(Widgets, SmallAnimationsSpinFillAndFly) {
    Object& spinner = Box(canvas, "Spinner", {10, 10});
    auto& spin = spinner.Add<RotationAnimation>();
    scene.Step(0.5f);
    scene.Step(0.5f);
    EXPECT_NEAR(spin.AngleZ(), -120, 0.01f) << "120 degrees a second, clockwise";
    EXPECT_NEAR(spinner.LocalRotation().z, -120, 0.01f);
    spinner.SetActive(false);
    scene.Step(0.5f);
    spinner.SetActive(true);
    EXPECT_NEAR(spin.AngleZ(), -120, 0.01f) << "no turning while inactive";

    Object& mark = Box(canvas, "Mark", {10, 10});
    auto& image = mark.Add<Image>();
    auto& select = mark.Add<SelectAnimation>();
    select.AnimationAction();
    EXPECT_EQ(image.FillAmount(), 0);
    for (int i = 0; i < 10; ++i)
        scene.Step(FrameTime::kFixedStep);
    // Half the fill in 10 fixed steps is 0.05 a step, so the tolerance allows about one step of
    // difference, and the 12 further steps leave two to spare.
    EXPECT_NEAR(image.FillAmount(), 0.5f, 0.06f);
    for (int i = 0; i < 12; ++i)
        scene.Step(FrameTime::kFixedStep);
    EXPECT_EQ(image.FillAmount(), 1);

    Object& coin = Box(canvas, "Coin", {10, 10}, {100, 200});
    auto& fly = coin.Add<Solitaire::CurveAnimation>();
    fly.mAniCurveY = Curve::Linear(0, 0, 1, -1);
    fly.speed = 2;
    int arrived = 0;
    scene.Step(kFrame);
    fly.StartAnimation({0, 0, 0}, [&] { ++arrived; });
    // The cap of 40 frames ends the loop if the coin never lands, and the arrival count then
    // fails.
    for (int i = 0; i < 40 && fly.IsFlying(); ++i)
        scene.Step(kFrame);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(coin.LocalPosition().x, 0) << "no X curve keeps x at 0";
    EXPECT_NEAR(coin.LocalPosition().y, 0, 0.01f);
}

TEST_F(Widgets, LabelsShrinkAPointAFrameUntilTheyFit) {
    Object& label = Box(canvas, "Label", {300, 80});
    auto& text = label.Add<Text>();
    text.SetFontSize(40);
    auto& fit = label.Add<ChangeTextSize>();
    // The label is 300 x 80, so its width fits and only its height is too large. Shrinking the
    // text does not resize the rectangle, so the minimum is what ends the process.
    fit.fixedWidth = 400;
    fit.fixedHeight = 50;
    fit.minFontSize = 36;
    scene.Step(kFrame);
    fit.CheckChange();
    EXPECT_TRUE(fit.IsNeedChangeSize()) << "too tall though not too wide";
    for (int i = 0; i < 10; ++i)
        scene.Step(kFrame);
    // Four frames take 40 down to 36, and the other six show that it goes no further.
    EXPECT_EQ(text.FontSize(), 36) << "a label that never fits stops at the minimum";
    EXPECT_FALSE(fit.IsNeedChangeSize());
}

}  // namespace
}  // namespace sol
