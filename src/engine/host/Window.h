#pragma once
/// The game's one window and its OpenGL ES 3.0 context. Its shape is the orientation: a window
/// taller than wide is portrait. Events are pumped into plain records; SIGINT and SIGTERM
/// arrive as an orderly Quit like closing the window, and so does the display server
/// destroying the window under the game.
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/Error.h"
#include "engine/host/HostEvent.h"
#include "engine/render/Pixels.h"
#include "engine/render/RenderTarget.h"

namespace sol {

/// No window or GL context could be made (no display, no GL ES 3.0). The text is one line
/// meant for the person who started the game.
class DisplayError : public Error {
public:
    using Error::Error;
};

enum class Orientation { Portrait, Landscape };

/// A place and an area on the desktop, in window points.
struct DesktopPoint {
    int x = 0, y = 0;
    constexpr bool operator==(const DesktopPoint&) const = default;
};
struct DesktopRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowOptions {
    std::string title = "Solitaire";
    /// A size in window points; when absent the window is 9:16 and fits the display.
    std::optional<PixelSize> size;
    bool hidden = false;
    /// Shows every frame whole, as a program that redraws all of its window each time does,
    /// even where the back buffer is kept (KeepsBackBuffer is then false).
    bool showWhole = false;
};

/// The largest window of width:height = aspect (or its inverse for landscape) that fits in
/// the usable part of a display, leaving a margin so that the title bar shows.
PixelSize FitWindowSize(PixelSize usable, Orientation orientation);

class Window {
public:
    /// Opens the window; throws DisplayError with a one-line reason when it cannot.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Appends every pending event to out; never waits.
    void PumpEvents(HostEvents& out);
    /// Waits up to timeoutMs for an event (a scene at rest sleeps here rather than spins).
    void WaitEvent(int timeoutMs);
    /// Shows the whole back buffer.
    void SwapBuffers();
    /// Shows only these parts of the back buffer (drawable pixels, origin bottom-left), where
    /// the display can copy parts to the window; elsewhere all of it, as SwapBuffers. For a
    /// frame whose other pixels are those the window shows already.
    void ShowParts(std::span<const PixelRect> parts);
    /// Whether the back buffer still holds the last frame shown after it was shown, so that
    /// the next may redraw only what changed in it: where frames are shown by copies (GLX's
    /// part copy), where the display keeps it across swaps (EGL's preserved swap), or where it
    /// is a pixel buffer with the one buffer only (the offscreen driver's); after a
    /// swap its content is otherwise undefined.
    bool KeepsBackBuffer() const;

    /// The window in points, as the desktop measures it.
    PixelSize Size() const;
    /// The GL framebuffer in pixels: larger than Size on a high-density screen.
    PixelSize DrawableSize() const;
    Orientation CurrentOrientation() const;
    /// Reshapes the window to the orientation unless its shape already fits.
    void SetOrientation(Orientation orientation);
    void Resize(PixelSize size);
    /// The window's top-left corner on the desktop, in points.
    DesktopPoint Position() const;
    void Move(DesktopPoint topLeft);
    /// The part of the window's display that windows may take, in points.
    DesktopRect DisplayArea() const;
    /// Turns text input (and the on-screen keyboard where there is one) on or off.
    void SetTextInput(bool on);
    bool Minimised() const;

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> mState;
};

}  // namespace sol
