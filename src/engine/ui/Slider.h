#pragma once
/// A value between a minimum and a maximum, set by pressing or dragging along the slider.
/// The fill's rectangle grows with the value and the handle sits at it. OnValueChanged runs
/// only when the value really changes.
#include <array>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace sol {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
constexpr auto EnumNames(SliderDirection) {
    return std::array{
        std::pair{"LeftToRight", SliderDirection::LeftToRight}, std::pair{"RightToLeft", SliderDirection::RightToLeft},
        std::pair{"BottomToTop", SliderDirection::BottomToTop}, std::pair{"TopToBottom", SliderDirection::TopToBottom}};
}

class Slider : public Selectable, public DragHandler, public InitializeDragHandler {
public:
    float GetValue() const { return mValue; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Event<float>& OnValueChanged() { return mOnValueChanged; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnInitializeDrag(PointerEvent&) override {}  // a slider has no inertia to stop at the press

    static constexpr auto Fields() {
        return std::tuple_cat(Selectable::Fields(),
                              std::tuple{Field{"Min", &Slider::mMin}, Field{"Max", &Slider::mMax},
                                         Field{"Value", &Slider::mValue}, Field{"WholeNumbers", &Slider::mWholeNumbers},
                                         Field{"Direction", &Slider::mDirection}, Field{"Fill", &Slider::mFill},
                                         Field{"Knob", &Slider::mKnob}, Field{"OnValueChanged", &Slider::mBindings}});
    }

protected:
    void Awake() override { ShowValue(); }

private:
    void Set(float value, bool notify);
    void FollowPointer(Vec2 world);
    void ShowValue();
    float mMin = 0;
    float mMax = 1;
    float mValue = 0;
    bool mWholeNumbers = false;
    SliderDirection mDirection = SliderDirection::LeftToRight;
    Handle<Object> mFill;  // its rectangle's anchors follow the value
    Handle<Object> mKnob;  // placed at the value
    std::vector<MethodCall> mBindings;
    Event<float> mOnValueChanged;
};

}  // namespace sol
