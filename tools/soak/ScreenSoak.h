#pragma once
/// The soak of the whole game: the real start, then seeded taps on the live controls of
/// whatever is on screen, blind taps and drags, the back key, rotations, forms of home opened
/// as their openers open them, and play on the board whenever it is up, 0 to 15 frames apart at
/// 60, 30 and 20 frames a second. Every frame the board (when open) holds as in the board's
/// soak; no error is logged; no pass takes longer than its budget; and, now and then, the
/// screen on top is left by its close and back buttons until home is reached.
#include "Soak.h"

namespace sol::soak {

SoakResult RunScreenSoak(const SoakOptions& options);

}  // namespace sol::soak
