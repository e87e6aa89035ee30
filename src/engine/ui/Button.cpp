/*
 * Sends pointer clicks and presses made from code through one interactable check.
 */
#include "engine/ui/Button.h"

namespace sol {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    InvokeAll(mBindings);
    mOnClick.Invoke();
}

void Button::OnPointerClick(PointerEvent&) { Press(); }

}  // namespace sol
