#pragma once
/// Drives the real frame loop the way a player would, for tests: a hidden window on the
/// offscreen driver, a stepped clock (one logic tick per step), a seed, and taps, drags and
/// typing that go through the same events, screen-to-canvas mapping and hit testing as real
/// input. Objects are named by their path from the scene's root.
///
///     Driver driver({.content = TestContent()});
///     driver.Open("test_scene");
///     driver.Tap("TestScene/Buttons/Go");
///     ASSERT_TRUE(driver.StepUntil([&] { return fired; }));
///     driver.SavePng("after-tap.png");
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "base/Vec.h"
#include "engine/app/App.h"
#include "engine/host/HostEvent.h"
#include "engine/render/Pixels.h"
#include "engine/scene/FrameClock.h"

namespace sol {
class Object;
class Scene;
}  // namespace sol

namespace sol::test {

struct DriverOptions {
    /// The content folder the App reads layouts and files from.
    std::filesystem::path content;
    /// The window in points (and pixels: the offscreen display has a density of 1).
    PixelSize size{540, 960};
    std::uint64_t seed = 1;
};

class Driver {
public:
    explicit Driver(DriverOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    App& GetApp() { return *mApp; }
    Scene& GetScene();
    /// Builds a layout under the scene's root and runs one frame, so that it is laid out.
    Object& Open(std::string_view layout);
    /// The object at a path from the root; fails the test (throws KeyError) when absent.
    Object& At(std::string_view path);

    /// Advances the clock by one tick (1/60 s) and runs a pass of the loop, frames times.
    void Step(int frames = 1);
    /// Steps until the condition holds, at most maxFrames; whether it came to hold.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    /// Steps for that many seconds of the clock.
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / FrameClock::kTick))); }
    /// Advances the clock with no pass of the loop, as when the machine did not run the game
    /// for a while.
    void Stall(double seconds) { mClock.Advance(seconds); }

    /// The centre of the object's layout rectangle (or its position) in drawable pixels.
    Vec2 ScreenPoint(std::string_view path);
    /// Presses and releases on the object's centre, a frame for each.
    void Tap(std::string_view path);
    void TapAt(Vec2 pixels);
    /// Presses on the object, moves by the canvas-unit offset in steps (a frame each) and
    /// releases there.
    void Drag(std::string_view path, Vec2 byUnits, int steps = 8);
    /// Typed text and a key, as the window reports them.
    void Type(std::string_view utf8);
    void Press(Key key);
    /// Any event, handled in the next step.
    void Post(HostEvent event) { mApp->Post(std::move(event)); }
    /// A pointer event of the kind at the point, in drawable pixels, handled in the next step.
    void PostPointer(HostEventKind kind, Vec2 pixels);

    /// The last frame drawn, and the same saved as a PNG (folders made as needed).
    Pixels Frame() { return mApp->Capture(); }
    void SavePng(const std::filesystem::path& file);
    std::uint64_t FramesDrawn() const { return mApp->FramesDrawn(); }

private:
    SteppedClock mClock;
    std::unique_ptr<App> mApp;
};

/// Pixels p and q differ by more than tolerance in some channel.
bool Differs(Color p, Color q, float tolerance = 0.1f);

}  // namespace sol::test
