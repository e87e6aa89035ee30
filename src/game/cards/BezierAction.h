#pragma once
/// Walks its object along a three-point Bezier path, one point a frame, for effects of the
/// table's layout.
#include <vector>

#include "base/Vec.h"
#include "engine/scene/Component.h"

namespace sol::game {

class BezierAction : public Component {
public:
    /// Start, control and end point; fewer than three start nothing.
    void setControlPoint(const std::vector<Vec3>& points);
    bool IsWalking() const { return isShowBerzier; }

    static constexpr auto Fields() {
        return std::tuple{Field{"SegmentNum", &BezierAction::_segmentNum},
                          Field{"layerOrder", &BezierAction::layerOrder}};
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<Vec3> controlPoints;
    /// A layout may give the walker a layer number; the walk draws in its object's place, so
    /// nothing reads it.
    int layerOrder = 0;
    bool isShowBerzier = false;
    int _segmentNum = 10;  // points of the path, one a frame
    int cdTime = 0;        // the next point
    std::vector<Vec3> points3;
};

}  // namespace sol::game
