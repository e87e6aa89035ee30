/*
 * Gathers the game's arithmetic: random picks, plane and space geometry, conversions between
 * screen and world points, colours as numbers and text, and the expected number of tries under a
 * growing chance. Most of it is stateless and works on its arguments alone. The random picks draw
 * from one shared generator, and the forms without a camera argument use the registered main
 * camera. The expectation is the exception: it reads its rates from texts in its own object,
 * leaves its results there and borrows its working lists from ListPool.
 */
#include "framework/util/QXMath.h"

#include <cmath>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Camera.h"
#include "framework/core/GameEntryBase.h"

namespace sol {
namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.1415927f;
constexpr float kRadiansPerDegree = 0.017453292f;

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Compares the squared length, so a vector shorter than about 0.00001 counts as zero.
bool IsZero(Vec3 v) { return Dot(v, v) < 1e-10f; }

}  // namespace

int QXMath::RandomRange(int min, int max) { return Random::Shared().Range(min, max); }

float QXMath::RandomFloatRange(float min, float max) { return Random::Shared().FloatRange(min, max); }

// Sums the legs between neighbouring points; the path is not closed. Counting from 1 means an
// empty path or a single point gives 0.
float QXMath::Distance(const std::vector<Vec3>& points) {
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += Distance(points[i - 1], points[i]);
    return total;
}

// The direction from p1 to p2 in the x-y plane, in degrees from -180 to 180; z is ignored. From
// (0,0) to (1,1) it is 45.
float QXMath::Atan2(Vec3 p1, Vec3 p2) { return std::atan2(p2.y - p1.y, p2.x - p1.x) * kDegreesPerRadian; }

// The weights need not add up to a fixed sum: the draw is scaled to their total, and WeightPick
// turns it into an index.
int QXMath::WeightRandom(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights)
        total += w;
    return detail::WeightPick(weights, RandomRange(0, total));
}

int QXMath::WeightRandom(const std::vector<float>& weights) {
    float total = 0;
    for (float w : weights)
        total += w;
    return detail::WeightPick(weights, RandomFloatRange(0, total));
}

// Takes the weights off the draw one by one until it falls below zero. With {2,0,3}, draws 0 and 1
// give index 0 and draws 2 to 4 give index 2; the zero weight cannot be hit. A draw of the total,
// here 5, or an empty list gives -1.
int detail::WeightPick(const std::vector<int>& weights, int r) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    return -1;
}

int detail::WeightPick(const std::vector<float>& weights, float r) {
    int lastPositive = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Remembered for a draw that uses up the weights without going below zero: with {1,2,0}
        // and a draw of 3 the answer is 1, not the zero weight at the end. Without a positive
        // weight it stays -1.
        if (weights[i] > 0) lastPositive = static_cast<int>(i);
        r -= weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    // A draw of the total itself (or float rounding at the end) belongs to the last weight
    // that could be drawn at all.
    return lastPositive;
}

Vec3 VectorUtils::PointToSegment(Vec3 AP, Vec3 AB) {
    Vec3 offset;
    PointToSegment(AP, AB, &offset);
    return offset;
}

int VectorUtils::PointToSegment(Vec3 AP, Vec3 AB, Vec3* out) {
    Vec3 offset;
    int where = PointToSegmentInto(AP, AB, offset);
    if (out) *out = offset;
    return where;
}

// AP and AB both start at A. The offset leads from P to the nearest point of the segment, and the
// result tells where that point lies: -1 at the end A, 1 at the end B, 0 between. For AB (10,0,0)
// and AP (3,4,0), d is 30 and t is 0.3, so the offset is (0,-4,0) and the result 0.
int VectorUtils::PointToSegmentInto(Vec3 AP, Vec3 AB, Vec3& offset) {
    // A segment of no length is treated as the point A; without this, t below would divide by zero
    // or nearly so.
    if (IsZero(AB)) {
        offset = -AP;
        return 0;
    }
    float d = Dot(AP, AB);
    if (d < 0) {
        offset = -AP;
        return -1;
    }
    float t = d / Dot(AB, AB);
    if (t > 1) {
        offset = AB - AP;
        return 1;
    }
    offset = AB * t - AP;
    return 0;
}

// The rectangle is centred on the origin with sides along the axes, and c is the circle's centre
// relative to it. By symmetry only absolute values matter. Circles that merely touch the rectangle
// do not overlap it.
bool VectorUtils::CircleAndRectOverlap(Vec2 size, Vec2 c, float r) {
    float a = std::fabs(c.x), b = std::fabs(c.y), hx = size.x / 2, hy = size.y / 2;
    // Swaps the axes when the centre lies towards the x side, so that afterwards b is the axis
    // along which the circle approaches. A centre with y 0 gives an infinite ratio and swaps as
    // well.
    if (a / b > hx / hy) {
        std::swap(a, b);
        std::swap(hx, hy);
    }
    if (hx > a) return b < hy + r;
    // The centre is beyond the side's end, so the corner is the nearest point. For size (4,2) and
    // centre (5,5) the squares are 16 and 9, so the radius must exceed 5.
    return (hy - b) * (hy - b) + (hx - a) * (hx - a) < r * r;
}

// v is the offset between the two centres. Edges that only touch do not count as overlap.
bool VectorUtils::RectOverlap(Vec2 size1, Vec2 v, Vec2 size2) {
    return std::fabs(v.x) < (size1.x + size2.x) / 2 && std::fabs(v.y) < (size1.y + size2.y) / 2;
}

// Treats the direction as a full line: t may be negative, so the meeting point may lie behind the
// start. A direction nearly parallel to the plane gives the start point back. Neither vector needs
// unit length, because the lengths cancel out.
Vec3 VectorUtils::LineOnPlane(Vec3 point, Vec3 direction, Vec3 planePoint, Vec3 normal) {
    float along = Dot(direction, normal);
    if (std::fabs(along) < 1e-6f) return point;
    float t = Dot(planePoint - point, normal) / along;
    return point + direction * t;
}

// Finds the times t at which the target, T + V*t, is exactly s*t away from I. Squaring gives a*t^2
// - 2*f*t + c = 0 with the terms below. The result is the number of meetings found, 0 to 2, with
// both points zero when there are none.
int VectorUtils::PredictionIntercept(Vec3 T, Vec3 I, Vec3 V, float s, Vec3& close, Vec3& far) {
    close = far = {};
    if (s <= 0) return 0;
    // With a single meeting (a standing target, or equal speeds) only the close point is set.
    if (IsZero(V)) {
        close = T;
        return 1;
    }
    Vec3 D = I - T;
    float f = Dot(D, V), a = Dot(V, V) - s * s, c = Dot(D, D);
    // At equal speeds the square term vanishes and the division by 2*a would fail, so the linear
    // rest is solved. Then the target can be met only if it moves towards the interceptor's side,
    // which is f above 0.
    if (a == 0) {
        if (f <= 0) return 0;
        float t = c / (2 * f);
        if (t <= 0) return 0;
        close = T + V * t;
        return 1;
    }
    float disc = 4 * f * f - 4 * a * c;
    if (disc < 0) return 0;
    float root = std::sqrt(disc);
    float t1 = (2 * f - root) / (2 * a), t2 = (2 * f + root) / (2 * a);
    if (t1 > t2) std::swap(t1, t2);
    std::vector<float> times;
    if (t1 >= 0) times.push_back(t1);
    if (t2 >= 0 && (times.empty() || t2 != t1)) times.push_back(t2);
    if (times.empty()) return 0;
    close = T + V * times.front();
    // When just one time was kept, front and back are the same entry, so far equals close.
    far = T + V * times.back();
    return static_cast<int>(times.size());
}

bool VectorUtils::PredictionIntercept(Vec3 target, Vec3 interceptor, Vec3 velocity, float speed, Vec3& point) {
    Vec3 far;
    return PredictionIntercept(target, interceptor, velocity, speed, point, far) > 0;
}

// The circle is centred on the origin, and the result says whether p lies outside it; the points
// are meaningful only then, as inside e is the root of a negative number. foot is where the line
// between the tangent points crosses the line to p, and e is half their distance. For r 3 and p
// (5,0), foot is (1.8,0) and e is 2.4, giving left (1.8,-2.4) and right (1.8,2.4).
bool VectorUtils::TangencyPoint(float r, Vec2 p, Vec2& left, Vec2& right) {
    float a = Dot(p, p);
    Vec2 foot = p * (r * r / a);
    float e = std::sqrt(Dot(foot, p - foot));
    float length = std::sqrt(a);
    Vec2 n = length > 1e-5f ? p / length : Vec2{};
    Vec2 perp{-n.y, n.x};
    left = foot - perp * e;
    right = foot + perp * e;
    return r * r < a;
}

// The flag of the full form is dropped, so the caller must already know that p lies outside the
// circle.
Vec2 VectorUtils::TangencyPoint(float radius, Vec2 p, bool leftPoint) {
    Vec2 left, right;
    TangencyPoint(radius, p, left, right);
    return leftPoint ? left : right;
}

Vec2 VectorUtils::AngleToVector(float degrees) {
    return {std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
}

namespace {
// Looked up anew on each call, so a change of the registered camera takes effect at once. Callers
// get a usable reference or a StateError.
const Camera& MainCamera() {
    const Camera* camera = GameEntryBase::MainCamera.Get();
    if (!camera) throw StateError("no main camera is registered");
    return *camera;
}
}  // namespace

Vec3 QXMath::GetWorldPos(Vec2 screenPosition) {
    const Ray ray = MainCamera().ScreenPointToRay(screenPosition);
    // A ray along the plane never meets it; the division gives infinities, as it would on
    // the device.
    return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
}

Vec2 VectorUtils::WorldPointToScreenPoint(const Camera& camera, Vec3 worldPoint) {
    return camera.WorldToScreenPoint(worldPoint).XY();
}

Vec3 VectorUtils::ScreenPointToWorldPoint(const Camera& camera, Vec2 screenPoint, float planeZ) {
    return camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, planeZ});
}

Vec2 VectorUtils::UIPointToScreenPoint(const Camera& uiCamera, Vec3 worldPoint) {
    return uiCamera.WorldToScreenPoint(worldPoint).XY();
}

// Meets the ray with the plane through the rectangle's origin, whose normal is the rectangle's own
// z axis. A ray along the plane, or a plane behind the ray's start, gives the zero vector, so a
// miss reads like a hit at the world origin.
Vec3 VectorUtils::ScreenPointToUIPoint(const Camera& uiCamera, const LayoutRect& rect, Vec2 screenPoint) {
    const Matrix pose = rect.Owner().WorldMatrix();
    const Vec3 planePoint = pose.Translation();
    const Vec3 normal = pose.ApplyVector({0, 0, 1});
    const Ray ray = uiCamera.ScreenPointToRay(screenPoint);
    const float facing = Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return {};
    const float distance = Dot(planePoint - ray.origin, normal) / facing;
    if (distance < 0) return {};
    return ray.origin + ray.direction * distance;
}

Vec2 VectorUtils::ScreenPointToUILocalPoint(const Camera& uiCamera, const LayoutRect& parent, Vec2 screenPoint) {
    const Matrix pose = parent.Owner().WorldMatrix();
    const Ray ray = uiCamera.ScreenPointToRay(screenPoint);
    const Vec3 normal = pose.ApplyVector({0, 0, 1});
    const float facing = Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return {};
    const float distance = Dot(pose.Translation() - ray.origin, normal) / facing;
    if (distance < 0) return {};
    // The hit is found in world space and only then moved into the parent's space, so the result
    // follows the parent's position, turn and scale.
    return parent.Owner().ToLocal(ray.origin + ray.direction * distance).XY();
}

bool RVCameraUtils::IsInView(Vec3 worldPosition, const Camera& camera) {
    const Vec3 viewport = camera.WorldToViewportPoint(worldPosition);
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return false;
    Vec3 toPoint = worldPosition - camera.Position();
    const float length = toPoint.Length();
    toPoint = length > 1e-5f ? toPoint / length : Vec3{};
    // A point behind the camera can still project into the 0 to 1 square, so it must also lie on
    // the forward side. A point at the camera itself has no direction and counts as out of view.
    return Dot(toPoint, camera.Forward()) > 0;
}

bool RVCameraUtils::IsInView(Vec3 worldPosition) { return IsInView(worldPosition, MainCamera()); }

// Compares boxes along the world x and y axes, each starting at corner 0 and sized by the distance
// to corner 2; depth is ignored, and boxes that only touch do not overlap.
bool VectorUtils::IsRectTransformOverlap(const LayoutRect& a, const LayoutRect& b) {
    auto box = [](const LayoutRect& rect) {
        auto corners = rect.WorldCorners();
        Vec3 low = corners[0], high = corners[2];
        return Rect{low.x, low.y, std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
    };
    Rect r1 = box(a), r2 = box(b);
    return r2.x < r1.x + r1.width && r1.x < r2.x + r2.width && r1.y < r2.y + r2.height && r2.y < r1.y + r1.height;
}

// Reads the digits as one number in the order alpha, red, green, blue. Missing leading digits
// count as zero, so "FF0000" is a red with alpha 0.
Color ColorUtils::FromString(std::string_view text) {
    std::string_view digits = text;
    if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0) digits.remove_prefix(2);
    if (digits.empty()) throw ParseError("not a hexadecimal colour: " + std::string(text));
    if (digits.size() > 8) throw OverflowError("more than eight hexadecimal digits: " + std::string(text));
    std::uint32_t value = 0;
    for (char c : digits) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) throw ParseError("not a hexadecimal colour: " + std::string(text));
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return FromInt(value);
}

// 0xFF336699 gives red 0.2, green 0.4, blue 0.6 and alpha 1.
Color ColorUtils::FromInt(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, ((v >> 24) & 0xff) / 255.0f};
}

std::uint32_t ColorUtils::ToInt(Color c) {
    auto byte = [](float f) {
        const float scaled = f * 255.0f;
        // Beyond 2^63 every float is a multiple of 256, so its low 8 bits are 0; so are those of
        // an infinity or NaN, which no integer holds. Casting them would be undefined.
        if (!(std::fabs(scaled) < 9.2e18f)) return std::uint32_t{0};
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled)) & 0xff;
    };
    return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

std::string ColorUtils::ToString(Color c) { return FormatArg(static_cast<unsigned>(ToInt(c))).ToString("X8"); }

// Takes "#" forms in the order red, green, blue, alpha, unlike FromString, or a colour name. Case
// and outer blanks do not matter, so new names in the table must be lower case. Failure gives
// transparent black, the same as "#00000000".
Color ColorUtils::TryParseHtmlString(std::string_view text) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {{"red", {1, 0, 0, 1}},
                                   {"cyan", {0, 1, 1, 1}},
                                   {"blue", {0, 0, 1, 1}},
                                   {"darkblue", {0, 0, 0.545098f, 1}},
                                   {"lightblue", {0.678431f, 0.847059f, 0.901961f, 1}},
                                   {"purple", {0.501961f, 0, 0.501961f, 1}},
                                   {"yellow", {1, 1, 0, 1}},
                                   {"lime", {0, 1, 0, 1}},
                                   {"fuchsia", {1, 0, 1, 1}},
                                   {"white", {1, 1, 1, 1}},
                                   {"silver", {0.752941f, 0.752941f, 0.752941f, 1}},
                                   {"grey", {0.501961f, 0.501961f, 0.501961f, 1}},
                                   {"black", {0, 0, 0, 1}},
                                   {"orange", {1, 0.647059f, 0, 1}},
                                   {"brown", {0.647059f, 0.164706f, 0.164706f, 1}},
                                   {"maroon", {0.501961f, 0, 0, 1}},
                                   {"green", {0, 0.501961f, 0, 1}},
                                   {"olive", {0.501961f, 0.501961f, 0, 1}},
                                   {"navy", {0, 0, 0.501961f, 1}},
                                   {"teal", {0, 0.501961f, 0.501961f, 1}},
                                   {"aqua", {0, 1, 1, 1}},
                                   {"magenta", {1, 0, 1, 1}}};
    std::string lower = Utf8::ToLowerAscii(Utf8::Trim(text));
    if (!lower.empty() && lower[0] == '#') {
        std::string digits = lower.substr(1);
        for (char c : digits) {
            // Checking the digits here, and the length of 8 below, means stoul cannot throw.
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {0, 0, 0, 0};
        }
        // Short forms double each digit: "f00" becomes "ff0000", then "ff0000ff" once the full
        // alpha is added.
        if (digits.size() == 3 || digits.size() == 4) {
            std::string wide;
            for (char c : digits)
                wide += std::string(2, c);
            digits = wide;
        }
        if (digits.size() == 6) digits += "ff";
        if (digits.size() != 8) return {0, 0, 0, 0};
        std::uint32_t v = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
        return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                (v & 0xff) / 255.0f};
    }
    for (auto& named : kNames) {
        if (named.name == lower) return named.color;
    }
    return {0, 0, 0, 0};
}

std::vector<std::string> ControlUtils::GetStrList(std::optional<std::string_view> text) {
    if (!text) throw ArgumentError("Object reference not set to an instance of an object.");
    return Utf8::Split(*text, ',', false);
}

// Only the chosen callback has to be set; the other may be empty.
void ControlUtils::BoolCallback(bool flag, const std::function<void()>& onTrue, const std::function<void()>& onFalse) {
    const auto& chosen = flag ? onTrue : onFalse;
    if (!chosen) throw ArgumentError("Object reference not set to an instance of an object.");
    chosen();
}

// Weights the number of each try by the chance that it is the first success. With a lowest rate of
// 0.5, growth of 0.5 and a limit of 1, the tries have chances 0.5 and 1 and first-success shares
// of 0.5 each, so the expectation is 1.5.
void GrowChanceExpectationCalculater::CalculateExpectation() {
    auto grow = Decimal::Parse(SGrowRate), low = Decimal::Parse(SMinRate), high = Decimal::Parse(SMaxRate);
    // One unreadable text ends the run before a field is written, so the earlier rates and results
    // stay.
    if (!grow || !low || !high) return;
    GrowRate = *grow, MinRate = *low, MaxRate = *high;
    if (MaxRate > Decimal(1)) MaxRate = Decimal(1);
    // The chance of each try and the probability that it is the first success, try 1 first.
    std::vector<Decimal> chances = ListPool<Decimal>::Spawn();
    std::vector<Decimal> firstSuccess = ListPool<Decimal>::Spawn();
    Decimal failedBefore(1);  // the product of (1 - chance) over the tries so far
    for (unsigned i = 1; i <= MaxCaculateTimes; ++i) {
        Decimal chance = MinRate + GrowRate * Decimal(static_cast<long long>(i - 1));
        if (chance > MaxRate) chance = MaxRate;
        chances.push_back(chance);
        firstSuccess.push_back(chance * failedBefore);
        failedBefore = failedBefore * (Decimal(1) - chance);
        // After a certain success no later try can count. If the chance stays below 1, the loop
        // ends at MaxCaculateTimes and the sum covers only those tries.
        if (chance >= Decimal(1)) break;
    }
    Decimal expectation(0);
    for (std::size_t i = 0; i < firstSuccess.size(); ++i)
        expectation = expectation + Decimal(static_cast<long long>(i + 1)) * firstSuccess[i];
    Expectation = expectation;
    SExpectation = Expectation.ToString();
    Log::Info("期望次数:" + SExpectation);
    // With no tries, or only zero chances, there is no expectation to invert.
    Log::Info("期望概率:" + (Expectation == Decimal(0) ? std::string("0") : (Decimal(1) / Expectation).ToString()));
    // The lists go back for the next run and must not be used after this. If something throws
    // earlier, they are simply freed.
    ListPool<Decimal>::Despawn(std::move(chances));
    ListPool<Decimal>::Despawn(std::move(firstSuccess));
}

}  // namespace sol
