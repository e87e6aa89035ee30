/*
 * Runs the shared life of a dialog panel: opening, fitting it to the window and closing it. A
 * derived form names its panel through FindPanel before the form opens; fitting and the animated
 * close both work through that one handle. After opening, a routine hands the window's shape to
 * the virtual OnOrientationChanged, where the derived form lays itself out.
 */
#include "game/challenge/ChallengePanelForm.h"

#include <algorithm>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "framework/ui/UIOrientation.h"
#include "game/forms/OpenAction.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/shell/Constant.h"

namespace sol::game {

// With no such object or no OpenAction on it, the handle stays empty: FitPanel then does nothing
// and closing skips the animation.
void ChallengePanelForm::FindPanel(std::string_view path) {
    Object* panel = Owner().Find(path);
    mOpenAction = Handle<OpenAction>(panel ? panel->Get<OpenAction>() : nullptr);
}

void ChallengePanelForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    // Cleared on each opening, or a form opened again after a close would ignore its close button.
    mClosing = false;
    StartRoutine(ApplyOrientation());
}

void ChallengePanelForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    FitPanel();
}

void ChallengePanelForm::FitPanel() {
    OpenAction* action = mOpenAction.Get();
    Object* panel = action ? &action->Owner() : nullptr;
    const LayoutRect* screen = Owner().Rect();
    const LayoutRect* rect = panel ? panel->Rect() : nullptr;
    if (!screen || !rect) return;
    const Vec2 room = screen->Size(), size = rect->Size();
    // Guards the divisions below against a panel that has no size yet.
    if (size.x <= 0 || size.y <= 0) return;
    // The tighter side decides, and 1 caps it so the panel is never enlarged: a panel 800 high in
    // a room of 600 gets 0.75 if its width fits.
    const float fit = std::min({1.0f, room.x / size.x, room.y / size.y});
    if (const Vec3 scale{fit, fit, 1}; panel->LocalScale() != scale) panel->SetLocalScale(scale);
}

Routine ChallengePanelForm::ApplyOrientation() {
    co_await WaitFixedStep();
    if (auto* switcher = Owner().Get<UIOrientation>()) {
        // Turns are announced as they happen, never to a form that opens later, so the
        // switcher may hold no more than its default; the form, which covers the window,
        // knows the window's shape.
        sol::Orientation held = switcher->GetOrientation();
        if (LayoutRect* rect = Owner().Rect(); rect && rect->Size().x > 0 && rect->Size().y > 0)
            held = rect->Size().x > rect->Size().y ? sol::Orientation::LANDSCAPE : sol::Orientation::PORTRAIT;
        OnOrientationChanged(static_cast<int>(held));
    }
}

void ChallengePanelForm::OnBtnClose() {
    if (mClosing) return;
    mClosing = true;
    if (auto* host = GameSolitaireService::Instance().Services) host->PlaySound(Constant::SoundId::ClickClose);
    OpenAction* panel = mOpenAction.Get();
    if (!panel) {
        Close(true);
        return;
    }
    // The form closes only when the panel reports that it is done. The callback holds a handle,
    // not a bare pointer, because the form may be gone by then.
    panel->DoClose([self = Handle<ChallengePanelForm>(this)] {
        if (ChallengePanelForm* form = self.Get()) form->Close(true);
    });
}

}  // namespace sol::game
