#pragma once
/// A camera: how world points map to screen pixels (origin bottom-left, y up) and back, for
/// the geometry that turns taps into world positions and world positions into places on
/// screen. It looks along its object's +z with its object's +y up; orthographic by default,
/// or perspective with a vertical field of view. A camera that follows a canvas scaler (the
/// UI camera) shows exactly that canvas: its conversions agree with the scaler's.
#include "base/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace sol {

class CanvasScaler;
class RenderTarget;
class Texture;

/// A step after drawing: a component on a camera's object that implements this reads the frame
/// as drawn and writes what is shown instead (a screen blur). Enabled effects of an active
/// camera run in component order, each on the previous one's result, whenever a frame is drawn.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(const Texture& source, RenderTarget& destination) = 0;
};

/// A ray from a point along a direction of unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

class Camera : public Component {
public:
    void SetOrthographic(bool on) { mOrthographic = on; }
    /// Half the height of the view in world units (orthographic).
    float OrthographicSize() const;
    /// The vertical field of view in degrees (perspective).
    void SetFieldOfView(float degrees) { mFieldOfView = degrees; }
    /// The screen (or render target) in pixels; the frame loop keeps it up to date.
    Vec2 ScreenSize() const;
    void SetScreenSize(Vec2 pixels) { mScreen = pixels; }
    /// Shows the scaler's canvas, whatever this object's own pose: orthographic, centred on the
    /// canvas, as tall as the canvas, on the scaler's screen. Null stops following.
    void FollowCanvas(const CanvasScaler* scaler);

    Vec3 Position() const;
    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const;

    /// x and y in pixels; z the distance in front of the camera along its view (negative
    /// behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// x and y from 0 to 1 across the screen; z as above.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// The world point under the screen point (x, y in pixels) at distance z in front.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// The ray from the near plane through the screen point.
    Ray ScreenPointToRay(Vec2 screen) const;

    static constexpr auto Fields() {
        return std::tuple{Field{"Orthographic", &Camera::mOrthographic},
                          Field{"OrthographicSize", &Camera::mOrthographicSize},
                          Field{"FieldOfView", &Camera::mFieldOfView}, Field{"NearClipPlane", &Camera::mNear}};
    }

private:
    /// Offsets of a screen point from the screen's centre in half-heights of the screen.
    Vec2 Normalised(Vec2 screen) const;
    float TanHalfFov() const;

    bool mOrthographic = true;
    float mOrthographicSize = 960;  // half of the reference canvas's 1920 units
    float mFieldOfView = 60;
    float mNear = 0.3f;
    Vec2 mScreen{1080, 1920};
    Handle<CanvasScaler> mCanvas;
};

}  // namespace sol
