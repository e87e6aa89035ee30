/*
 * Moves one card in a straight line at even speed from one point to another: StartFlying sets the
 * ends and the length, and NextFrameToStart must then be called step by step until it clears the
 * flag.
 */
#include "game/cards/dance/DancerCard.h"

#include <algorithm>

#include "base/Error.h"

namespace sol::game {

void DancerCard::StartFlying(Vec2 from, Vec2 to, float seconds) {
    isFlyingToStart = true;
    fromStartPosition = from;
    toStartPosition = to;
    totalTimeStartFlying = seconds;
    currentTimeStartFlying = 0;
}

Vec2 DancerCard::NextFrameToStart(float dt) {
    if (!isFlyingToStart) throw StateError("Flying mode is not activated.");
    currentTimeStartFlying = std::min(currentTimeStartFlying + dt, totalTimeStartFlying);
    if (currentTimeStartFlying >= totalTimeStartFlying) isFlyingToStart = false;
    // A flight of no length arrives in its first step.
    const float t = totalTimeStartFlying > 0 ? currentTimeStartFlying / totalTimeStartFlying : 1.0f;
    return {fromStartPosition.x + (toStartPosition.x - fromStartPosition.x) * t,
            fromStartPosition.y + (toStartPosition.y - fromStartPosition.y) * t};
}

}  // namespace sol::game
