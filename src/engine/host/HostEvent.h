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
    /// Input from the window: seconds from its happening to the pump that read it (0 when
    /// it was read as it came), so that a loop that ran late handles it after the ticks that
    /// were due before it. Negative for events made in process, which are handled at the
    /// start of the pass, before its ticks.
    double age = -1;
};

using HostEvents = std::vector<HostEvent>;

}  // namespace sol
