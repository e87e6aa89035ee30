// Bezier paths: the stepped point lists and the walk along them.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/cards/BezierAction.h"
#include "game/cards/BezierUtils.h"

namespace sol::game::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Bezier, SteppedListsLeaveOutTheStartAndEndOnTheEndPoint) {
    // Four steps give the points at t = 1/4, 2/4, 3/4 and 1, so x runs 1, 2, 3, 4 and the list is
    // as long as the step count.
    const auto line = BezierUtils::GetLineBeizerList({0, 0, 0}, {4, 0, 0}, 4);
    ASSERT_EQ(line.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectNear(line[i], {static_cast<float>(i + 1), 0, 0});
    // With one control point the curve is quadratic: at t = 1/2 the weights are 1/4, 1/2, 1/4, so
    // x = 1/2 * 1 + 1/4 * 2 = 1 and y = 1/2 * 2 = 1.
    const auto cubic = BezierUtils::GetCubicBeizerList({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 2);
    ASSERT_EQ(cubic.size(), 2u);
    ExpectNear(cubic[0], {1, 1, 0});
    ExpectNear(cubic[1], {2, 0, 0});
    // Two control points weigh 3/8 each at the middle and the ends 1/8, so x = 3/8 + 1/8 and y =
    // 3/8 + 3/8.
    ExpectNear(BezierUtils::CalculateThreePowerBezierPoint(0.5f, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}),
               {0.5f, 0.75f, 0});
    EXPECT_TRUE(BezierUtils::GetThreePowerBeizerList({}, {}, {}, {}, 0).empty());
}

TEST(Bezier, AWalkReachesTheEndOnItsLastFrameAndThenStops) {
    Scene scene;
    Object& object = scene.Create("Walker");
    auto& walk = object.Add<BezierAction>();
    scene.Step(1.0f / 60);
    walk.setControlPoint({{0, 0, 0}, {5, 10, 0}});
    EXPECT_FALSE(walk.IsWalking()) << "two points make no path";
    walk.setControlPoint({{0, 0, 0}, {5, 10, 0}, {10, 0, 0}});
    // The walk takes ten of these frames. It still counts as walking on the frame it arrives, so a
    // caller waiting on IsWalking sees the end one frame later.
    for (int frame = 1; frame <= 10; ++frame)
        scene.Step(1.0f / 60);
    ExpectNear(object.LocalPosition(), {10, 0, 0});
    EXPECT_TRUE(walk.IsWalking());
    scene.Step(1.0f / 60);
    EXPECT_FALSE(walk.IsWalking());
}

}  // namespace
}  // namespace sol::game::test

#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "game/cards/Register.h"
#include "game/cards/ScoreEffect.h"
#include "game/match/GameSettings.h"

namespace sol::game::test {
namespace {

TEST(ScoreEffect, ShowsTheScoringsPointsForOneSecond) {
    // The layout below names its components by tag, so they are registered before it is
    // instantiated.
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterCardComponents();
    LayoutLibrary layouts;
    layouts.Add("score", R"(<Layout><Object name="Score" active="false"><ScoreEffect ScoreText="Text"/>
        <Object name="Text"><Text/></Object></Object></Layout>)");
    for (bool vegas : {true, false}) {
        Scene scene;
        Object& popup = layouts.Instantiate("score", scene.Root());
        GameSettings::Instance().isVegasSet = vegas;
        popup.Need<ScoreEffect>().Show();
        scene.Step(1.0f / 60);
        EXPECT_TRUE(popup.ActiveSelf());
        EXPECT_EQ(popup.At("Text").Need<Text>().Value(), vegas ? "+5" : "+2");
        // With the step above this makes 63 frames, 1.05 s, just past the second.
        for (int i = 0; i < 62; ++i)
            scene.Step(1.0f / 60);
        EXPECT_FALSE(popup.ActiveSelf()) << "gone after a second";
    }
    // The settings outlive this test, so the flag is left off for those that run after it.
    GameSettings::Instance().isVegasSet = false;
}

}  // namespace
}  // namespace sol::game::test
