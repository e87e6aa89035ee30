/*
 * Checks the conversions between screen pixels, world points and canvas points in both directions.
 * The fixture registers a perspective camera as GameEntryBase::MainCamera, which the calls without
 * a camera argument use. The second test passes its own UI camera, which follows a canvas scaler,
 * and compares its results with the scaler's own conversion.
 */
#include <gtest/gtest.h>

#include "base/Error.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/QXMath.h"

namespace sol {
namespace {

// Compares each axis on its own, because float projection does not give exact values.
void ExpectNear(Vec3 a, Vec3 b, float within = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, within);
    EXPECT_NEAR(a.y, b.y, within);
    EXPECT_NEAR(a.z, b.z, within);
}

// A 1080 x 1920 screen; a perspective main camera 10 units in front of the plane z = 0.
struct Cameras : ::testing::Test {
    // Members are initialised in the order of declaration, so the scene must come before the
    // object and the object before its camera.
    Scene scene;
    Object& mainObject = scene.Create("Main Camera");
    Camera& main = mainObject.Add<Camera>();
    void SetUp() override {
        mainObject.SetLocalPosition({0, 0, -10});
        main.SetOrthographic(false);
        // Half of 90 degrees is 45, whose tangent is 1, so half the visible height equals the
        // distance from the camera.
        main.SetFieldOfView(90);
        main.SetScreenSize({1080, 1920});
        GameEntryBase::MainCamera = main;
    }
    // Runs before the scene is destroyed, so the static handle is empty by the time the camera
    // goes.
    void TearDown() override { GameEntryBase::MainCamera.Reset(); }
};

TEST_F(Cameras, ScreenAndWorldPointsRoundTripAndTapsMeetTheTable) {
    // With a 90 degree view, 10 units away the screen's half height is 10 units.
    ExpectNear(QXMath::GetWorldPos({540, 960}), {0, 0, 0});
    // Screen y grows upwards: 960 pixels above the centre are 10 units.
    ExpectNear(QXMath::GetWorldPos({540, 1920}), {0, 10, 0});
    // Half the width is 10 * 1080 / 1920 = 5.625 units, so the left edge lies at x = -5.625.
    ExpectNear(QXMath::GetWorldPos({0, 960}), {-10 * 1080.0f / 1920, 0, 0});
    const Vec3 world{2, -3, 0};
    const Vec2 screen = VectorUtils::WorldPointToScreenPoint(main, world);
    // The depth of 10 is the distance from the camera at z = -10 to the plane z = 0 that holds the
    // point.
    ExpectNear(VectorUtils::ScreenPointToWorldPoint(main, screen, 10), world);
    ExpectNear(QXMath::GetWorldPos(screen), world);

    EXPECT_TRUE(RVCameraUtils::IsInView({0, 0, 0}));
    EXPECT_FALSE(RVCameraUtils::IsInView({0, 11, 0})) << "above the top of the view";
    // Straight behind the camera the viewport position is the centre, yet it is not in view.
    const Vec3 behind{0, 0, -20};
    const Vec3 viewport = main.WorldToViewportPoint(behind);
    EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
    EXPECT_FALSE(RVCameraUtils::IsInView(behind, main));

    GameEntryBase::MainCamera.Reset();
    // Without a main camera the calls throw instead of returning a default.
    EXPECT_THROW(QXMath::GetWorldPos({0, 0}), StateError);
    EXPECT_THROW(RVCameraUtils::IsInView({0, 0, 0}), StateError);
}

TEST_F(Cameras, TheUICameraAgreesWithTheCanvasAndFindsPointsOnRectangles) {
    Object& root = scene.Create("Canvas");
    root.Add<Canvas>();
    auto& scaler = root.Add<CanvasScaler>();
    scaler.SetScreenSize({540, 960});
    Object& panel = root.CreateChild("Panel");
    auto& rect = panel.Add<LayoutRect>();
    // The offset separates the two results below: a canvas point (150, 260) would be (50, 60) in
    // the panel's own space.
    panel.SetLocalPosition({100, 200, 0});
    Object& uiObject = scene.Create("UICamera");
    Camera& ui = uiObject.Add<Camera>();
    ui.FollowCanvas(&scaler);

    // A corner, the exact centre of the 540 x 960 screen, and a point off both axes, which would
    // reveal a swapped or flipped axis.
    for (Vec2 pixels : {Vec2{0, 0}, Vec2{270, 480}, Vec2{500, 20}}) {
        const Vec2 canvas = scaler.ScreenToCanvas(pixels);
        const Vec3 onPanel = VectorUtils::ScreenPointToUIPoint(ui, rect, pixels);
        EXPECT_NEAR(onPanel.x, canvas.x, 1e-2f);
        EXPECT_NEAR(onPanel.y, canvas.y, 1e-2f);
        const Vec2 local = VectorUtils::ScreenPointToUILocalPoint(ui, rect, pixels);
        EXPECT_NEAR(local.x, canvas.x - 100, 1e-2f);
        EXPECT_NEAR(local.y, canvas.y - 200, 1e-2f);
        const Vec2 back = VectorUtils::UIPointToScreenPoint(ui, Vec3(canvas, 0));
        EXPECT_NEAR(back.x, pixels.x, 1e-2f);
        EXPECT_NEAR(back.y, pixels.y, 1e-2f);
    }
    // A rectangle turned edge-on to the view is missed: the zero vector.
    panel.SetLocalRotation({0, 90, 0});
    EXPECT_EQ(VectorUtils::ScreenPointToUIPoint(ui, rect, {10, 10}), Vec3{});
    EXPECT_EQ(VectorUtils::ScreenPointToUILocalPoint(ui, rect, {10, 10}), Vec2{});
}

}  // namespace
}  // namespace sol
