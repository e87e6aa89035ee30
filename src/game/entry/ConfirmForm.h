#pragma once
/// The start-up confirm dialog, copied from its built-in template before the form system has
/// anything to show: a title, a message and one or two buttons, whose click reaches a
/// callback once (true for confirm, false for cancel) and then removes the dialog.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sol::game {

class ConfirmForm : public Component {
public:
    /// Above the loading layer.
    static constexpr int kSortingOrder = 32000;
    /// The button holders' size when the dialog shows one button.
    static constexpr float kSingleButtonWidth = 606, kSingleButtonHeight = 144;

    /// Copies the template under the form root and answers the dialog, or nothing when the
    /// template is not a confirm dialog.
    static ConfirmForm* Make();

    void SetText(const std::string& message, const std::string& confirm, const std::string& cancel,
                 const std::string& title);
    void SetDelayOnClick(bool delayed, float seconds);
    /// Places the dialog over the screen. The cancel button shows exactly when isSingle is
    /// true; this is how every caller has always used the flag, so it stays.
    void InitForm(bool isSingle, std::function<void(bool)> onClick);
    void InitForm(std::function<void(bool)> onClick) { InitForm(false, std::move(onClick)); }

    void OnConfirm() { Click(true); }
    void OnCancel() { Click(false); }

    static constexpr auto Fields() {
        return std::tuple{Field{"TitleText", &ConfirmForm::TitleText},
                          Field{"MessageText", &ConfirmForm::MessageText},
                          Field{"ConfirmText", &ConfirmForm::ConfirmText},
                          Field{"CancelText", &ConfirmForm::CancelText},
                          Field{"OkBtn", &ConfirmForm::OkBtn},
                          Field{"CancelBtn", &ConfirmForm::CancelBtn}};
    }
    static constexpr auto Methods() {
        return std::tuple{Method{"OnConfirm", &ConfirmForm::OnConfirm}, Method{"OnCancel", &ConfirmForm::OnCancel}};
    }

    Handle<Text> TitleText, MessageText, ConfirmText, CancelText;
    Handle<Button> OkBtn, CancelBtn;

private:
    void Click(bool confirm);
    void TakeEffect();

    bool mIsDelayOnClick = false;
    float mDelayTime = 1;
    bool mIsConfirm = false;
    std::function<void(bool)> m_OnClick;
};

}  // namespace sol::game
