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
    if (auto* switcher = Owner().Get<UIOrientation>())
        OnOrientationChanged(static_cast<int>(switcher->GetOrientation()));
}

void ChallengeRuleForm::OnOrientationChanged(int orientation) {
    UGuiForm::OnOrientationChanged(orientation);
    const auto o = static_cast<Orientation>(orientation);
    if (o != Orientation::LANDSCAPE && o != Orientation::PORTRAIT) return;
    const float width = o == Orientation::LANDSCAPE ? kLandscapeWidth : kPortraitWidth;
    for (const auto& text : DescTexts)
        if (Object* t = text.Get())
            if (auto* rect = t->Rect()) rect->SetSizeDelta({width, rect->SizeDelta().y});
    auto* switcher = Owner().Get<UIOrientation>();
    if (!switcher) return;
    switcher->StartRoutine(o == Orientation::LANDSCAPE ? switcher->OnLandscape() : switcher->OnPortrait());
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
