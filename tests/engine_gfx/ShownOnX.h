#pragma once
// What an X server shows of a window, read back from the server itself: a frame shown only in
// part must still show whole there. Kept apart because the X headers' macros clash with names
// of ours.
#include "engine/render/Pixels.h"

namespace sol::test {

/// The pixels the X server holds for the window of the current GL context, bottom row first;
/// an empty picture when the context's window is not an X window.
Pixels ReadShownOnX(PixelSize size);

}  // namespace sol::test
