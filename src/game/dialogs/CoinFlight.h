#pragma once
/// One coin of a reward flight: a copy of the source coin, put under the target a little off
/// the source's place, flies to the target along the copy's curves (a straight glide when the
/// copy has none). The copy is the target's child, so a destroyed target takes it along.
#include <functional>

namespace sol {
class Object;
}

namespace sol::game {

class CoinFlight {
public:
    /// Seconds of the straight glide of a coin without curves.
    static constexpr float kGlideSeconds = 0.5f;
    /// The offset of a copy from the source, whole units in x and, drawn apart, in y.
    static constexpr int kOffsetMin = 20;
    static constexpr int kOffsetEnd = 50;  // exclusive

    /// Starts the flight; `landed` runs once with the coin when it reaches the target.
    static void Launch(Object& source, Object& target, std::function<void(Object& coin)> landed);
};

}  // namespace sol::game
