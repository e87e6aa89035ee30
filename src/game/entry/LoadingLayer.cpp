/*
 * Moves the loading bar and its tip along with the start-up events. Awake finds the widgets, and
 * the layer listens to UpdateResourceEventArgs from OnEnable to OnDisable. LoadResource starts a
 * routine that creeps towards 0.9 and waits there; LoadResourceFinish starts another that fills
 * the bar, runs the action carried by the event and opens the home form. CloseLoading then
 * switches the layer off. The slider and the tip may each be missing, and the steps still run
 * without them.
 */
#include "game/entry/LoadingLayer.h"

#include <ctime>

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/online/CommandService.h"
#include "game/entry/GameEntry.h"
#include "game/match/GameSettingManager.h"
#include "game/platform/PlatformComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/setting/SettingComponent.h"

namespace sol::game {
namespace {

/// The local date and time, as the launch time is shown on the feedback form.
std::string LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format yields 19 characters for a four-digit year, so 32 leaves room for the closing
    // null.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Subscribing and unsubscribing both build their handler here, so the one given for removal names
// the same layer and method as the one added.
EventHandler Handler(LoadingLayer* layer, void (LoadingLayer::*method)(const void*, UpdateResourceEventArgs&)) {
    return EventHandler::Of(layer, method);
}

}  // namespace

float LoadingLayer::Progress() const { return mLoadSlider ? mLoadSlider->GetValue() : 0; }
bool LoadingLayer::TipShown() const { return mTipText && mTipText->Owner().ActiveInHierarchy(); }
const std::string& LoadingLayer::Tip() const {
    // The result is a reference, so the empty text must outlive the call.
    static const std::string none;
    return mTipText ? mTipText->Value() : none;
}

void LoadingLayer::Awake() {
    if (Object* bar = Owner().Find("LoadSlider")) mLoadSlider = Handle<Slider>(bar->Get<Slider>());
    if (Object* tip = Owner().Find("LoadSlider/ProgressTxt")) mTipText = Handle<Text>(tip->Get<Text>());
    auto& canvas = Owner().GetOrAdd<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kSortingOrder);
    ShowBar(true);
    // Written only while the setting is empty, so later starts keep the time already stored.
    if (auto* settings = GameEntryBase::Setting; settings && settings->GetString(kLaunchTimeKey).empty())
        settings->SetString(kLaunchTimeKey, LocalNow());
}

void LoadingLayer::OnEnable() {
    // Without an event component the flag stays false, and the next enabling tries again.
    if (mSubscribed || !GameEntryBase::Event) return;
    GameEntryBase::Event->Subscribe(UpdateResourceEventArgs::EventId(), Handler(this, &LoadingLayer::OnEventHandle));
    mSubscribed = true;
}

void LoadingLayer::OnDisable() {
    if (!mSubscribed) return;
    // The event component may already be gone when the layer is disabled; the flag is cleared
    // either way.
    if (GameEntryBase::Event)
        GameEntryBase::Event->Unsubscribe(UpdateResourceEventArgs::EventId(),
                                          Handler(this, &LoadingLayer::OnEventHandle));
    mSubscribed = false;
}

void LoadingLayer::ShowBar(bool shown) {
    if (mLoadSlider) mLoadSlider->Owner().SetActive(shown);
    if (mTipText) mTipText->Owner().SetActive(shown);
}

void LoadingLayer::ShowTip(std::string_view key) {
    if (!mTipText) return;
    // An earlier ShowBar(false) may have hidden the text; this brings back the tip alone, not the
    // slider.
    if (!mTipText->Owner().ActiveSelf()) mTipText->Owner().SetActive(true);
    if (GameEntryBase::Localization) mTipText->SetValue(GameEntryBase::Localization->GetString(key));
}

void LoadingLayer::OnEventHandle(const void*, UpdateResourceEventArgs& args) {
    switch (args.EventType) {
        case UpdateResourceEventType::UpdateBuildInfo: ShowTip("CheckVersion.Tips2"); break;
        case UpdateResourceEventType::UpdateResourceFile: ShowTip("CheckVersion.Tips3"); break;
        case UpdateResourceEventType::CheckResourceFile: ShowTip("CheckVersion.Tips4"); break;
        case UpdateResourceEventType::UpdateResource: ShowBar(false); break;
        case UpdateResourceEventType::LoadResource:
            ShowBar(true);
            ShowTip("CheckVersion.Tips6");
            // A repeated event must not start a second routine, since two would push the same bar
            // at twice the speed.
            if (!IsRunning(mLoading)) mLoading = StartRoutine(Loading());
            break;
        case UpdateResourceEventType::LoadResourceFinish: StartRoutine(Finishing(args.UserData)); break;
        case UpdateResourceEventType::CloseLoading: {
            Owner().SetActive(false);
            // The envelope names the channel the platform side reports; the start configuration's
            // name is only what a desktop would answer.
            std::string channel = GameEntry::Platform       ? GameEntry::Platform->GetChannel()
                                  : GameEntryBase::QXConfig ? GameEntryBase::QXConfig->ChannelName
                                                            : std::string();
            CommandHandler::Instance().TestProperties(channel);
            break;
        }
        // CloseForm, ShowVideo and BackLogin are fired by nobody and ask nothing of the layer.
        default: break;
    }
}

// With mSpeed at 0.3 the bar gains 0.15 a second up to 0.5 (about 3.3 seconds from zero), then
// about 0.043 up to 0.8 (7 seconds), then 0.015 up to 0.9 (about 6.7 seconds). The slider is
// tested again after each frame because it may go away while the routine is suspended.
Routine LoadingLayer::Loading() {
    // Three slowing phases, so a long start still seems to move; the bar waits at the last.
    while (mLoadSlider && mLoadSlider->GetValue() < kFirstStop) {
        mLoadSlider->SetValue(mLoadSlider->GetValue() + Time().delta * 0.5f * mSpeed);
        co_await NextFrame();
    }
    while (mLoadSlider && mLoadSlider->GetValue() < kSecondStop) {
        mLoadSlider->SetValue(mLoadSlider->GetValue() + mSpeed * Time().delta / 7);
        co_await NextFrame();
    }
    while (mLoadSlider && mLoadSlider->GetValue() < kLastStop) {
        mLoadSlider->SetValue(mLoadSlider->GetValue() + mSpeed * Time().delta / 20);
        co_await NextFrame();
    }
}

// Fills at 1.0 a second, so a bar waiting at 0.9 needs a tenth of a second more. The loading
// routine is not stopped: below 0.9 both may add to the bar, above it only this one does. The
// action is taken by value because it must survive the frames between the event and its call.
Routine LoadingLayer::Finishing(std::function<void()> action) {
    while (mLoadSlider && mLoadSlider->GetValue() < 1) {
        mLoadSlider->SetValue(mLoadSlider->GetValue() + Time().delta);
        co_await NextFrame();
    }
    ShowBar(false);
    // The action and the loading of the game options both come before the home form opens, so the
    // form starts with their results in place.
    if (action) action();
    GameSettingManager::Instance().Get();
    GameEntry::OpenUIForm(static_cast<int>(UIFormId::HomeForm));
}

}  // namespace sol::game
