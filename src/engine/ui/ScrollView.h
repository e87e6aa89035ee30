#pragma once
/// A viewport onto a larger content: dragged with the pointer, flung with inertia that slows
/// by the deceleration rate each second, scrolled with the mouse wheel, and held inside its
/// bounds either firmly (clamped) or with an elastic pull back.
#include <array>
#include <cstdint>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace sol {

enum class MovementType { Unrestricted, Elastic, Clamped };
constexpr auto EnumNames(MovementType) {
    return std::array{std::pair{"Unrestricted", MovementType::Unrestricted},
                      std::pair{"Elastic", MovementType::Elastic}, std::pair{"Clamped", MovementType::Clamped}};
}

class ScrollView : public Component,
                   public InitializeDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    Object* Content() const;
    void SetContent(Object* content);
    /// The object whose rectangle shows the content: the viewport when one is set, else this one.
    Object& Viewport() const { return View(); }
    Vec2 Velocity() const { return mVelocity; }
    bool IsDragging() const { return mDragging; }
    /// 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Event<Vec2>& OnValueChanged() { return mOnValueChanged; }
    /// How many ticks worked out where the content stands against the view: at rest, only
    /// those after the content or the view moved or changed size.
    int BoundsLooks() const { return mBoundsLooks; }

    void OnInitializeDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple{Field{"Content", &ScrollView::mContent},
                          Field{"Viewport", &ScrollView::mViewport},
                          Field{"Horizontal", &ScrollView::mHorizontal},
                          Field{"Vertical", &ScrollView::mVertical},
                          Field{"MovementType", &ScrollView::mMovementType},
                          Field{"Elasticity", &ScrollView::mElasticity},
                          Field{"Inertia", &ScrollView::mInertia},
                          Field{"DecelerationRate", &ScrollView::mDecelerationRate},
                          Field{"ScrollSensitivity", &ScrollView::mScrollSensitivity}};
    }

protected:
    void LateUpdate() override;

private:
    Object& View() const;
    ::sol::Rect ContentBounds() const;
    Vec2 Offset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void Notify(Vec2 position);
    Vec2 ContentPosition() const;

    Handle<Object> mContent;
    Handle<Object> mViewport;  // this object when not set
    bool mHorizontal = false;
    bool mVertical = true;
    MovementType mMovementType = MovementType::Elastic;
    float mElasticity = 0.1f;  // seconds to spring back
    bool mInertia = true;
    float mDecelerationRate = 0.135f;  // the share of speed kept after one second
    float mScrollSensitivity = 50;     // canvas units per wheel step
    Vec2 mVelocity;
    Vec2 mPointerStart;
    Vec2 mContentStart;
    Vec2 mPrevious;
    bool mDragging = false;
    Vec2 mHeard;  // the content's position the listeners last heard of
    bool mHasHeard = false;
    int mBoundsLooks = 0;
    // Set once a tick found the content at rest inside the view, with the scene's change
    // serial then: until the content or the view moves or changes size, a tick has nothing
    // to do.
    bool mResting = false;
    std::uint64_t mRestingSince = 0;
    Event<Vec2> mOnValueChanged;
};

}  // namespace sol
