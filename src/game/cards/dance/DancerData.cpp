/*
 * Holds the measured closed paths of a dance: Add collects the tracks, Init must then measure
 * them, and PointAt walks the stored segment lengths to turn a fraction into a point.
 */
#include "game/cards/dance/DancerData.h"

#include <algorithm>
#include <cmath>

namespace sol::game {

void DancerData::Add(std::vector<Vec2> points, int cards, float lapSeconds, float repeat) {
    track.push_back(std::move(points));
    cardCount.push_back(cards);
    circleTime.push_back(lapSeconds);
    repeatNum.push_back(repeat);
    LongestTime = std::max(LongestTime, lapSeconds * repeat);
}

bool DancerData::Init() {
    const size_t count = track.size();
    trackLength.assign(count, 0);
    trackDeltaNode.assign(count, {});
    currentTime.assign(count, 0);
    isLoop.assign(count, false);
    bool sound = true;
    for (size_t k = 0; k < count; ++k) {
        // A track without cards stays unmeasured, and its zero length makes the answer false
        // below. The same goes for a track of a single point.
        if (cardCount[k] > 0) {
            const auto& points = track[k];
            for (size_t i = 0; i < points.size(); ++i) {
                const Vec2 a = points[i], b = points[(i + 1) % points.size()];
                const float length = std::hypot(b.x - a.x, b.y - a.y);
                trackDeltaNode[k].push_back(length);
                trackLength[k] += length;
            }
        }
        if (trackLength[k] <= 0 || cardCount[k] <= 0 || circleTime[k] == 0) sound = false;
    }
    return sound;
}

Vec2 DancerData::PointAt(int k, float fraction) const {
    const auto& points = track[k];
    const auto& segments = trackDeltaNode[k];
    const float at = fraction * trackLength[k];
    float before = 0;
    for (size_t j = 0; j < segments.size(); ++j) {
        // On a square of side 1, fraction 0.6 is length 2.4: two segments are passed, and t = 0.4
        // lies on the third.
        if (before + segments[j] >= at) {
            const float t = segments[j] > 0 ? std::clamp((at - before) / segments[j], 0.0f, 1.0f) : 0.0f;
            const Vec2 a = points[j], b = points[(j + 1) % points.size()];
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        before += segments[j];
    }
    // Reached for a track without segments or a fraction beyond the end.
    return {0, 0};
}

}  // namespace sol::game
