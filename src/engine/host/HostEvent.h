#pragma once
/// What the window reports to the frame loop: one plain record per happening, with no SDL
/// type in it, so that input handling and tests can make and read them freely.
#include <string>
#include <vector>

#include "base/Vec.h"

namespace sol {

enum class HostEventKind {
    PointerDown,  // the one pointer pressed (left mouse button or a finger)
    PointerMove,
    PointerUp,
    Wheel,      // wheel: +y scrolls the content up, as a finger moving up would
    TextInput,  // text: UTF-8 typed while text input is on
    KeyDown,    // key
    Resized,    // the drawable size changed; read it from the window
    Minimised,
    Restored,
    Quit,  // the window was closed, or SIGINT / SIGTERM arrived
};

enum class Key { Other, Escape, Backspace, Delete, Return, Left, Right, Up, Down, Home, End, Tab };

struct HostEvent {
    HostEventKind kind = HostEventKind::Quit;
    /// Pointer events: the position in drawable pixels, origin at the bottom-left corner, y up.
    Vec2 position;
    Vec2 wheel;
    std::string text;
    Key key = Key::Other;
    /// Seconds from the happening to the pump that read it, for input from the window: a
    /// frame loop that ran late still sees the input after the ticks that came before it.
    /// Events made in process happen when they are handled unless they say otherwise.
    double age = 0;
};

using HostEvents = std::vector<HostEvent>;

}  // namespace sol
