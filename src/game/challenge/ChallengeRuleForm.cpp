#include "game/challenge/ChallengeRuleForm.h"

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "framework/ui/UIOrientation.h"
#include "game/forms/OpenAction.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/shell/Constant.h"

namespace sol::game {

void ChallengeRuleForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    Object* content = Owner().Find("Content");
    mOpenAction = Handle<OpenAction>(content ? content->Get<OpenAction>() : nullptr);
    AddButtonListener("Content/Center/BtnClose", [this] { OnBtnClose(); });
}

void ChallengeRuleForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mClosing = false;
    StartRoutine(ApplyOrientation());
}

Routine ChallengeRuleForm::ApplyOrientation() {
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

void ChallengeRuleForm::OnOrientationChanged(int orientation) {
    UGuiForm::OnOrientationChanged(orientation);
    const auto o = static_cast<sol::Orientation>(orientation);
    if (o != sol::Orientation::LANDSCAPE && o != sol::Orientation::PORTRAIT) return;
    const float width = o == sol::Orientation::LANDSCAPE ? kLandscapeWidth : kPortraitWidth;
    for (const auto& text : DescTexts)
        if (Object* t = text.Get())
            if (auto* rect = t->Rect()) rect->SetSizeDelta({width, rect->SizeDelta().y});
    auto* switcher = Owner().Get<UIOrientation>();
    if (!switcher) return;
    switcher->StartRoutine(o == sol::Orientation::LANDSCAPE ? switcher->OnLandscape() : switcher->OnPortrait());
}

void ChallengeRuleForm::OnBtnClose() {
    // One close at a time: the panel is already on its way out.
    if (mClosing) return;
    mClosing = true;
    if (auto* host = GameSolitaireService::Instance().Services) host->PlaySound(Constant::SoundId::ClickClose);
    OpenAction* panel = mOpenAction.Get();
    if (!panel) {
        Close(true);
        return;
    }
    panel->DoClose([self = Handle<ChallengeRuleForm>(this)] {
        if (ChallengeRuleForm* form = self.Get()) form->Close(true);
    });
}

}  // namespace sol::game
