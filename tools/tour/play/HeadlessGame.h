#pragma once
/// The real game, started the way the program starts it (the same entry and start scene) but
/// on the offscreen driver with a stepped clock, a seed, no network and a fresh data folder of
/// its own, so that a tour or a test can play it to any screen faster than real time.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Vec.h"
#include "engine/render/Pixels.h"
#include "engine/scene/FrameClock.h"

namespace sol {
class App;
class Object;
class UIComponent;
}  // namespace sol

namespace sol::play {

struct HeadlessOptions {
    /// The built content: the start scene and everything it loads.
    std::filesystem::path content;
    /// The window in pixels (the offscreen display has a density of 1).
    PixelSize size{540, 960};
    /// A language of the language table, stored as the player's language setting before the
    /// start; empty leaves the choice to the start (the device's language, English here).
    std::string language;
    std::uint64_t seed = 1;
    /// Whether loads wait inside the frame for pictures prepared on worker threads, so that
    /// a run repeats exactly; the bench turns it off to time the frames a player gets.
    bool loadsWaitForWorkers = true;
};

class HeadlessGame {
public:
    /// Opens the start scene; throws DisplayError when no display can be made and Error when
    /// the content or the data folder cannot be used.
    explicit HeadlessGame(HeadlessOptions options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    App& GetApp() { return *mApp; }
    /// The form manager, once the entry has made it.
    UIComponent& UI() const;
    const std::filesystem::path& DataFolder() const { return mData; }
    PixelSize Size() const { return mOptions.size; }
    const std::filesystem::path& Content() const { return mOptions.content; }

    /// One logic tick (1/60 s) and a pass of the loop, frames times.
    void Step(int frames = 1);
    /// One pass of the loop after 1/fps seconds of the clock: at 30 or 20 frames a second a
    /// pass runs two or three ticks, as on a slow display.
    void StepAt(int fps);
    /// Called after every pass of Step with the steady time at which the pass began (the
    /// bench times passes with it); empty for none.
    using PassWatcher = std::function<void(std::chrono::steady_clock::time_point passStart)>;
    void WatchPasses(PassWatcher watcher) { mWatcher = std::move(watcher); }
    void Wait(float seconds);
    /// Steps until the condition holds; false after maxSeconds of the clock.
    bool Until(const std::function<bool()>& condition, float maxSeconds);
    /// Steps until the home screen is open and the loading layer has gone; false after
    /// maxSeconds.
    bool RunToHome(float maxSeconds = 30);
    /// Whether the start-up's loading layer still covers the screen.
    bool LoadingShown() const;

    /// Presses and releases on the centre of the object's rectangle, through the window's
    /// events and the real hit test.
    void Tap(Object& object);
    /// Presses on the centre of the object, moves by the canvas-unit offset in steps (a frame
    /// each) and lets go there, as a finger swipes.
    void Drag(Object& object, Vec2 byUnits, int steps = 8);
    /// The last frame drawn.
    Pixels Capture();
    /// Each form that could not be built since the start: its layout and why.
    const std::vector<std::string>& OpenFailures() const { return mOpenFailures; }

private:
    HeadlessOptions mOptions;
    std::filesystem::path mData;
    SteppedClock mClock;
    std::unique_ptr<App> mApp;
    std::vector<std::string> mOpenFailures;
    PassWatcher mWatcher;
};

}  // namespace sol::play
