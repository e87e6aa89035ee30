#pragma once
/// Numeric utilities: random ranges on the shared generator, distances and angles, the weighted
/// random pick, plane geometry, colours as packed values and texts, and a few small helpers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Decimal.h"
#include "base/Vec.h"
#include "engine/scene/Component.h"
#include "framework/util/ListPool.h"

namespace sol {

class Camera;
class LayoutRect;

/// A weight read from one element.
template <class T>
using PredicateInt = std::function<int(const T&)>;

class QXMath {
public:
    /// Uniform from min up to but not including max; min when both are equal. The game's own
    /// picks draw from the same shared generator directly, so both give the same sequence.
    static int RandomRange(int min, int max);
    static int RandomRange(int max) { return RandomRange(0, max); }
    /// Uniform from min to max, both ends included.
    static float RandomFloatRange(float min, float max);
    static float RandomFloatRange(float max) { return RandomFloatRange(0, max); }
    static float Distance(Vec3 a, Vec3 b) { return (b - a).Length(); }
    /// The length of the path through the points; 0 for fewer than two.
    static float Distance(const std::vector<Vec3>& points);
    /// The angle of p2 - p1 in the x-y plane, in degrees.
    static float Atan2(Vec3 p1, Vec3 p2);
    /// Where the main camera's ray through the screen point (pixels) meets the plane z = 0;
    /// throws StateError when no main camera is registered.
    static Vec3 GetWorldPos(Vec2 screenPosition);
    /// The index picked with chances in proportion to the weights; -1 when nothing can be
    /// picked (no weights, or all zero).
    static int WeightRandom(const std::vector<int>& weights);
    /// The same with float weights. A draw equal to the total picks the last index with a
    /// positive weight, not -1.
    static int WeightRandom(const std::vector<float>& weights);
    template <class T>
    static int WeightRandom(const std::vector<T>& items, const std::function<int(const T&)>& weight);
    template <class T>
    static int WeightRandom(const std::vector<T>& items, const std::function<float(const T&)>& weight);
    template <class T>
    static int WeightRandomPI(const std::vector<T>& items, const PredicateInt<T>& weight) {
        return WeightRandom(items, weight);
    }
};

namespace detail {
/// The walk of the weighted pick for a given draw.
int WeightPick(const std::vector<int>& weights, int draw);
int WeightPick(const std::vector<float>& weights, float draw);
}  // namespace detail

class WeightRandomUtility {
public:
    static int WeightRandom(const std::vector<int>& weights) { return QXMath::WeightRandom(weights); }
    static int WeightRandom(const std::vector<float>& weights) { return QXMath::WeightRandom(weights); }
    template <class T>
    static int WeightRandom(const std::vector<T>& items, const std::function<int(const T&)>& weight) {
        return QXMath::WeightRandom(items, weight);
    }
    template <class T>
    static int WeightRandom(const std::vector<T>& items, const std::function<float(const T&)>& weight) {
        return QXMath::WeightRandom(items, weight);
    }
    template <class T>
    static int WeightRandomPI(const std::vector<T>& items, const PredicateInt<T>& weight) {
        return QXMath::WeightRandomPI(items, weight);
    }
};

class VectorUtils {
public:
    /// The offset from P to the nearest point of segment AB, from AP and AB.
    static Vec3 PointToSegment(Vec3 AP, Vec3 AB);
    /// The same; -1 when the nearest point is A with P before it, 1 when it is B, else 0.
    static int PointToSegment(Vec3 AP, Vec3 AB, Vec3* offset);
    static Vec3 PointToSegment(Vec3 P, Vec3 A, Vec3 B) { return PointToSegment(P - A, B - A); }
    static int PointToSegment(Vec3 P, Vec3 A, Vec3 B, Vec3* offset) { return PointToSegment(P - A, B - A, offset); }
    static bool CircleAndRectOverlap(Vec2 rectSize, Vec2 circleCenter, float radius);
    static bool RectOverlap(Vec2 size1, Vec2 between, Vec2 size2);
    /// Where the line meets the plane; the line point itself for a line parallel to it.
    static Vec3 LineOnPlane(Vec3 linePoint, Vec3 lineDirection, Vec3 planePoint, Vec3 planeNormal);
    static Vec3 LineOnPlane(Vec3 linePoint, Vec3 lineDirection, Vec3 planeNormal) {
        return LineOnPlane(linePoint, lineDirection, {}, planeNormal);
    }
    static Vec3 IgnoreY(Vec3 v) { return {v.x, 0, v.z}; }
    static void IgnoreYNonAlloc(Vec3& v) { v.y = 0; }
    static int PredictionIntercept(Vec3 target, Vec3 interceptor, Vec3 targetVelocity, float speed, Vec3& closePoint,
                                   Vec3& farPoint);
    static bool PredictionIntercept(Vec3 target, Vec3 interceptor, Vec3 targetVelocity, float speed,
                                    Vec3& interceptPoint);
    static bool TangencyPoint(float radius, Vec2 p, Vec2& left, Vec2& right);
    static Vec2 TangencyPoint(float radius, Vec2 p, bool leftPoint);
    static Vec2 AngleToVector(float degrees);
    /// The camera's screen position (pixels) of a world point.
    static Vec2 WorldPointToScreenPoint(const Camera& camera, Vec3 worldPoint);
    /// The world point under a screen point at the given distance in front of the camera.
    static Vec3 ScreenPointToWorldPoint(const Camera& camera, Vec2 screenPoint, float planeZ);
    /// The screen position of a UI element's world point.
    static Vec2 UIPointToScreenPoint(const Camera& uiCamera, Vec3 worldPoint);
    /// The world point on the rectangle's plane under the screen point; zero when the ray
    /// misses the plane.
    static Vec3 ScreenPointToUIPoint(const Camera& uiCamera, const LayoutRect& rect, Vec2 screenPoint);
    /// The same point in the parent rectangle's local coordinates; zero when the ray misses.
    static Vec2 ScreenPointToUILocalPoint(const Camera& uiCamera, const LayoutRect& parent, Vec2 screenPoint);
    /// Whether two layout rectangles overlap, judged on their bottom-left and top-right world
    /// corners (a rotation beyond those two corners is not taken into account).
    static bool IsRectTransformOverlap(const LayoutRect& a, const LayoutRect& b);

private:
    static int PointToSegmentInto(Vec3 AP, Vec3 AB, Vec3& offset);
};

class RVCameraUtils {
public:
    /// Whether the point's viewport position lies within [0, 1] on both axes and the point is
    /// not behind the camera; the depth is not tested.
    static bool IsInView(Vec3 worldPosition, const Camera& camera);
    /// The same with the main camera; throws StateError when none is registered.
    static bool IsInView(Vec3 worldPosition);
};

class ColorUtils {
public:
    static constexpr Color defaultColor{1, 1, 1, 1};
    /// An unsigned hexadecimal 0xAARRGGBB text; throws ParseError or OverflowError.
    static Color FromString(std::string_view text);
    static Color FromInt(std::uint32_t value);
    /// Each component times 255, truncated, low 8 bits, as 0xAARRGGBB.
    static std::uint32_t ToInt(Color color);
    static std::string ToString(Color color);
    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; (0, 0, 0, 0) when unreadable.
    static Color TryParseHtmlString(std::string_view text);
    static Color RGBA(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class ControlUtils {
public:
    /// The non-empty entries between commas.
    static std::vector<std::string> GetStrList(std::optional<std::string_view> text);
    static void BoolCallback(bool flag, const std::function<void()>& onTrue, const std::function<void()>& onFalse);
};

/// The designer's calculator of the expected number of tries of a chance that grows after each
/// failure: a component whose rates and try count are set where it is placed; run on request.
class GrowChanceExpectationCalculater : public Component {
public:
    Decimal GrowRate, MinRate, MaxRate, Expectation;
    unsigned MaxCaculateTimes = 0;
    std::string SGrowRate, SMinRate, SMaxRate, SExpectation;
    void CalculateExpectation();
    // The decimals are the calculation's own; a layout sets the texts and the try count.
    static constexpr auto Fields() {
        return std::tuple{Field{"MaxCaculateTimes", &GrowChanceExpectationCalculater::MaxCaculateTimes},
                          Field{"SGrowRate", &GrowChanceExpectationCalculater::SGrowRate},
                          Field{"SMinRate", &GrowChanceExpectationCalculater::SMinRate},
                          Field{"SMaxRate", &GrowChanceExpectationCalculater::SMaxRate},
                          Field{"SExpectation", &GrowChanceExpectationCalculater::SExpectation}};
    }
};

// The weights are read once into a pooled list, which goes back to the pool after the pick.
template <class T>
int QXMath::WeightRandom(const std::vector<T>& items, const std::function<int(const T&)>& weight) {
    std::vector<int> weights = ListPool<int>::Spawn();
    for (auto& item : items)
        weights.push_back(weight(item));
    const int picked = WeightRandom(weights);
    ListPool<int>::Despawn(std::move(weights));
    return picked;
}

template <class T>
int QXMath::WeightRandom(const std::vector<T>& items, const std::function<float(const T&)>& weight) {
    std::vector<float> weights = ListPool<float>::Spawn();
    for (auto& item : items)
        weights.push_back(weight(item));
    const int picked = WeightRandom(weights);
    ListPool<float>::Despawn(std::move(weights));
    return picked;
}

}  // namespace sol
