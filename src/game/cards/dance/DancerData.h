#pragma once
/// The tracks of one card dance: closed paths in the dance area's units, how many cards run on
/// each, the seconds of a lap and the laps. Init checks them and measures the paths, which the
/// dance then walks by fraction of length.
#include <vector>

#include "base/Vec.h"

namespace sol::game {

class DancerData {
public:
    /// Adds a track. A point (x, y) lies at (x × width, y × height) of the dance area.
    void Add(std::vector<Vec2> points, int cardCount, float circleTime, float repeat);
    /// Measures the tracks; false when one has no length, no cards or no lap time.
    bool Init();
    /// The point at a fraction (0 to 1) of a track's length, the track being closed: after the
    /// last point it runs back to the first.
    Vec2 PointAt(int track, float fraction) const;
    int TrackCount() const { return static_cast<int>(track.size()); }

    std::vector<std::vector<Vec2>> track;
    std::vector<int> cardCount;
    std::vector<float> circleTime;
    std::vector<float> repeatNum;
    std::vector<float> trackLength;
    /// Per track, the length of each segment: point i to i+1, and the last back to the first.
    std::vector<std::vector<float>> trackDeltaNode;
    /// Time into the current lap of each track, and whether it has gone round once.
    std::vector<float> currentTime;
    std::vector<bool> isLoop;
    /// The longest track's lap time times its laps, seconds.
    float LongestTime = 0;
};

}  // namespace sol::game
