#include "game/forms/UGuiForm.h"

#include <string_view>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "framework/ui/UGuiGroupHelper.h"
#include "game/forms/UIExtension.h"
#include "services/ui/UIComponent.h"

namespace sol::game {

namespace {
void CloseNow(UGuiForm& form) {
    if (GameEntryBase::UI) UIExtension::CloseUIForm(*GameEntryBase::UI, form);
}

/// The UI component makes a group's object bare; the first game form opened in it gives it
/// its group component, so the group covers the form root (a form stretches over its group)
/// and sorts in its band. A group that has one already is left as it is.
void ServeGroup(UGuiForm& form) {
    Object* group = form.Owner().Parent();
    if (!group || group->Get<UGuiGroupHelper>() || !GameEntryBase::UI) return;
    auto& rect = group->GetOrAdd<LayoutRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    group->Add<UGuiGroupHelper>().SetDepth(GameEntryBase::UI->GroupDepth(form.UIGroupName()));
}
}  // namespace

void UGuiForm::OnInit(const Value& userData) {
    ServeGroup(*this);
    UGuiFormBase::OnInit(userData);
    // The set-up once more, looking for "bgImage" first this time. The notch flag is only the
    // base's own re-initialisation switch, so it must not stop this pass. Neither pass adds a
    // pointer caster: every canvas takes the pointer by itself.
    bool bangs = IsBangsHeight;
    IsBangsHeight = true;
    InitForm();
    IsBangsHeight = bangs;
}

void UGuiForm::OnOpen(const Value& userData) {
    UGuiFormBase::OnOpen(userData);
    Vec3 position = Owner().LocalPosition();
    Owner().SetLocalPosition({position.x, position.y, 0});
    if (auto* group = GetCanvasGroup()) group->SetAlpha(1);
    IsLeave = false;
}

bool UGuiForm::OnBackKey() {
    // The names a form's way out goes by, the likeliest first.
    return PressFirstOf(Owner(), {"BtnClose", "BtnBack", "CloseButton", "BtnCancel", "Cancel"});
}

bool UGuiForm::PressFirstOf(Object& root, std::initializer_list<std::string_view> names) {
    const auto buttons = root.FindAllInChildren<Button>();
    for (std::string_view name : names)
        for (Button* button : buttons)
            if (button->Owner().Name() == name && button->IsActiveAndEnabled() && button->IsInteractable()) {
                button->Press();
                return true;
            }
    return false;
}

void UGuiForm::OnOrientationChanged(int orientation) {
    UGuiFormBase::OnOrientationChanged(orientation);
    LayoutRect* rect = Owner().Rect();
    if (orientation == static_cast<int>(Orientation::PORTRAIT)) {
        QXDebug::Log(">>> OnOrientationChanged OnOrientationChanged x");
        if (rect) OpeniPhoneX(*rect);
    } else {
        QXDebug::Log(">>> OnOrientationChanged OnOrientationChanged 0");
        // The background keeps its raise: only the form's own inset follows the rotation.
        if (rect) rect->SetOffsetMax({0, 0});
    }
}

void UGuiForm::Close(bool ignoreFade) {
    IsLeave = true;
    StopAllRoutines();
    if (ignoreFade) {
        CloseNow(*this);
        return;
    }
    WaitClose(FadeCloseDelay);
    if (auto* group = GetCanvasGroup()) StartRoutine(UIExtensionBase::FadeToAlpha(*group, 0, FadeTime));
}

void UGuiForm::WaitClose(float waitTime, std::function<void()> action) {
    StopAllRoutines();
    if (waitTime <= 0) {
        CloseNow(*this);
        return;
    }
    StartRoutine(CloseWait(waitTime, std::move(action)));
}

Routine UGuiForm::CloseWait(float waitTime, std::function<void()> action) {
    co_await Wait(waitTime);
    if (action) action();
    CloseNow(*this);
}

Routine UGuiForm::OpenWait(float waitTime, std::function<void()> action) {
    co_await Wait(waitTime);
    if (action) action();
}

void UGuiForm::SetMainFont(const std::string& font) {
    if (!font.empty()) m_MainFont = font;
}

}  // namespace sol::game
