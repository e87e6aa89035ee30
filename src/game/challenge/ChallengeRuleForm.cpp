#include "game/challenge/ChallengeRuleForm.h"

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "framework/ui/UIOrientation.h"

namespace sol::game {

void ChallengeRuleForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    FindPanel("Content");
    AddButtonListener("Content/Center/BtnClose", [this] { OnBtnClose(); });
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

}  // namespace sol::game
