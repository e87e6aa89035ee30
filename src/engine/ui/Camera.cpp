/*
 * Converts between world points and screen pixels by measuring offsets along the camera's right,
 * up and forward directions. Both ways pass through a shared middle form, offsets from the
 * screen's centre in half-heights, which the orthographic size or the depth times the
 * field-of-view tangent scales to world units. While a canvas is followed, its pose, size and
 * screen replace the camera's own in each of these steps; once the handle is empty, the camera's
 * own values apply again.
 */
#include "engine/ui/Camera.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace sol {
namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Far enough in front of the canvas that the whole canvas is ahead of the camera.
constexpr float kCanvasViewDistance = 1000;

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vec3 Normalise(Vec3 v) {
    const float length = v.Length();
    return length > 1e-5f ? v / length : Vec3{};
}
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

float Camera::OrthographicSize() const {
    if (const CanvasScaler* canvas = mCanvas.Get()) return canvas->CanvasSize().y / 2;
    return mOrthographicSize;
}

Vec2 Camera::ScreenSize() const {
    if (const CanvasScaler* canvas = mCanvas.Get()) return canvas->ScreenSize();
    return mScreen;
}

void Camera::FollowCanvas(const CanvasScaler* scaler) {
    mCanvas = const_cast<CanvasScaler*>(scaler);
    // Stopping with null leaves the camera orthographic; a perspective camera has to be switched
    // back with SetOrthographic.
    if (scaler) mOrthographic = true;
}

Vec3 Camera::Position() const {
    if (const CanvasScaler* canvas = mCanvas.Get()) {
        const Matrix world = canvas->Owner().WorldMatrix();
        // Stepping back along the canvas's own +z gives points on the canvas plane a depth of
        // 1000.
        return world.Translation() - Normalise(world.ApplyVector({0, 0, 1})) * kCanvasViewDistance;
    }
    return Owner().WorldPosition();
}

Vec3 Camera::Forward() const {
    const Object& pose = mCanvas ? mCanvas->Owner() : Owner();
    return Normalise(pose.WorldMatrix().ApplyVector({0, 0, 1}));
}

Vec3 Camera::Up() const {
    const Object& pose = mCanvas ? mCanvas->Owner() : Owner();
    return Normalise(pose.WorldMatrix().ApplyVector({0, 1, 0}));
}

Vec3 Camera::Right() const {
    const Object& pose = mCanvas ? mCanvas->Owner() : Owner();
    return Normalise(pose.WorldMatrix().ApplyVector({1, 0, 0}));
}

Vec2 Camera::Normalised(Vec2 screen) const {
    const Vec2 size = ScreenSize();
    // Both axes are divided by half the height, so pixels stay square: on a 1080x1920 screen the
    // right edge is 540 / 960 = 0.5625, the top edge 1.
    const float half = size.y > 0 ? size.y / 2 : 1;
    return {(screen.x - size.x / 2) / half, (screen.y - size.y / 2) / half};
}

float Camera::TanHalfFov() const { return std::tan(mFieldOfView * 0.5f * kDegreesToRadians); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 offset = world - Position();
    const float depth = Dot(offset, Forward());
    float x = Dot(offset, Right()), y = Dot(offset, Up());
    if (mOrthographic || mCanvas) {
        const float size = OrthographicSize();
        x /= size, y /= size;
    } else {
        // A point at the camera's own depth has no place on screen; it goes far off it.
        const float scale = std::abs(depth) > 1e-6f ? depth * TanHalfFov() : 1e-6f;
        // Behind the camera the scale is negative, so x and y come out mirrored; the sign of the
        // returned z tells such points apart.
        x /= scale, y /= scale;
    }
    const Vec2 size = ScreenSize();
    // With a 1080x1920 screen and orthographic size 960, a point 480 units to the right has x =
    // 0.5 and lands on pixel 540 + 0.5 * 960 = 1020.
    return {size.x / 2 + x * size.y / 2, size.y / 2 + y * size.y / 2, depth};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 screen = WorldToScreenPoint(world);
    const Vec2 size = ScreenSize();
    return {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0, screen.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 n = Normalised(screen.XY());
    const float depth = screen.z;
    // Undoes the division in WorldToScreenPoint. In perspective the spread grows with depth, so at
    // depth 0 every pixel gives the camera's position.
    const float across = mOrthographic || mCanvas ? OrthographicSize() : depth * TanHalfFov();
    return Position() + Forward() * depth + Right() * (n.x * across) + Up() * (n.y * across);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, mNear});
    if (mOrthographic || mCanvas) return {origin, Forward()};
    // Perspective rays fan out from the camera's position through the near-plane point, which
    // needs a near distance above zero to yield a direction.
    return {origin, Normalise(origin - Position())};
}

}  // namespace sol
