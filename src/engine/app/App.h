#pragma once
/// The frame loop: owns the window, the scene and its widgets' services, the renderer, the
/// atlases, the fonts, the layouts and the web client, and turns the window's events and the
/// clock's ticks into frames. Logic ticks 60 times a second on any display (each tick steps
/// the scene by 1/60 s, fixed steps of 0.02 s inside); a frame is drawn only when something
/// visible changed, so a scene at rest draws nothing and allocates nothing.
///
/// One pass (RunFrame): events (pointer and keys into the scene's pointer, resize, pause,
/// quit), each input after the ticks that were due before it happened; the ticks that came
/// due; the draw list and the drawing when it changed; then the web replies. Every call out
/// of the loop is guarded: a handler that throws is logged and the next frame runs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Vec.h"
#include "engine/host/HostEvent.h"
#include "engine/render/Pixels.h"

namespace sol {

class AtlasLibrary;
class Clock;
class FontShaper;
class LayoutLibrary;
class Object;
class Renderer;
class Scene;
class WebClient;
class Window;

/// The ink of the palette: what shows where nothing is drawn.
inline constexpr Color kBackgroundColor{0x10 / 255.0f, 0x26 / 255.0f, 0x2e / 255.0f, 1};

struct AppOptions {
    std::string title = "Solitaire";
    /// The window in points; none: 9:16 and fitting the display.
    std::optional<PixelSize> windowSize;
    bool hiddenWindow = false;
    /// Shows every frame whole, even where the window could be shown only the parts redrawn:
    /// what a program that redraws all of its window each time costs.
    bool showWholeFrames = false;
    /// The built content: layouts in "layouts/", and a root of file:/// addresses.
    std::filesystem::path contentFolder;
    /// The player's writable folder; also a root of file:/// addresses.
    std::filesystem::path dataFolder;
    /// Where time comes from; null uses the machine's steady clock. Owned by the caller and
    /// alive as long as the App.
    const Clock* clock = nullptr;
    /// The seed of everything random in the engine (shakes, particles), so a run repeats.
    std::uint64_t seed = 1;
    Color background = kBackgroundColor;
};

/// Where one pass of the loop spent its time, in seconds of the machine's steady clock.
struct PassTimes {
    /// The logic ticks: scene steps with everything they run.
    double update = 0;
    /// Building the draw list from the widgets that changed.
    double batch = 0;
    /// Drawing, image effects, showing and swapping (what the GL driver does before it returns).
    double draw = 0;
};

class App {
public:
    /// Opens the window and readies drawing; throws DisplayError with a one-line reason
    /// when there is no display.
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Scene& GetScene();
    Window& GetWindow();
    Renderer& GetRenderer();
    LayoutLibrary& Layouts();
    AtlasLibrary& Atlases();
    FontShaper& Fonts();
    WebClient& Web();
    const AppOptions& Options() const { return mOptions; }

    /// Builds a layout under the scene's root and answers its root object; a bad layout
    /// throws ParseError naming its file, line and fault.
    Object& Open(std::string_view layout);

    /// Handles an event at the start of the next pass as if the window had sent it (the
    /// test driver taps and types through here, on the same road as real input).
    void Post(HostEvent event);
    /// One pass of the loop; false once the loop has ended (quit).
    bool RunFrame();
    /// Runs passes until quit, sleeping between ticks and while minimised.
    void Run();
    /// Sleeps until the next tick is due or an event comes (while minimised, a while).
    void WaitForNextTick();
    /// An orderly quit: every component hears OnQuit, then the loop ends.
    void Quit();
    bool Running() const { return mRunning; }
    /// Minimised: no ticks run until the window is restored.
    bool Paused() const { return mPaused; }

    /// Whether passes draw what changed. Off, the draw list is still built each pass but the
    /// frame is not rasterised or shown: a soak checks thousands of frames and looks at few.
    void SetDrawing(bool on) { mDrawing = on; }
    bool Drawing() const { return mDrawing; }
    /// Frames drawn and shown so far; a pass with nothing changed adds none, and neither does
    /// one whose changes leave every pixel as it was (a move of less than a pixel).
    std::uint64_t FramesDrawn() const { return mFramesDrawn; }
    /// Passes in which something visible changed: a move, a colour, a picture.
    std::uint64_t PassesChanged() const { return mPassesChanged; }
    /// Of those, the passes that built the draw list again: each draws a frame unless its
    /// pixels come out as the last one's. The others only moved things by less than a pixel.
    std::uint64_t FramesChanged() const { return mFramesChanged; }
    /// Logic ticks run so far.
    std::uint64_t Ticks() const { return mTicks; }
    /// The last pass's times; a pass with no tick leaves them at zero.
    const PassTimes& LastPass() const { return mLastPass; }
    /// The last frame drawn, bottom row first.
    Pixels Capture();
    /// Runs once the pass has drawn what its ticks changed (or found nothing to draw): a
    /// capture asked for during a tick then holds that tick's frame.
    void AfterDraw(std::function<void()> work);
    /// Draws what the canvas shows now into a picture of that size of its own, apart from the
    /// window's frame: a camera's one view for a capture. The window draws again next pass.
    Pixels DrawView(PixelSize size);

    /// A point of the drawable area (pixels, origin bottom-left, y up) in canvas units, and back.
    Vec2 ScreenToCanvas(Vec2 pixels);
    Vec2 CanvasToScreen(Vec2 units);

private:
    struct Parts;
    void HandleEvent(const HostEvent& event);
    /// The post-render step: the image effects of the active cameras, over the frame drawn.
    void ApplyImageEffects();
    /// Brings the lists of scalers and cameras up to date with the tree.
    void FindViews();
    void FitCanvases();
    void Draw();
    void Resume();
    AppOptions mOptions;
    std::unique_ptr<Parts> mParts;
    bool mRunning = true;
    bool mPaused = false;
    bool mTextInput = false;
    bool mDrawing = true;
    std::uint64_t mFramesDrawn = 0;
    std::uint64_t mFramesChanged = 0;
    std::uint64_t mPassesChanged = 0;
    std::uint64_t mTicks = 0;
    PassTimes mLastPass;
    std::uint64_t mFittedStructure = 0;
    PixelSize mFittedSize;
};

}  // namespace sol
