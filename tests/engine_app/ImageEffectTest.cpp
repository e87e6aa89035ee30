// The post-render step: image effects on a camera's object change what the window shows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestContent.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "support/Driver.h"
#include "support/LogWatch.h"

namespace sol::test {
namespace {

/// Paints what it is handed in one colour; throws on request.
class Tint : public Component, public ImageEffect {
public:
    Color color;
    bool throwing = false;
    int runs = 0;
    void OnRenderImage(const Texture&, RenderTarget& destination) override {
        ++runs;
        if (throwing) throw std::runtime_error("the effect broke");
        destination.Clear(color);
    }
};

/// Passes on what it is handed, through the copy the engine offers.
class Copy : public Component, public ImageEffect {
public:
    void OnRenderImage(const Texture& source, RenderTarget& destination) override { Blit(source, destination); }
};

TEST(ImageEffects, ACamerasEffectsChangeTheFrameInOrderAndAFailingOneIsLogged) {
    RegisterTestSceneComponents();
    Driver driver{DriverOptions{TestContent()}};
    driver.Open("rest_scene");
    driver.Step(5);
    const Color plain = driver.Frame().At(10, 10);

    Object& camera = driver.GetScene().Create("Main Camera");
    camera.Add<Camera>();
    auto& blue = camera.Add<Tint>();
    blue.color = {0, 0, 1, 1};
    camera.Add<Copy>();  // runs on the blue frame, so blue is what shows
    auto& red = driver.GetScene().Create("Elsewhere").Add<Tint>();
    red.color = {1, 0, 0, 1};  // not on a camera: never runs
    driver.At("Rest/Panel").SetLocalPosition({1, 0, 0});
    driver.Step(2);
    EXPECT_EQ(driver.Frame().At(10, 10), (Color{0, 0, 1, 1}));
    EXPECT_EQ(red.runs, 0);
    const int runs = blue.runs;
    driver.Step(30);
    EXPECT_EQ(blue.runs, runs) << "a frame at rest is not drawn, and no effect runs";

    blue.SetEnabled(false);
    driver.At("Rest/Panel").SetLocalPosition({0, 0, 0});
    driver.Step(2);
    EXPECT_EQ(driver.Frame().At(10, 10), plain);

    blue.SetEnabled(true);
    blue.throwing = true;
    ExpectErrorLog("the effect broke");
    driver.At("Rest/Panel").SetLocalPosition({1, 0, 0});
    driver.Step(2);
    EXPECT_TRUE(driver.GetApp().Running());
    EXPECT_EQ(driver.Frame().At(10, 10), plain) << "a failed effect leaves the frame as drawn";
}

// The last camera in the tree has the last word, also after the cameras trade places.
TEST(ImageEffects, CamerasRunInTreeOrderAfterObjectsMove) {
    RegisterTestSceneComponents();
    Driver driver{DriverOptions{TestContent()}};
    driver.Open("rest_scene");
    driver.Step(5);
    Object& first = driver.GetScene().Create("First Camera");
    first.Add<Camera>();
    first.Add<Tint>().color = {1, 0, 0, 1};
    Object& second = driver.GetScene().Create("Second Camera");
    second.Add<Camera>();
    second.Add<Tint>().color = {0, 1, 0, 1};
    driver.Step(2);
    EXPECT_EQ(driver.Frame().At(10, 10), (Color{0, 1, 0, 1}));
    first.SetAsLastSibling();
    driver.Step(2);
    EXPECT_EQ(driver.Frame().At(10, 10), (Color{1, 0, 0, 1}));
    second.SetParent(first);
    driver.Step(2);
    EXPECT_EQ(driver.Frame().At(10, 10), (Color{0, 1, 0, 1})) << "what an object holds comes after it";
}

}  // namespace
}  // namespace sol::test
