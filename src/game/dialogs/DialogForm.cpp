/*
 * Runs the life of a dialog panel: opening resets the form's input and fades and scales the panel
 * in, and closing blocks the buttons, fades the panel out and then runs an action or closes the
 * form. The closing flag ties these together, as it makes a second close and a change of
 * orientation do nothing until the next OnOpen clears it. Channels joined through Listen are
 * remembered and left again in OnClose. Delayed work and callbacks hold handles instead of bare
 * pointers, since a form can be destroyed while they wait.
 */
#include "game/dialogs/DialogForm.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/QXAdData.h"
#include "framework/ui/UIOrientation.h"
#include "framework/ui/UIUtils.h"
#include "game/dialogs/DialogServices.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr float kOpenFromScale = 0.9f;
// Room kept around a panel, in canvas units, and the share of its height that ornaments
// above its top edge (stars, badges) may take.
constexpr float kScreenMargin = 40;
constexpr float kOrnamentShare = 0.12f;
const std::string kGreyRoot = "Modules";

// Built anew for adding and for removing. The form and the fixed name identify the handler, as two
// lambdas cannot be compared; changing the name in one place only would leave the subscription
// behind.
EventHandler ChannelHandler(DialogForm* form) {
    return EventHandler::Named(form, "DialogForm.Notification",
                               [alive = Handle<DialogForm>(form)](const void*, GameEventArgs& args) {
                                   auto* target = alive.Get();
                                   auto* e = dynamic_cast<QXEventArgs*>(&args);
                                   if (target && e) target->Deliver(*e);
                               });
}
}  // namespace

void DialogForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    mClosing = false;
    if (auto* group = GetCanvasGroup()) {
        // Undoes the input block that PlayCloseAni set on a form that is now being reused.
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // A form kept from an earlier opening shows its panel again.
    if (auto* panelGroup = Panel().Get<CanvasGroup>()) panelGroup->SetAlpha(1);
}

void DialogForm::OnClose(bool isShutdown, const Value& userData) {
    for (int channel : mChannels)
        QXNotification::RemoveNotification(channel, ChannelHandler(this));
    mChannels.clear();
    UGuiForm::OnClose(isShutdown, userData);
}

void DialogForm::Listen(int channel) {
    mChannels.push_back(channel);
    QXNotification::AddNotification(channel, ChannelHandler(this));
}

void DialogForm::PlayOpenAni() {
    Object& panel = Panel();
    // Tweens left from an earlier animation must end before the start values are set, or both
    // would drive the same scale and alpha.
    Tweens::Kill(panel, true);
    const float fit = PanelFit();
    panel.SetLocalScale({fit * kOpenFromScale, fit * kOpenFromScale, 1});
    Tweens::Scale(panel, fit, kOpenSeconds).SetEase(Ease::OutBack);
    auto& group = panel.GetOrAdd<CanvasGroup>();
    group.SetAlpha(0);
    // The fade works on the canvas group but is filed under the panel, so that Kill on the panel
    // reaches it too.
    Tweens::Fade(group, 1.0f, kOpenSeconds).SetTarget(panel);
}

float DialogForm::PanelFit() const {
    Object& panel = Panel();
    const LayoutRect* screen = Owner().Rect();
    const LayoutRect* rect = panel.Rect();
    if (&panel == &Owner() || !screen || !rect) return 1;
    const Vec2 room = screen->Size() - Vec2{2 * kScreenMargin, 2 * kScreenMargin};
    const Vec2 size = rect->Size();
    if (size.x <= 0 || size.y <= 0) return 1;
    // The cap of 1 means a panel is shrunk but never enlarged. On a 1080 x 1920 screen the room is
    // 1000 x 1840; a panel of 1200 x 1500 gives 1000 / 1200 = 0.83 for the width and 1840 / 1680 =
    // 1.10 for the height, so the fit is 0.83.
    return std::min({1.0f, room.x / size.x, room.y / (size.y * (1 + kOrnamentShare))});
}

void DialogForm::OnOrientationChanged(int orientation) {
    UGuiForm::OnOrientationChanged(orientation);
    // The Kill below would disturb the closing fade, whose completion ends the form.
    if (mClosing) return;
    const float fit = PanelFit();
    Object& panel = Panel();
    Tweens::Kill(panel, true);
    panel.SetLocalScale({fit, fit, 1});
}

Routine DialogForm::ApplyOrientation() {
    co_await WaitFixedStep();
    if (auto* switcher = Owner().Get<UIOrientation>())
        OnOrientationChanged(static_cast<int>(switcher->GetOrientation()));
}

void DialogForm::SwitchLayout(int orientation) {
    auto* switcher = Owner().Get<UIOrientation>();
    if (!switcher) return;
    if (orientation == 1) switcher->StartRoutine(switcher->OnLandscape());
    if (orientation == 2) switcher->StartRoutine(switcher->OnPortrait());
}

Object& DialogForm::Panel() const {
    Object* panel = Owner().Find("Center");
    return panel ? *panel : Owner();
}

void DialogForm::PlayCloseAni(std::function<void()> ended) {
    if (mClosing) return;
    mClosing = true;
    // Several buttons have no guard of their own: nothing of the dialog answers a tap from
    // here on, while the form keeps catching taps until it is gone.
    if (auto* group = GetCanvasGroup()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(true);
    }
    auto finish = [alive = Handle<DialogForm>(this), ended = std::move(ended)] {
        DialogForm* form = alive.Get();
        // The form may have been closed by another route during the fade; the action must not run
        // then. An action that does run takes over the duty to close the form.
        if (!form || !form->IsOpen()) return;
        if (ended)
            ended();
        else
            form->Close(true);
    };
    Object& panel = Panel();
    Tweens::Kill(panel, true);
    auto& group = panel.GetOrAdd<CanvasGroup>();
    Tweens::Fade(group, 0.0f, kCloseSeconds).SetTarget(panel).OnComplete(finish);
}

bool DialogForm::OfferRewarded(std::string_view placeId, std::function<void(bool success)> result) {
    if (!Dialogs::Platform().CheckConfigAd(AdsType::AT_RewardVideo, placeId)) {
        Dialogs::Message("Ad.NoAds");
        return false;
    }
    Dialogs::Open(FormId::AdLoadingForm);
    // Uses the unguarded Dialogs::After, so the request goes out even if this dialog closes
    // meanwhile; `result` has to guard its own form. The placement is copied because the caller's
    // view may not last through the delay.
    Dialogs::After(kAdRequestDelay, [place = std::string(placeId), result = std::move(result)] {
        RemoteManager::Instance().ShowReward(place, [result](const QXAdData& data) {
            // The reward is granted before the waiting dialog hears that it may close.
            if (result) result(data.mStatus == CallBackStatus::CALL_SUCCESS);
            QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI, Constant::Notification::AdCloseForm);
        });
    });
    return true;
}

void DialogForm::GreyUnlessReady(Object& button, std::string_view placeId) {
    const bool ready = Dialogs::Platform().CheckAd(AdsType::AT_RewardVideo, placeId);
    UIUtils::SetGray(button, !ready, kGreyRoot);
}

void DialogForm::After(float seconds, std::function<void()> action) {
    // Checks that the form still exists, not that it is open. An action that suits only an open
    // form has to test IsOpen itself.
    Dialogs::After(seconds, [alive = Handle<DialogForm>(this), action = std::move(action)] {
        if (alive.Get() && action) action();
    });
}

// Returns a reference, so it is meant for nodes the layout must have; optional ones are looked up
// with Owner().Find and tested for null.
Object& DialogForm::Child(std::string_view path) const { return Owner().At(path); }

Text& DialogForm::TextAt(std::string_view path) const { return Child(path).Need<Text>(); }

void DialogForm::SetText(std::string_view path, std::string value) const { TextAt(path).SetValue(std::move(value)); }

void DialogForm::SetKey(std::string_view path, std::string_view key) const { SetText(path, Dialogs::Text(key)); }

}  // namespace sol::game
