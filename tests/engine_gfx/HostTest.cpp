/*
 * Checks the window layer against SDL: size and orientation, position on the display, translation
 * of events, the error without a display, and the facts read about the machine. The event tests
 * push made-up SDL events into the queue, pump them through the window and compare the plain
 * events that come out. They pump once beforehand and clear the list, so that start-up events do
 * not disturb the counts. The windows are opened hidden, each test making its own.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "GfxFixture.h"
#include "engine/host/DeviceFacts.h"
#include "engine/host/Window.h"

namespace sol {
namespace {

// The expected sizes take nine tenths of the side that binds and derive the other. Height 1080
// gives 972, and 972 * 9 / 16 = 546.75 is cut to 546; width 500 gives 450, and 450 * 16 / 9 = 800.
TEST(WindowFit, PortraitAndLandscapeKeepNineBySixteenInsideTheDisplay) {
    struct Case {
        PixelSize usable;
        Orientation orientation;
        PixelSize expected;
    } cases[] = {
        {{1920, 1080}, Orientation::Portrait, {546, 972}},    // height bound
        {{500, 2000}, Orientation::Portrait, {450, 800}},     // width bound
        {{1920, 1080}, Orientation::Landscape, {1728, 972}},  // width bound at 16:9 (1728 x 972)
    };
    for (const auto& c : cases) {
        PixelSize got = FitWindowSize(c.usable, c.orientation);
        EXPECT_EQ(got, c.expected) << got.width << "x" << got.height;
        EXPECT_LE(got.width, c.usable.width);
        EXPECT_LE(got.height, c.usable.height);
    }
}

TEST(Window, OpensHeadlessWithDrawableSizeAndTurnsWithOrientation) {
    auto window = Window::Open({"t", PixelSize{90, 160}, true});
    test::PinLoadedGlDrivers();
    EXPECT_EQ(window->Size(), (PixelSize{90, 160}));
    // A dense display has more pixels than window points, so the drawable may be larger than the
    // size asked for.
    EXPECT_GE(window->DrawableSize().width, 90);
    EXPECT_EQ(window->CurrentOrientation(), Orientation::Portrait);
    window->SetOrientation(Orientation::Portrait);  // already fits: unchanged
    EXPECT_EQ(window->Size(), (PixelSize{90, 160}));
    window->SetOrientation(Orientation::Landscape);
    EXPECT_EQ(window->Size(), (PixelSize{160, 90}));
    EXPECT_EQ(window->CurrentOrientation(), Orientation::Landscape);
}

TEST(Window, ATurnCentresTheWindowOnItsDisplayAgain) {
    // Dragged into a corner, the window comes back to the middle of its display when it turns,
    // rather than growing from its corner off the edge.
    auto window = Window::Open({"t", PixelSize{90, 160}, true});
    test::PinLoadedGlDrivers();
    const DesktopRect display = window->DisplayArea();
    // On a display wider than 200 the centred position lies at least 20 from the left edge, so it
    // cannot be mistaken for the corner the window was moved to.
    ASSERT_GT(display.width, 200);
    window->Move({display.x, display.y});
    EXPECT_EQ(window->Position(), (DesktopPoint{display.x, display.y}));
    window->SetOrientation(Orientation::Landscape);
    const DesktopPoint at = window->Position();
    // The turned window is 160 by 90, so on a display 1024 wide it starts 432 from the left edge.
    EXPECT_EQ(at.x, display.x + (display.width - 160) / 2);
    EXPECT_EQ(at.y, display.y + (display.height - 90) / 2);
}

TEST(Window, PumpsPointerKeysTextAndSignalsAsPlainEvents) {
    auto window = Window::Open({"t", PixelSize{100, 200}, true});
    test::PinLoadedGlDrivers();
    HostEvents events;
    window->PumpEvents(events);  // whatever the window sent at start
    events.clear();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 50;
    // SDL copies the event into its queue, so the same variable can be altered and pushed again.
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;  // not the pointer
    SDL_PushEvent(&e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The letter takes two bytes in UTF-8 and has to come out whole.
    std::strcpy(text.text.text, "ж");
    SDL_PushEvent(&text);
    // Relies on the open window having taken over SIGTERM; the default action would end the test
    // process here.
    std::raise(SIGTERM);

    window->PumpEvents(events);
    // Five inputs, four events: the right button leaves none.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, HostEventKind::PointerDown);
    // Drawable pixels per window point, with 200 as the window's height in points. SDL counts y
    // from the top, so 50 down becomes 150 up, times the scale.
    const float scale = window->DrawableSize().height / 200.0f;
    EXPECT_FLOAT_EQ(events[0].position.x, 10 * scale);
    EXPECT_FLOAT_EQ(events[0].position.y, (200 - 50) * scale);  // y up from the bottom
    EXPECT_EQ(events[1].kind, HostEventKind::KeyDown);
    EXPECT_EQ(events[1].key, Key::Escape);
    EXPECT_EQ(events[2].kind, HostEventKind::TextInput);
    EXPECT_EQ(events[2].text, "ж");
    EXPECT_EQ(events[3].kind, HostEventKind::Quit);
}

TEST(Window, WheelAndMinimiseRestoreAsPauseAndResume) {
    auto window = Window::Open({"t", PixelSize{100, 200}, true});
    test::PinLoadedGlDrivers();
    HostEvents events;
    window->PumpEvents(events);
    events.clear();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    // Traced in order: the first restore is dropped as nothing was minimised, the minimise and the
    // restore after it are reported, the second restore is dropped again, and the size change is
    // reported. With the wheel in front that makes four events.
    for (Uint8 kind : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        w.window.event = kind;
        SDL_PushEvent(&w);
    }
    window->PumpEvents(events);
    // A restore that does not end a minimised state (a maximised window restored) is no resume.
    std::vector<HostEventKind> kinds;
    for (const auto& e : events)
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<HostEventKind>{HostEventKind::Wheel, HostEventKind::Minimised,
                                                 HostEventKind::Restored, HostEventKind::Resized}));
    EXPECT_EQ(events[0].wheel, (Vec2{0, 2}));
    EXPECT_FALSE(window->Minimised());
}

TEST(Window, NoDisplayIsOneClearLine) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    try {
        Window::Open({"t", PixelSize{10, 10}, true});
        FAIL() << "opened a window without a display";
    } catch (const DisplayError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("no display"), std::string::npos);
        // The message has to fit on one line, so it may hold no line break.
        EXPECT_EQ(what.find('\n'), std::string::npos);
    }
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

TEST(DeviceFacts, ReadsThisMachineAndCanBeMadeByHand) {
    auto window = Window::Open({"t", PixelSize{10, 10}, true});
    test::PinLoadedGlDrivers();
    DeviceFacts facts = DeviceFacts::Read();
    EXPECT_FALSE(facts.screen.Empty());
    EXPECT_GT(facts.memoryMegabytes, 0);
    EXPECT_FALSE(facts.language.empty());
    // Filled by position, so the check on the last value also catches a change in the order of the
    // fields.
    DeviceFacts phone{{1080, 2340}, 3, "ru", 3072, 64};
    EXPECT_EQ(phone.safeTop, 64);
}

}  // namespace
}  // namespace sol
