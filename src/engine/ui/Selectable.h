#pragma once
/// The base of widgets that take the pointer: whether they are interactable (also through the
/// canvas groups above), and the pressed and disabled look, a tint on their target graphic.
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace sol {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerExitHandler {
public:
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on);
    /// Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return mPressed; }
    /// Where the pointer went down for the latest press, in canvas units.
    Vec2 PressPosition() const { return mPressPosition; }
    /// The graphic that shows the state; the graphic on the same object when not set.
    Graphic* TargetGraphic() const;
    /// The tints of the target graphic at rest and while held.
    Color NormalColor() const { return mNormalColor; }
    Color DisabledColor() const { return mDisabledColor; }

    /// Tints the target graphic for the state of now: held, pressed or at rest. A canvas group
    /// above calls it when it starts or stops holding its widgets.
    void ShowState();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Interactable", &Selectable::mInteractable}, Field{"TargetGraphic", &Selectable::mTargetGraphic},
            Field{"NormalColor", &Selectable::mNormalColor}, Field{"PressedColor", &Selectable::mPressedColor},
            Field{"DisabledColor", &Selectable::mDisabledColor}};
    }

protected:
    void OnEnable() override { ShowState(); }
    void OnDisable() override;

    bool mInteractable = true;
    Handle<Graphic> mTargetGraphic;
    Color mNormalColor{1, 1, 1, 1};
    Color mPressedColor{0.78f, 0.78f, 0.78f, 1};
    Color mDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

private:
    bool mPressed = false;
    Vec2 mPressPosition{};
};

}  // namespace sol
