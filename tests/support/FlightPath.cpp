/*
 * Samples a flying object's local position before each frame, until it arrives, disappears or runs
 * out of frames.
 */
#include "support/FlightPath.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace sol::test {

FlightPath TraceFlight(Object& flying, const std::function<void()>& frame, int maxFrames) {
    const Handle<Object> alive(&flying);
    FlightPath path;
    path.start = flying.LocalPosition();
    const float length = std::hypot(path.start.x, path.start.y);
    for (; path.frames < maxFrames; ++path.frames) {
        Object* now = alive.Get();
        if (!now) break;
        const Vec3 p = now->LocalPosition();
        // The cross product over the start's length is the distance from the line: start (3, 4)
        // and point (3, 0) give 12 / 5 = 2.4.
        if (length > 0) path.bow = std::max(path.bow, std::abs(p.x * path.start.y - p.y * path.start.x) / length);
        if (std::hypot(p.x, p.y) < 1) {
            path.arrived = true;
            break;
        }
        frame();
    }
    return path;
}

}  // namespace sol::test
