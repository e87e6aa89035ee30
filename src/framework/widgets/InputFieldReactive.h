#pragma once
/// Closes the keyboard of an input field when the field is tapped while the keyboard is open,
/// for fields that edit in place (their separate input line above the keyboard is hidden).
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"  // the field's text handle needs the whole type wherever fields are read

namespace sol {

class InputFieldReactive : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Handle<InputField> m_InputField;

    /// Takes the input field on the same object when none is set.
    void Reset();
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

    static constexpr auto Fields() { return std::tuple{Field{"InputField", &InputFieldReactive::m_InputField}}; }

protected:
    void Awake() override;

private:
    Routine CloseAfterTap();
    bool mClosing = false;
};

}  // namespace sol
