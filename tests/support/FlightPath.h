#pragma once
/// Follows an object that flies to its parent's origin, frame by frame, and says how far its
/// path bowed away from the straight line and whether it arrived.
#include <functional>

#include "base/Vec.h"

namespace sol {
class Object;
}

namespace sol::test {

struct FlightPath {
    Vec3 start;
    /// The largest distance, in parent units, between the object and the straight line from
    /// its start to the parent's origin.
    float bow = 0;
    /// Whether it came within a unit of the origin before it was destroyed or time ran out.
    bool arrived = false;
    int frames = 0;
};

/// Steps with `frame` until the object has arrived, is gone, or maxFrames have passed.
FlightPath TraceFlight(Object& flying, const std::function<void()>& frame, int maxFrames = 600);

}  // namespace sol::test
