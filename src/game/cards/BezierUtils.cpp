/*
 * Evaluates Bezier points as weighted sums of their control points. Each list builder hands
 * Stepped a lambda over its own points, so the three differ only in the formula sampled.
 */
#include "game/cards/BezierUtils.h"

namespace sol::game {

namespace {
template <typename Point>
std::vector<Vec3> Stepped(int segmentNum, Point point) {
    std::vector<Vec3> points;
    // The casts keep the division from truncating to 0: with 4 segments t is 0.25, 0.5, 0.75 and
    // exactly 1. A count of 0 or less gives an empty list.
    for (int i = 1; i <= segmentNum; ++i)
        points.push_back(point(static_cast<float>(i) / static_cast<float>(segmentNum)));
    return points;
}
}  // namespace

Vec3 BezierUtils::CalculateLineBezierPoint(float t, Vec3 p0, Vec3 p1) { return p0 * (1 - t) + p1 * t; }

Vec3 BezierUtils::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1 - t;
    // The weights sum to 1 for any t; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

Vec3 BezierUtils::CalculateThreePowerBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

std::vector<Vec3> BezierUtils::GetLineBeizerList(Vec3 startPoint, Vec3 endPoint, int segmentNum) {
    return Stepped(segmentNum, [&](float t) { return CalculateLineBezierPoint(t, startPoint, endPoint); });
}

std::vector<Vec3> BezierUtils::GetCubicBeizerList(Vec3 startPoint, Vec3 controlPoint, Vec3 endPoint, int segmentNum) {
    return Stepped(segmentNum,
                   [&](float t) { return CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint); });
}

std::vector<Vec3> BezierUtils::GetThreePowerBeizerList(Vec3 startPoint, Vec3 controlPoint1, Vec3 controlPoint2,
                                                       Vec3 endPoint, int segmentNum) {
    return Stepped(segmentNum, [&](float t) {
        return CalculateThreePowerBezierPoint(t, startPoint, controlPoint1, controlPoint2, endPoint);
    });
}

}  // namespace sol::game
