#pragma once
/// One card slot of the dance: its flight from where the card lay to its track's start.
#include "base/Vec.h"

namespace sol::game {

class DancerCard {
public:
    void StartFlying(Vec2 from, Vec2 to, float seconds);
    /// Advances the flight and answers where the card is; the flight ends at its length.
    /// Throws a StateError when the card is not flying.
    Vec2 NextFrameToStart(float dt);

    bool isFlyingToStart = false;
    /// Never set; kept with the record.
    bool isFlyingInfinity = false;
    Vec2 fromStartPosition{}, toStartPosition{};
    float totalTimeStartFlying = 0, currentTimeStartFlying = 0;
    /// Whether the card's face has been given the dance's scale (once per card).
    bool scaled = false;
};

}  // namespace sol::game
