#pragma once
/// The one pointer of a scene: finds what it touches by hit testing the graphics and sends the
/// events. The topmost graphic with its raycast target on is hit, even at alpha 0 or with an
/// empty mesh; a canvas group that does not block raycasts, a clipping mask around the point
/// and hit filters let the pointer through. On release: up, click, drop, end of drag.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"

namespace sol {

class Graphic;

class PointerInput : public SceneSystem {
public:
    static PointerInput& Of(Scene& scene) { return scene.System<PointerInput>(); }

    /// Positions are in canvas units (see CanvasScaler::ScreenToCanvas).
    void Press(Scene& scene, Vec2 position);
    void Move(Scene& scene, Vec2 position);
    void Release(Scene& scene, Vec2 position);
    void Wheel(Scene& scene, Vec2 position, Vec2 delta);
    /// Typed text and editing keys go to the focused text field.
    void TypeText(std::string_view utf8);
    void PressKey(InputKey key);
    /// Escape pressed while no text field has the focus: the device's back key, which a phone
    /// hands to the application itself.
    Event<>& OnBackKey() { return mBackKey; }
    void SetFocus(Component* field);
    Component* Focus() const { return mFocus.Get(); }

    /// The graphic a press at this point would hit, or nullptr.
    Graphic* Raycast(Scene& scene, Vec2 position) const;
    bool IsPressed() const { return mPressed; }
    /// How many presses and releases the pointer has had: a press and its release between two
    /// ticks leave IsPressed as it was, and these still tell of them.
    std::uint64_t Presses() const { return mPresses; }
    std::uint64_t Releases() const { return mReleases; }
    bool IsDragging() const { return mEvent.dragging; }

private:
    void Hover(Scene& scene, Object* target);
    PointerEvent mEvent;
    bool mPressed = false;
    std::uint64_t mPresses = 0, mReleases = 0;
    bool mEligibleForClick = false;
    Handle<Object> mHovered;
    Handle<Component> mFocus;
    float mDragThreshold = 10;
    float mLastClickTime = -1;
    Event<> mBackKey;
};

}  // namespace sol
