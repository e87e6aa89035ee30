#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace sol {

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const { return mMax == mMin ? 0 : (mValue - mMin) / (mMax - mMin); }

void Slider::SetNormalizedValue(float value) { SetValue(mMin + (mMax - mMin) * value); }

void Slider::Set(float value, bool notify) {
    float low = std::min(mMin, mMax), high = std::max(mMin, mMax);
    value = std::clamp(value, low, high);
    if (mWholeNumbers) value = std::round(value);
    if (value == mValue) return;
    mValue = value;
    ShowValue();
    if (notify) {
        InvokeAll(mBindings, Value(value));
        mOnValueChanged.Invoke(value);
    }
}

void Slider::ShowValue() {
    float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    bool horizontal = mDirection == SliderDirection::LeftToRight || mDirection == SliderDirection::RightToLeft;
    bool reversed = mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom;
    if (Object* fill = mFill.Get()) {
        auto& rect = fill->GetOrAdd<LayoutRect>();
        Vec2 min{0, 0}, max{1, 1};
        float& low = horizontal ? min.x : min.y;
        float& high = horizontal ? max.x : max.y;
        if (reversed) {
            low = 1 - t;
        } else {
            high = t;
        }
        rect.SetAnchors(min, max);
    }
    if (Object* knob = mKnob.Get()) {
        auto& rect = knob->GetOrAdd<LayoutRect>();
        float at = reversed ? 1 - t : t;
        Vec2 anchor = horizontal ? Vec2{at, 0} : Vec2{0, at};
        Vec2 top = horizontal ? Vec2{at, 1} : Vec2{1, at};
        rect.SetAnchors(anchor, top);
    }
}

void Slider::FollowPointer(Vec2 world) {
    // The track is the fill's parent when there is a fill, else the slider itself.
    Object* track = &Owner();
    if (Object* fill = mFill.Get(); fill && fill->Parent()) track = fill->Parent();
    auto& rect = track->GetOrAdd<LayoutRect>();
    Vec2 local = track->ToLocal(Vec3(world, 0)).XY();
    Rect box = rect.LocalRect();
    bool horizontal = mDirection == SliderDirection::LeftToRight || mDirection == SliderDirection::RightToLeft;
    float t = horizontal ? (box.width > 0 ? (local.x - box.x) / box.width : 0)
                         : (box.height > 0 ? (local.y - box.y) / box.height : 0);
    if (mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
    if (IsInteractable()) FollowPointer(event.position);
}

}  // namespace sol
