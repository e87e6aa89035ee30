#pragma once
// A road through the game that a player outside the process can follow: taps and drags in
// window points (origin top-left, as an X server counts), each with the time the game needs
// to settle after it. It is found by playing the same start in process, where the table can
// be read, and then followed in the real program.
#include <string>
#include <vector>

#include "StartFixture.h"
#include "base/Vec.h"

namespace sol::e2e {

struct Gesture {
    enum class Kind { Tap, Drag };
    Kind kind = Kind::Tap;
    Vec2 from, to;
    /// Seconds of the game's clock it took to settle after the gesture, in process.
    float settle = 0;
    /// What it does, for messages.
    std::string what;
};

struct PlayPlan {
    std::vector<Gesture> gestures;
    /// Empty when the road was followed to its end; else where and why it stopped.
    std::string failure;
    /// The stock was tapped and still held every card it was dealt with.
    bool stockNeverDealt = false;
};

/// From a fresh start that has reached home: deals, plays the deal to the win by the rules'
/// own solution (a drag for each move, a tap for each turn of the stock), claims the win and
/// steps until home shows again.
PlayPlan PlayFirstDealToTheWin(game::test::Start& start);

}  // namespace sol::e2e
