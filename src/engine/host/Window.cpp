#include "engine/host/Window.h"

#include <EGL/egl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>

#include "base/Log.h"
#include "engine/render/GpuObjects.h"

namespace sol {
namespace {

constexpr float kPortraitAspect = 9.0f / 16.0f;  // width over height
// Part of the usable display height the window may take; the rest is left for decorations.
constexpr float kDisplayShare = 0.9f;
// Pixels of the window per thread of the software renderer. Each of its passes, a frame drawn
// in part included, wakes every one of its threads (one per core unless told otherwise), and a
// small drawn part costs more in waking them than in drawing (about 0.15 to 0.25 ms of CPU per
// thread and pass, against a few microseconds for the pixels of a hint's hop); at this share a
// whole frame still takes a few milliseconds, and two more threads shortened it by little.
constexpr long kPixelsPerRendererThread = 1 << 17;
constexpr long kFewestRendererThreads = 2;

volatile std::sig_atomic_t gQuitSignal = 0;
void OnQuitSignal(int) { gQuitSignal = 1; }

// The X server may destroy the window under the game (a window manager's kill, `xdotool
// windowclose`). Xlib's own handler ends the process at the first request that names the
// lost window, before anything is saved; this one marks the window lost instead, so that the
// game quits as on a close. Errors about other resources still go to the handler before it.
::Window gXWindow = 0;
std::atomic<bool> gXWindowLost = false;
XErrorHandler gPreviousXHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    const bool aboutOurs =
        error->resourceid == gXWindow && (error->error_code == BadWindow || error->error_code == BadDrawable);
    if (aboutOurs) gXWindowLost = true;
    // Once the window is gone, whatever still speaks of it (its drawing surface, its
    // properties) fails in turn: none of that is worth ending the game for.
    if (aboutOurs || gXWindowLost) return 0;
    return gPreviousXHandler ? gPreviousXHandler(display, error) : 0;
}

/// Watches the X window under SDL, when there is one.
void WatchXWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    gXWindow = info.info.x11.window;
    gXWindowLost = false;
    // The server's notice that the window was destroyed, which SDL does not pass on itself.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsXWindowDestroyed(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    return event.type == DestroyNotify && gXWindow != 0 && event.xdestroywindow.window == gXWindow;
}

Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // a phone's back button means the same
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_TAB: return Key::Tab;
        default: return Key::Other;
    }
}

/// Asks the current EGL surface to keep its back buffer across swaps, where its configuration
/// allows it; whether it does now. False on a context that is not EGL's.
bool KeepBackBuffer() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    EGLint id = 0, surfaceType = 0, found = 0;
    EGLConfig config = nullptr;
    if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &id)) return false;
    const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
    if (!eglChooseConfig(display, wanted, &config, 1, &found) || found != 1) return false;
    if (!eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &surfaceType)) return false;
    if (surfaceType & EGL_SWAP_BEHAVIOR_PRESERVED_BIT)
        eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}

/// Whether the current EGL surface is a pixel buffer: it has the one buffer only, which a swap
/// leaves as it is, so it keeps every frame drawn into it. A window's surface leaves the value
/// of a pixel buffer's own query as it was.
bool IsPixelBuffer() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    constexpr EGLint kUnset = -1;
    EGLint largest = kUnset;
    return eglQuerySurface(display, surface, EGL_LARGEST_PBUFFER, &largest) && largest != kUnset;
}

// GLX's copy of a part of the back buffer onto the window (GLX_MESA_copy_sub_buffer), looked up
// at run time: the display may not offer it, and the game links no GLX of its own.
using CopySubBuffer = void (*)(Display*, XID, int, int, int, int);
using QueryExtensionsString = const char* (*)(Display*, int);
using GetCurrentContext = void* (*)();

/// The part copy of the window's GLX context, when it has one; null for an EGL context or a
/// display that does not offer it.
CopySubBuffer FindPartCopy(SDL_Window* window, Display*& display, XID& drawable) {
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto current = reinterpret_cast<GetCurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto query = reinterpret_cast<QueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !current() || !query) return nullptr;
    const char* extensions = query(info.info.x11.display, DefaultScreen(info.info.x11.display));
    if (!extensions) return nullptr;
    const std::string_view listed(extensions);
    constexpr std::string_view kCopy = "GLX_MESA_copy_sub_buffer";
    bool found = false;
    for (std::size_t at = listed.find(kCopy); at != std::string_view::npos && !found; at = listed.find(kCopy, at + 1)) {
        const std::size_t end = at + kCopy.size();
        found = (at == 0 || listed[at - 1] == ' ') && (end == listed.size() || listed[end] == ' ');
    }
    if (!found) return nullptr;
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!copy) return nullptr;
    display = info.info.x11.display;
    drawable = info.info.x11.window;
    return copy;
}

}  // namespace

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool keepsBackBuffer = false;
    // Where the display copies parts of the back buffer onto the window, frames are shown
    // that way and the buffers are never swapped, so the back buffer keeps every frame.
    CopySubBuffer copyPart = nullptr;
    Display* xDisplay = nullptr;
    XID xDrawable = 0;
    bool minimised = false;
    bool lostReported = false;
    ~State() {
        // Caches of GL objects must let go while their context is still there.
        if (context) ReleaseGpuObjects();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        gXWindow = 0;
    }
};

PixelSize FitWindowSize(PixelSize usable, Orientation orientation) {
    const float aspect = orientation == Orientation::Portrait ? kPortraitAspect : 1.0f / kPortraitAspect;
    float h = usable.height * kDisplayShare;
    float w = h * aspect;
    if (w > usable.width * kDisplayShare) {
        w = usable.width * kDisplayShare;
        h = w / aspect;
    }
    return {std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h))};
}

namespace {

/// Gives the software renderer, when it is the one that draws, as many threads as a window of
/// this size keeps busy. A count the player has set is kept; other drivers read no such
/// setting.
void SizeSoftwareRenderer(PixelSize size) {
    const long cores = std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));
    const long pixels = static_cast<long>(size.width) * size.height;
    const long wanted = (pixels + kPixelsPerRendererThread - 1) / kPixelsPerRendererThread;
    const long threads = std::min(cores, std::max(kFewestRendererThreads, wanted));
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

Window::Window(std::unique_ptr<State> state) : mState(std::move(state)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Our own handlers turn the signals into an orderly quit that the frame loop sees.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    // One pointer: touches arrive as the mouse, and the mouse is not echoed as touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // OpenGL ES comes through GLX where the display offers it (its part copy shows a frame's
    // changes alone), else through EGL.
    // Set before SDL opens its displays: SDL keeps the handler it found and puts it back when
    // it closes them, which is when the replies about a lost window arrive.
    if (!gPreviousXHandler) gPreviousXHandler = XSetErrorHandler(OnXError);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw DisplayError(std::string("no display can be opened: ") + SDL_GetError());
    auto state = std::make_unique<State>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Frames are drawn into render targets with stencils of their own; the window only shows
    // them, so it needs neither stencil nor depth, and on software GL each is a window's worth
    // of memory.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    PixelSize size;
    if (options.size) {
        size = *options.size;
    } else {
        SDL_Rect usable{0, 0, 1080, 1920};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        size = FitWindowSize({usable.w, usable.h}, Orientation::Portrait);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Before the window: the GL library is loaded and its displays opened with it.
    SizeSoftwareRenderer(size);
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, flags);
    if (!state->window) throw DisplayError(std::string("no display can be opened: ") + SDL_GetError());
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) throw DisplayError(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(state->window, state->context);
    // Frames are paced by the game's own clock; vsync only where the driver offers it.
    SDL_GL_SetSwapInterval(1);
    state->copyPart = FindPartCopy(state->window, state->xDisplay, state->xDrawable);
    // A window asked to show every frame whole never counts on its back buffer, whatever it
    // keeps. SDL's offscreen driver draws into a pixel buffer, which keeps all it holds.
    state->keepsBackBuffer = !options.showWhole && (state->copyPart || IsPixelBuffer() || KeepBackBuffer());
    SDL_StopTextInput();
    WatchXWindow(state->window);
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

void Window::PumpEvents(HostEvents& out) {
    const PixelSize drawable = DrawableSize();
    const PixelSize points = Size();
    const float sx = points.width > 0 ? static_cast<float>(drawable.width) / points.width : 1;
    const float sy = points.height > 0 ? static_cast<float>(drawable.height) / points.height : 1;
    auto at = [&](int x, int y) { return Vec2(x * sx, drawable.height - y * sy); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HostEvent h;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) continue;
                h.kind = e.type == SDL_MOUSEBUTTONDOWN ? HostEventKind::PointerDown : HostEventKind::PointerUp;
                h.position = at(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                h.kind = HostEventKind::PointerMove;
                h.position = at(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEWHEEL:
                h.kind = HostEventKind::Wheel;
                h.wheel = {e.wheel.preciseX, e.wheel.preciseY};
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) h.wheel = -h.wheel;
                break;
            case SDL_TEXTINPUT:
                h.kind = HostEventKind::TextInput;
                h.text = e.text.text;
                break;
            case SDL_KEYDOWN:
                h.kind = HostEventKind::KeyDown;
                h.key = ToKey(e.key.keysym.sym);
                break;
            case SDL_QUIT: h.kind = HostEventKind::Quit; break;
            case SDL_SYSWMEVENT:
                if (!e.syswm.msg || !IsXWindowDestroyed(*e.syswm.msg)) continue;
                gXWindowLost = true;
                continue;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // GLX sizes the back buffer anew only at a swap, never at a part copy:
                        // without one the frames would go on being drawn at the old size and a
                        // part copied at the new one would lie outside it (an X error that
                        // ends the program). The swap shows the last frame once more.
                        if (mState->copyPart && !gXWindowLost) SDL_GL_SwapWindow(mState->window);
                        h.kind = HostEventKind::Resized;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        mState->minimised = true;
                        h.kind = HostEventKind::Minimised;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // Also sent when a maximised window is restored: only leaving the
                        // minimised state ends the pause.
                        if (!mState->minimised) continue;
                        mState->minimised = false;
                        h.kind = HostEventKind::Restored;
                        break;
                    default: continue;
                }
                break;
            default: continue;
        }
        // Only input is placed in time; the window's own notices are heard when pumped.
        const bool input = h.kind == HostEventKind::PointerDown || h.kind == HostEventKind::PointerMove ||
                           h.kind == HostEventKind::PointerUp || h.kind == HostEventKind::Wheel ||
                           h.kind == HostEventKind::TextInput || h.kind == HostEventKind::KeyDown;
        const Uint32 now = SDL_GetTicks();
        if (input) h.age = now > e.common.timestamp ? (now - e.common.timestamp) / 1000.0 : 0.0;
        out.push_back(std::move(h));
    }
    if (gQuitSignal) {
        gQuitSignal = 0;
        Log::Info("quit signal received");
        HostEvent quit;
        quit.kind = HostEventKind::Quit;
        out.push_back(std::move(quit));
    }
    if (gXWindowLost && !mState->lostReported) {
        mState->lostReported = true;
        Log::Info("the window was destroyed by the display server: quitting as on a close");
        HostEvent quit;
        quit.kind = HostEventKind::Quit;
        out.push_back(std::move(quit));
    }
}

void Window::WaitEvent(int timeoutMs) {
    // A driver with no events to wait on (offscreen, dummy) makes SDL poll every millisecond,
    // which at rest costs more than the frames; such a window can only hear posted events,
    // and those are read at the next pass anyway.
    static const bool canWait = [] {
        const char* driver = SDL_GetCurrentVideoDriver();
        return !driver || (std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy");
    }();
    if (canWait)
        SDL_WaitEventTimeout(nullptr, timeoutMs);
    else
        SDL_Delay(static_cast<Uint32>(timeoutMs));
}

void Window::SwapBuffers() {
    // Nothing is left to show a frame on.
    if (gXWindowLost) return;
    if (!mState->copyPart) {
        SDL_GL_SwapWindow(mState->window);
        return;
    }
    const PixelSize size = DrawableSize();
    mState->copyPart(mState->xDisplay, mState->xDrawable, 0, 0, size.width, size.height);
}

void Window::ShowParts(std::span<const PixelRect> parts) {
    if (!mState->copyPart) {
        SwapBuffers();
        return;
    }
    if (gXWindowLost) return;
    for (const PixelRect& part : parts)
        mState->copyPart(mState->xDisplay, mState->xDrawable, part.x, part.y, part.width, part.height);
}

bool Window::KeepsBackBuffer() const { return mState->keepsBackBuffer; }

PixelSize Window::Size() const {
    PixelSize s;
    SDL_GetWindowSize(mState->window, &s.width, &s.height);
    return s;
}

PixelSize Window::DrawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(mState->window, &s.width, &s.height);
    return s;
}

Orientation Window::CurrentOrientation() const {
    const PixelSize s = Size();
    return s.width > s.height ? Orientation::Landscape : Orientation::Portrait;
}

DesktopRect Window::DisplayArea() const {
    SDL_Rect usable{0, 0, 1920, 1920};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(mState->window));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    return {usable.x, usable.y, usable.w, usable.h};
}

void Window::SetOrientation(Orientation orientation) {
    if (CurrentOrientation() == orientation) return;
    const DesktopRect usable = DisplayArea();
    const PixelSize now = Size();
    // Keep the window's size, turned; shrink only when the turned window would not fit.
    PixelSize turned{now.height, now.width};
    const PixelSize fit = FitWindowSize({usable.width, usable.height}, orientation);
    if (turned.width > usable.width || turned.height > usable.height) turned = fit;
    Resize(turned);
    // A turned window grows from its top-left corner, off the display's edge when it stood
    // near one; it is put back in the middle of its display, where it first opened.
    Move({usable.x + (usable.width - turned.width) / 2, usable.y + (usable.height - turned.height) / 2});
}

void Window::Resize(PixelSize size) { SDL_SetWindowSize(mState->window, size.width, size.height); }

DesktopPoint Window::Position() const {
    DesktopPoint at;
    SDL_GetWindowPosition(mState->window, &at.x, &at.y);
    return at;
}

void Window::Move(DesktopPoint topLeft) { SDL_SetWindowPosition(mState->window, topLeft.x, topLeft.y); }

void Window::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool Window::Minimised() const { return mState->minimised; }

}  // namespace sol
