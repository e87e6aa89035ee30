#pragma once
// A road through the game that a player outside the process can follow: taps and drags in
// window points (origin top-left, as an X server counts), each with the picture the window
// shows once the game has come to rest after it. It is found by playing the same start in
// process, where the table can be read, and then followed in the real program, which draws
// the same pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "StartFixture.h"
#include "base/Vec.h"

namespace sol::e2e {

struct Gesture {
    enum class Kind { Tap, Drag };
    Kind kind = Kind::Tap;
    Vec2 from, to;
    /// What it does, for messages.
    std::string what;
    /// The window once the game had come to rest after it, as a PNG; empty where the screen
    /// goes on changing (the road's last step).
    std::vector<std::uint8_t> picture;
};

struct PlayPlan {
    /// The window at home before the first gesture, as a PNG.
    std::vector<std::uint8_t> home;
    std::vector<Gesture> gestures;
    /// Empty when the road was followed to its end; else where and why it stopped.
    std::string failure;
};

/// From a fresh start that has reached home: deals, plays the deal to the win with the shared
/// solution player (a drag for each move, a tap for each turn of the stock), claims the win
/// and steps until home shows again.
PlayPlan PlayFirstDealToTheWin(game::test::Start& start);

}  // namespace sol::e2e
