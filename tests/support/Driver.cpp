/*
 * Runs an App on a clock that moves only when told to, and turns gestures on named objects into
 * host events. A path is resolved to an object, its centre to canvas units and then to screen
 * pixels, and the event is posted there. Posting alone changes nothing until a frame runs, so each
 * gesture steps after every event it posts.
 */
#include "support/Driver.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace sol::test {

Driver::Driver(DriverOptions options) {
    // Always headless, whatever display the machine has: frames are read back, never shown.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AppOptions app;
    app.title = "test";
    app.windowSize = options.size;
    app.hiddenWindow = true;
    app.contentFolder = options.content;
    // The App keeps using this clock, so mClock is declared before mApp and outlives it.
    app.clock = &mClock;
    app.seed = options.seed;
    mApp = std::make_unique<App>(app);
}

Driver::~Driver() = default;

Scene& Driver::GetScene() { return mApp->GetScene(); }

Object& Driver::Open(std::string_view layout) {
    Object& made = mApp->Open(layout);
    Step();
    return made;
}

Object& Driver::At(std::string_view path) { return GetScene().Root().At(path); }

void Driver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so that the frame has a whole tick to work through.
        mClock.Advance(FrameClock::kTick);
        mApp->RunFrame();
    }
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more at the end to count the last step.
bool Driver::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

Vec2 Driver::ScreenPoint(std::string_view path) {
    Object& object = At(path);
    Vec2 centre = object.WorldPosition().XY();
    if (LayoutRect* rect = object.Rect()) {
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const auto corners = rect->WorldCorners();
        centre = (corners[0].XY() + corners[2].XY()) * 0.5f;
    }
    return mApp->CanvasToScreen(centre);
}

void Driver::PostPointer(HostEventKind kind, Vec2 pixels) {
    HostEvent event;
    event.kind = kind;
    event.position = pixels;
    Post(std::move(event));
}

void Driver::Tap(std::string_view path) { TapAt(ScreenPoint(path)); }

void Driver::TapAt(Vec2 pixels) {
    PostPointer(HostEventKind::PointerDown, pixels);
    // Press and release fall in separate frames, so the game sees the pointer held in between.
    Step();
    PostPointer(HostEventKind::PointerUp, pixels);
    Step();
}

void Driver::Drag(std::string_view path, Vec2 byUnits, int steps) {
    const Vec2 from = ScreenPoint(path);
    const Vec2 fromUnits = mApp->ScreenToCanvas(from);
    PostPointer(HostEventKind::PointerDown, from);
    Step();
    Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, not from the previous one, so rounding does not
        // add up and the last lands on the full offset: 80 units in 8 steps gives 10, 20, up to
        // 80.
        at = mApp->CanvasToScreen(fromUnits + byUnits * (static_cast<float>(i) / steps));
        PostPointer(HostEventKind::PointerMove, at);
        Step();
    }
    PostPointer(HostEventKind::PointerUp, at);
    Step();
}

void Driver::Type(std::string_view utf8) {
    HostEvent event;
    event.kind = HostEventKind::TextInput;
    event.text = std::string(utf8);
    Post(std::move(event));
    Step();
}

void Driver::Press(Key key) {
    HostEvent event;
    event.kind = HostEventKind::KeyDown;
    event.key = key;
    Post(std::move(event));
    Step();
}

void Driver::SavePng(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    Frame().SavePng(file);
}

// Alpha is not compared, and a difference equal to the tolerance does not count.
bool Differs(Color p, Color q, float tolerance) {
    return std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance;
}

}  // namespace sol::test
