#include "game/cards/BezierAction.h"

#include "engine/scene/Object.h"
#include "game/cards/BezierUtils.h"

namespace sol::game {

void BezierAction::OnEnable() {
    cdTime = 0;
    isShowBerzier = false;
}

void BezierAction::setControlPoint(const std::vector<Vec3>& points) {
    if (points.size() < 3) return;
    controlPoints = points;
    isShowBerzier = true;
    cdTime = 0;
    points3 = BezierUtils::GetCubicBeizerList(points[0], points[1], points[2], _segmentNum);
}

void BezierAction::Update() {
    if (!isShowBerzier) return;
    // The path's own length bounds the walk: a segment count changed after the path was
    // built cannot walk past its end.
    if (cdTime < static_cast<int>(points3.size())) {
        Owner().SetLocalPosition(points3[cdTime]);
        ++cdTime;
    } else {
        isShowBerzier = false;
        cdTime = 1;
    }
}

}  // namespace sol::game
