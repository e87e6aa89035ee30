#pragma once
/// Points of straight, three-point and four-point Bezier curves, and evenly stepped lists of
/// them for paths that are walked one point a frame. t runs from 0 (the first point) to 1.
#include <vector>

#include "base/Vec.h"

namespace sol::game {

class BezierUtils {
public:
    static Vec3 CalculateLineBezierPoint(float t, Vec3 p0, Vec3 p1);
    static Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2);
    static Vec3 CalculateThreePowerBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);
    /// segmentNum points at t = i / segmentNum for i = 1 to segmentNum: the start point is not
    /// in the list, the end point is its last entry.
    static std::vector<Vec3> GetLineBeizerList(Vec3 startPoint, Vec3 endPoint, int segmentNum);
    static std::vector<Vec3> GetCubicBeizerList(Vec3 startPoint, Vec3 controlPoint, Vec3 endPoint, int segmentNum);
    static std::vector<Vec3> GetThreePowerBeizerList(Vec3 startPoint, Vec3 controlPoint1, Vec3 controlPoint2,
                                                     Vec3 endPoint, int segmentNum);
};

}  // namespace sol::game
