#include "framework/widgets/InputFieldReactive.h"

#include "engine/input/PointerInput.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"

namespace sol {

void InputFieldReactive::Reset() {
    if (!m_InputField) m_InputField = Handle<InputField>(Get<InputField>());
}

// There is no scene editor to reset the component, so it looks for its field once it is made.
void InputFieldReactive::Awake() { Reset(); }

void InputFieldReactive::OnPointerDown(PointerEvent&) {
    InputField* field = m_InputField.Get();
    // A focused field is one whose keyboard is open.
    mClosing = field && field->ShouldHideMobileInput() && field->IsFocused();
}

void InputFieldReactive::OnPointerUp(PointerEvent&) {
    if (!mClosing) return;
    mClosing = false;
    StartRoutine(CloseAfterTap());
}

Routine InputFieldReactive::CloseAfterTap() {
    // The field focuses itself on the click that follows the release; the edit ends after it,
    // so the tap that closes the keyboard does not open it again.
    co_await NextFrame();
    InputField* field = m_InputField.Get();
    if (field && field->IsFocused()) PointerInput::Of(GetScene()).SetFocus(nullptr);
}

}  // namespace sol
