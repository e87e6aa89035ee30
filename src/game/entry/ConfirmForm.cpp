/*
 * Builds the start-up dialog and turns a button click into one callback. Make copies the template,
 * InitForm places it and stores the callback, and Click records the choice and runs TakeEffect at
 * once or after the set delay.
 */
#include "game/entry/ConfirmForm.h"

#include "base/Log.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/entry/BuiltinDataComponent.h"
#include "game/entry/GameEntry.h"

namespace sol::game {
namespace {

/// Fills the screen under the form root, above the loading layer.
void CoverScreen(Object& dialog, int sortingOrder) {
    // The parent is set first, so the stretch, position and scale below are relative to the form
    // root.
    if (GameEntry::FormRoot) dialog.SetParent(*GameEntry::FormRoot, false);
    auto& rect = dialog.GetOrAdd<LayoutRect>();
    rect.Stretch();
    dialog.SetLocalPosition({0, 0, 0});
    dialog.SetLocalScale({1, 1, 1});
    auto& canvas = dialog.GetOrAdd<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
}

}  // namespace

// Also answers null when the layouts, the form root or the built-in templates are not there yet,
// so callers must check the result.
ConfirmForm* ConfirmForm::Make() {
    const auto& host = GameEntry::Host();
    if (!host.Layouts || !GameEntry::FormRoot || !GameEntry::BuiltinDataGame) return nullptr;
    Object& made = host.Layouts->Instantiate(GameEntry::BuiltinDataGame->ConfirmFormTemplate(), *GameEntry::FormRoot);
    auto* form = made.Get<ConfirmForm>();
    // The copy already sits under the form root, so a wrong template is destroyed before null is
    // returned.
    if (!form) {
        Log::Error("the confirm template has no ConfirmForm");
        made.Destroy();
    }
    return form;
}

void ConfirmForm::SetText(const std::string& message, const std::string& confirm, const std::string& cancel,
                          const std::string& title) {
    if (MessageText) MessageText->SetValue(message);
    if (ConfirmText) ConfirmText->SetValue(confirm);
    if (CancelText) CancelText->SetValue(cancel);
    if (TitleText) TitleText->SetValue(title);
}

void ConfirmForm::SetDelayOnClick(bool delayed, float seconds) {
    mIsDelayOnClick = delayed;
    mDelayTime = seconds;
}

void ConfirmForm::InitForm(bool isSingle, std::function<void(bool)> onClick) {
    CoverScreen(Owner(), kSortingOrder);
    // The label's parent is the button holder, so the whole button goes, not just its text.
    if (CancelText && CancelText->Owner().Parent()) CancelText->Owner().Parent()->SetActive(isSingle);
    if (!isSingle) {
        for (Button* button : {OkBtn.Get(), CancelBtn.Get()})
            if (button) button->Owner().GetOrAdd<LayoutRect>().SetSizeDelta({kSingleButtonWidth, kSingleButtonHeight});
    }
    m_OnClick = std::move(onClick);
}

void ConfirmForm::Click(bool confirm) {
    mIsConfirm = confirm;
    if (!mIsDelayOnClick) {
        TakeEffect();
        return;
    }
    // A click during the delay changes which button counts; the effect lapses with the dialog.
    GetScene().GetTimers().Once(mDelayTime, [self = Handle<ConfirmForm>(this)] {
        // Each click starts its own timer, and the first to fire uses the latest choice. With a
        // delay of 1 second, confirm at 0 and cancel at 0.4 report cancel at 1.0; the timer due at
        // 1.4 then does nothing.
        if (ConfirmForm* form = self.Get()) form->TakeEffect();
    });
}

void ConfirmForm::TakeEffect() {
    // A late timer or another click stops here once the dialog is being removed, which keeps the
    // callback to a single call.
    if (IsDestroying() || Owner().IsDestroying()) return;
    auto callback = std::move(m_OnClick);
    m_OnClick = nullptr;
    Owner().Destroy();
    if (callback) callback(mIsConfirm);
}

}  // namespace sol::game
