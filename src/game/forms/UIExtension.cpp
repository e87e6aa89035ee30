/*
 * Turns a form id into a table row and hands the row to the framework's form functions, adding two
 * pieces of state that the static methods share. A busy mark lets one form of the group "Third"
 * through at a time; an open sets it, and a close, a refused open or a reported failure frees it.
 * A single slot holds the task of the latest awaited open, matched to the framework's reports by
 * serial id. The fade, scroll, scale and slider routines stand apart from this and share one
 * stepping loop.
 */
#include "game/forms/UIExtension.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXDebug.h"
#include "framework/core/QXNotification.h"
#include "framework/util/AwaitableExtension.h"
#include "game/data/CFUIFormInfo.h"
#include "game/forms/UGuiForm.h"
#include "services/datatable/DataTableComponent.h"
#include "services/ui/UIComponent.h"

namespace sol::game {

namespace {
// The handlers' identity for subscribing once and unsubscribing.
const char kOwner = 0;

// The task of the pending awaitable open; empty when none.
std::optional<Task<Handle<UIFormLogic>>> s_UIFormTcs;

/// Steps a property from its value at the start to `to`, once a frame, landing on it exactly.
template <class T, class Get, class Set>
Routine StepTo(Handle<T> target, float to, float duration, Get get, Set set) {
    float elapsed = 0;
    // Read once, so steps are measured from the first value, not from the last one written. From 0
    // to 1 over 0.5 s with frames of 0.1 s, the first step already writes 0.2, since the time is
    // added before the value is set.
    float start = get(*target);
    while (duration > elapsed) {
        elapsed += target->Time().delta;
        set(*target, start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - start));
        co_await EndOfFrame();
        // The target may have been destroyed during the wait, so the handle is tested before the
        // loop or the final set uses it again.
        if (!target) co_return;
    }
    set(*target, to);
}

/// Only the alpha moves; red, green and blue keep their values.
Routine StepAlpha(Graphic& graphic, float alpha, float duration) {
    return StepTo(
        Handle<Graphic>(&graphic), alpha, duration, [](Graphic& g) { return g.Alpha(); },
        [](Graphic& g, float a) { g.SetAlpha(a); });
}
}  // namespace

const CFUIFormInfo* UIExtension::GetUIFormInfo(int uiFormId) {
    if (!GameEntryBase::DataTable) return nullptr;
    auto* table = GameEntryBase::DataTable->GetDataTable<CFUIFormInfo>();
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

// The event handlers stay subscribed; with both serial ids forgotten, a late report of an earlier
// open matches nothing and changes nothing.
void UIExtension::Init() {
    sFormDictionary.clear();
    sIsShowForm = false;
    sThirdSerialId.reset();
    s_UIFormSerialId.reset();
    s_UIFormTcs.reset();
}

std::optional<int> UIExtension::OpenUIForm(UIComponent& ui, UIFormId uiFormId, const Value& userData) {
    return OpenUIForm(ui, static_cast<int>(uiFormId), userData);
}

std::optional<int> UIExtension::OpenUIForm(UIComponent& ui, int uiFormId, const Value& userData) {
    const CFUIFormInfo* info = GetUIFormInfo(uiFormId);
    if (!info) {
        QXDebug::LogWarning("Can not load UI form '" + std::to_string(uiFormId) + "' from data table.");
        return std::nullopt;
    }
    bool third = info->UIGroupName() == ThirdGroup;
    if (third) {
        // A request made while a form of this group shows is dropped, not queued.
        if (sIsShowForm) return std::nullopt;
        // Marked before the framework is called, so that a request for the same group made from
        // inside the opening is refused as well.
        sIsShowForm = true;
    }
    std::optional<int> serialId;
    try {
        serialId = UIExtensionBase::OpenUIForm(ui, *info, userData);
    } catch (...) {
        // No form came of it, so the mark is taken back before the exception goes on; otherwise
        // later opens in the group would be dropped.
        if (third) sIsShowForm = false;
        throw;
    }
    if (third) {
        // An open that did not happen must not keep the group busy for good: a refusal frees
        // it now, a failed load frees it when the framework reports the failure.
        if (!serialId) {
            sIsShowForm = false;
        } else if (ui.IsLoadingUIForm(*serialId)) {
            // Only a form still loading needs its reports watched; one that opened during the call
            // keeps the group busy until it is closed.
            sThirdSerialId = serialId;
            WatchFailedOpens();
        }
    }
    return serialId;
}

void UIExtension::CloseUIForm(UIComponent& ui, UGuiForm& uiForm) {
    // Group and name are copied first, so nothing is read from the form once the framework has
    // closed it.
    std::string group = uiForm.UIGroupName();
    std::string name = uiForm.Owner().Name();
    ui.CloseUIForm(uiForm);
    if (group == ThirdGroup) ShowNextForm(ui, name);
}

void UIExtension::CloseUIForm(UIComponent& ui, UIFormId uiFormId) {
    if (auto* form = GetUIForm(ui, uiFormId)) CloseUIForm(ui, *form);
}

void UIExtension::ShowNextForm(UIComponent& ui, const std::string& assetName) {
    if (!sFormDictionary.empty()) {
        // A form's object bears its layout's root name, which is its asset name as it stands:
        // the engine adds no suffix to objects made from a layout.
        auto it = std::find_if(sFormDictionary.begin(), sFormDictionary.end(),
                               [&](const UIShowData& d) { return d.AssetName == assetName; });
        if (it != sFormDictionary.end()) sFormDictionary.erase(it);
    }
    sIsShowForm = false;
    sThirdSerialId.reset();
    if (!sFormDictionary.empty()) {
        UIShowData next = sFormDictionary.front();
        OpenUIForm(ui, next.Id, next.UserData);
    }
}

bool UIExtension::HasUIForm(UIComponent& ui, UIFormId uiFormId, const std::string& uiGroupName) {
    return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(UIComponent& ui, int uiFormId, const std::string& uiGroupName) {
    const auto* info = GetUIFormInfo(uiFormId);
    return info && UIExtensionBase::HasUIForm(ui, *info, uiGroupName);
}

bool UIExtension::IsLoadingUIForm(UIComponent& ui, UIFormId uiFormId) {
    const auto* info = GetUIFormInfo(static_cast<int>(uiFormId));
    return info && UIExtensionBase::IsLoadingUIForm(ui, *info);
}

UGuiForm* UIExtension::GetUIForm(UIComponent& ui, UIFormId uiFormId, const std::string& uiGroupName) {
    return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

UGuiForm* UIExtension::GetUIForm(UIComponent& ui, int uiFormId, const std::string& uiGroupName) {
    const auto* info = GetUIFormInfo(uiFormId);
    if (!info) return nullptr;
    // A form whose logic is not a UGuiForm also gives null, so a caller cannot tell it from one
    // that is not open.
    return dynamic_cast<UGuiForm*>(UIExtensionBase::GetUIForm(ui, *info, uiGroupName));
}

std::vector<UIFormLogic*> UIExtension::GetUIForms(UIComponent& ui, UIFormId uiFormId) {
    const auto* info = GetUIFormInfo(static_cast<int>(uiFormId));
    if (!info) return {};
    return UIExtensionBase::GetUIForms(ui, *info);
}

int UIExtension::GetIUIGroup(UIComponent& ui) { return ui.UIFormCount(SecondGroup) + ui.UIFormCount(ThirdGroup); }

int UIExtension::GetIUIGroup(UIComponent& ui, const std::string& uiGroupName) {
    return uiGroupName.empty() ? 0 : ui.UIFormCount(uiGroupName);
}

int UIExtension::GetIUICount(UIComponent& ui, const std::string& groupName) { return ui.UIFormCount(groupName); }

void UIExtension::WatchFailedOpens() {
    if (!GameEntryBase::Event) return;
    QXNotification::AddNotification(
        OpenUIFormFailureEventArgs::EventId(),
        EventHandler::Named(&kOwner, "UIExtension.ThirdFailure", [](const void*, GameEventArgs& args) {
            auto& failure = static_cast<OpenUIFormFailureEventArgs&>(args);
            // Reports of other forms arrive here too: while serial id 7 is loading, a failure of 9
            // must not free the group.
            if (sThirdSerialId && *sThirdSerialId == failure.SerialId) {
                sThirdSerialId.reset();
                sIsShowForm = false;
            }
        }));
    QXNotification::AddNotification(
        OpenUIFormSuccessEventArgs::EventId(),
        EventHandler::Named(&kOwner, "UIExtension.ThirdSuccess", [](const void*, GameEventArgs& args) {
            auto& success = static_cast<OpenUIFormSuccessEventArgs&>(args);
            // The busy mark stays set, since the form is now showing; only the wait for its report
            // ends.
            if (sThirdSerialId && *sThirdSerialId == success.SerialId) sThirdSerialId.reset();
        }));
}

void UIExtension::InitEvent(UIComponent& ui) {
    (void)ui;
    QXNotification::AddNotification(
        OpenUIFormSuccessEventArgs::EventId(),
        EventHandler::Named(&kOwner, "UIExtension.AwaitSuccess", [](const void*, GameEventArgs& args) {
            auto& success = static_cast<OpenUIFormSuccessEventArgs&>(args);
            // The slot is checked as well as the id, because a task completed at once by
            // AwaitOpenUIForm leaves its serial id behind.
            if (!s_UIFormTcs || !s_UIFormSerialId || *s_UIFormSerialId != success.SerialId) return;
            // The task is taken out and the slot emptied before it completes, so that a new await
            // started by whoever was waiting is not wiped by the reset.
            auto task = std::move(*s_UIFormTcs);
            s_UIFormTcs.reset();
            task.SetResult(success.UIForm);
        }));
    QXNotification::AddNotification(
        OpenUIFormFailureEventArgs::EventId(),
        EventHandler::Named(&kOwner, "UIExtension.AwaitFailure", [](const void*, GameEventArgs& args) {
            auto& failure = static_cast<OpenUIFormFailureEventArgs&>(args);
            if (!s_UIFormTcs || !s_UIFormSerialId || *s_UIFormSerialId != failure.SerialId) return;
            auto task = std::move(*s_UIFormTcs);
            s_UIFormTcs.reset();
            task.SetError(failure.ErrorMessage);
        }));
}

Task<Handle<UIFormLogic>> UIExtension::AwaitOpenUIForm(UIComponent& ui, UIFormId uiFormId, const Value& userData) {
    return AwaitOpenUIForm(ui, static_cast<int>(uiFormId), userData);
}

Task<Handle<UIFormLogic>> UIExtension::AwaitOpenUIForm(UIComponent& ui, int uiFormId, const Value& userData) {
    InitEvent(ui);
    // Only one await is followed at a time; the one it replaces fails rather than hang.
    if (s_UIFormTcs) s_UIFormTcs->SetError("replaced by a later open");
    Task<Handle<UIFormLogic>> task;
    // The kept copy and the returned one must share one result: the handlers complete the copy in
    // the slot while the caller waits on the other.
    s_UIFormTcs = task;
    s_UIFormSerialId = OpenUIForm(ui, uiFormId, userData);
    // Covers the refusals of OpenUIForm, such as a missing row or a busy group, where there is no
    // serial id for a report to match.
    if (!s_UIFormSerialId) {
        s_UIFormTcs.reset();
        task.SetError("the form " + std::to_string(uiFormId) + " was not opened");
        return task;
    }
    // A pooled form is open when the call returns: the task completes now rather than when
    // the report of it comes, a frame later.
    if (!ui.IsLoadingUIForm(*s_UIFormSerialId)) {
        if (auto* form = ui.GetUIForm(*s_UIFormSerialId)) {
            // With the slot empty, a success report that still follows returns early instead of
            // completing the task a second time.
            s_UIFormTcs.reset();
            task.SetResult(Handle<UIFormLogic>(form));
        }
    }
    return task;
}

Routine UIExtension::ImageFadeToAlpha(Image& img, float alpha, float duration) {
    return StepAlpha(img, alpha, duration);
}

Routine UIExtension::TextFadeToAlpha(Text& text, float alpha, float duration, std::function<void()> ac) {
    (void)ac;
    return StepAlpha(text, alpha, duration);
}

Routine UIExtension::ScrollVerticalPositon(ScrollView& sRect, float value, float duration) {
    return StepTo(
        Handle<ScrollView>(&sRect), value, duration, [](ScrollView& s) { return s.NormalizedPosition().y; },
        [](ScrollView& s, float y) {
            // x is read afresh at each step, so sideways scrolling during the routine is kept.
            s.SetNormalizedPosition({s.NormalizedPosition().x, y});
        });
}

// The start comes from the x scale alone and is written to all three axes: a group at (1, 2, 1)
// going to 0.5 has its y pulled to the x value at the first step.
Routine UIExtension::SclaeTo(CanvasGroup& canvasGroup, float value, float duration) {
    return StepTo(
        Handle<CanvasGroup>(&canvasGroup), value, duration, [](CanvasGroup& g) { return g.Owner().LocalScale().x; },
        [](CanvasGroup& g, float s) {
            g.Owner().SetLocalScale({s, s, s});
        });
}

Routine UIExtension::SmoothValue(Slider& slider, float value, float duration) {
    return StepTo(
        Handle<Slider>(&slider), value, duration, [](Slider& s) { return s.GetValue(); },
        [](Slider& s, float v) { s.SetValue(v); });
}

}  // namespace sol::game
