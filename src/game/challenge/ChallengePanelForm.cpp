#include "game/challenge/ChallengePanelForm.h"

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "framework/ui/UIOrientation.h"
#include "game/forms/OpenAction.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/shell/Constant.h"

namespace sol::game {

void ChallengePanelForm::FindPanel(std::string_view path) {
    Object* panel = Owner().Find(path);
    mOpenAction = Handle<OpenAction>(panel ? panel->Get<OpenAction>() : nullptr);
}

void ChallengePanelForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mClosing = false;
    StartRoutine(ApplyOrientation());
}

Routine ChallengePanelForm::ApplyOrientation() {
    co_await WaitFixedStep();
    if (auto* switcher = Owner().Get<UIOrientation>()) {
        // Only the game screen announces turns, so over home the switcher may hold no more
        // than its default; the form, which covers the window, knows the window's shape.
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
    panel->DoClose([self = Handle<ChallengePanelForm>(this)] {
        if (ChallengePanelForm* form = self.Get()) form->Close(true);
    });
}

}  // namespace sol::game
