#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace sol {

void Selectable::SetInteractable(bool on) {
    if (mInteractable == on) return;
    mInteractable = on;
    if (!on) mPressed = false;
    ShowState();
}

bool Selectable::IsInteractable() const {
    if (!mInteractable) return false;
    for (const Object* at = &Owner(); at; at = at->Parent()) {
        if (auto* group = at->Get<CanvasGroup>(); group && group->Enabled()) {
            if (!group->Interactable()) return false;
            if (group->IgnoreParentGroups()) break;
        }
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* set = mTargetGraphic.Get()) return set;
    return Owner().Get<Graphic>();
}

void Selectable::ShowState() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    graphic->SetTint(!IsInteractable() ? mDisabledColor : (mPressed ? mPressedColor : mNormalColor));
}

void Selectable::OnPointerDown(PointerEvent& event) {
    if (!IsInteractable()) return;
    mPressed = true;
    mPressPosition = event.position;
    ShowState();
}

void Selectable::OnPointerUp(PointerEvent&) {
    mPressed = false;
    ShowState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    if (!mPressed) return;
    mPressed = false;
    ShowState();
}

void Selectable::OnDisable() {
    mPressed = false;
    ShowState();
}

}  // namespace sol
