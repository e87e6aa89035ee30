/*
 * Drives one row of the settings list, choosing its wiring, its state and its effect by the row's
 * action. SetUp attaches the listeners once, Fill shows the stored state, and OnToggle, OnClick or
 * OnSwitchToggleChange carry out what the player does. Fill also sets the baseline from which Hide
 * decides what to report to analytics, so it has to run first. The Vegars row takes a longer way:
 * OnToggleClick asks the player and Confirmed applies the answer. Update works apart from this and
 * animates the press highlight.
 */
#include "game/options/SettingItem.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
using A = SettingAction;
namespace Key = Constant::Setting;
namespace Note = Constant::Notification;
constexpr float kLongPress = 0.3f;
constexpr float kFillTime = 1.2f;
constexpr Vec2 kHighlightSize{1300, 150};
constexpr float kHighlightFullWidth = 2600;
// The values handed on for an orientation. They do not follow the toggle order: index 0 (Toggle1)
// means 2 and index 1 (Toggle2) means 1.
constexpr int kPortrait = 2, kLandscape = 1;
constexpr std::string_view kObtained = "Obtained";

void Push(std::string_view name) { QXNotification::Push(nullptr, Note::EID_GAME_UI, name); }
}  // namespace

Toggle* SettingItem::Switch() const {
    Object* toggle = Owner().Find("Toggle");
    return toggle ? toggle->Get<Toggle>() : nullptr;
}

// Called by the form's OnInit and again by each Fill. The mSetUp guard keeps the listeners from
// being added twice, which would run each action twice per tap.
void SettingItem::SetUp() {
    if (mSetUp) return;
    mSetUp = true;
    auto bindClick = [this](const char* path) {
        if (Object* o = Owner().Find(path))
            if (auto* button = o->Get<Button>()) button->OnClick().Add(*this, [this] { OnClick(); });
    };
    if (mAction == A::Screen) {
        // Each toggle's listener carries its own index, so one handler can serve the pair.
        for (int index = 0; index < 2; ++index)
            if (Object* o = Owner().Find(index == 0 ? "Switch/Toggle1" : "Switch/Toggle2"))
                if (auto* toggle = o->Get<Toggle>())
                    toggle->OnValueChanged().Add(*this, [this, index](bool on) { OnSwitchToggleChange(index, on); });
        return;
    }
    if (mAction == A::Theme) {
        bindClick("Button");
        bindClick("ButtonRight");
        if (Object* arrow = Owner().Find("ButtonRight")) arrow->SetActive(true);
        return;
    }
    if (mAction == A::Vegars) {
        if (Toggle* toggle = Switch()) toggle->OnValueChanged().Add(*this, [this](bool on) { OnToggle(on); });
        // This row has a button besides its toggle: a tap on it goes to OnToggleClick, which asks
        // before anything is applied.
        if (Object* o = Owner().Find("BtnToggle")) {
            o->SetActive(true);
            if (auto* button = o->Get<Button>()) button->OnClick().Add(*this, [this] { OnToggleClick(); });
        }
        return;
    }
    bindClick("Button");
    bindClick("ButtonRight");
    Toggle* toggle = Switch();
    // The arrow shows only on rows without a visible switch.
    if (Object* arrow = Owner().Find("ButtonRight")) arrow->SetActive(!(toggle && toggle->Owner().ActiveInHierarchy()));
    if (toggle) toggle->OnValueChanged().Add(*this, [this](bool on) { OnToggle(on); });
    if (mAction == A::EUServer) {
        // Decided once, at set-up. A row without consent to reset hides itself, and the
        // notification makes the settings form close the gap.
        const bool obtained = Dialogs::Platform().CMPPolicyStatus() == kObtained;
        Owner().SetActive(obtained);
        if (!obtained) Push(Note::EU_Server_Hide);
    }
}

// Shows the stored state without acting like a tap: while mFilling is set, OnToggle plays no sound
// and shows no tip. Its other effects still run, but they write back the value that was just read.
void SettingItem::Fill() {
    SetUp();
    mClicked = false;
    mFilling = true;
    auto& settings = MatchSettings();
    auto& options = GameSettings::Instance();
    bool on = false;
    bool hasSwitch = true;
    switch (mAction) {
        // The switch means three cards while the setting stores one card, hence the inversion.
        // With nothing stored the setting reads as true and the switch shows off.
        case A::ThreeCard: on = !settings.GetBool(Key::IsOneCardSet, true); break;
        case A::Vegars: on = !options.isStandardSet; break;
        case A::LeftHand: on = options.isHandSet; break;
        case A::Sound: on = !settings.GetBool(Key::SoundMuted, false); break;
        case A::AutoHint: on = options.isAutoHintSet; break;
        case A::AutoBackGround: on = options.isAutoBackDropSet; break;
        case A::Magic: on = settings.GetBool(Key::Magic, true); break;
        case A::QuickCollect: on = settings.GetBool(Key::AutoCollect, true); break;
        case A::Screen: {
            hasSwitch = false;
            const auto& landscape = Dialogs::Services().IsLandscape;
            const int index = landscape && landscape() ? 1 : 0;
            // The orientation pair has no filling guard: a switch turning on here turns the
            // screen, which it already shows.
            mFilling = false;
            if (Object* o = Owner().Find(index == 0 ? "Switch/Toggle1" : "Switch/Toggle2"))
                if (auto* toggle = o->Get<Toggle>()) toggle->SetIsOn(true);
            mScreenIndex = index;
            break;
        }
        default: hasSwitch = false; break;
    }
    if (hasSwitch) {
        if (Toggle* toggle = Switch()) toggle->SetIsOn(on);
        // Hide compares the toggle with this value when the screen closes.
        mShownState = on;
        ShowTexts(on);
    }
    mFilling = false;
}

void SettingItem::ShowTexts(bool on) {
    if (Object* off = Owner().Find("Toggle/TxtClose")) off->SetActive(!on);
    if (Object* open = Owner().Find("Toggle/TxtOpen")) open->SetActive(on);
}

void SettingItem::Tip(std::string_view key) const {
    if (!mFilling) Dialogs::Message(key);
}

// Applies a switch at once. The Vegars row has no case here, so only its on and off texts change
// until Confirmed stores the choice.
void SettingItem::OnToggle(bool on) {
    if (!mFilling && mAction != A::ThreeCard && mAction != A::Vegars) Dialogs::Sound(Constant::SoundId::Click);
    ShowTexts(on);
    auto& settings = MatchSettings();
    auto& options = GameSettings::Instance();
    switch (mAction) {
        case A::ThreeCard:
            settings.SetBool(Key::IsOneCardSet, !on);
            Tip("Setting.ThreeTips");
            break;
        case A::LeftHand:
            options.isHandSet = on;
            Tip("Setting.LeftHandTip");
            Push(Note::LEFT_RIGHT_HAND_CHANGE);
            break;
        case A::Sound:
            Tip(on ? "Setting.SoundTurnOn" : "Setting.SoundTurnOff");
            // The switch says "sound on" and the setting says "muted", so turning it on stores
            // false and passes false to MuteSound.
            settings.SetBool(Key::SoundMuted, !on);
            // Only kept with the options; the sound state lives in the setting above.
            options.isSoundSet = !on;
            if (const auto& mute = Dialogs::Services().MuteSound) mute(!on);
            break;
        case A::AutoHint:
            Tip(on ? "Setting.PromptOn" : "Setting.PromptOff");
            options.isAutoHintSet = on;
            break;
        case A::AutoBackGround: options.isAutoBackDropSet = on; break;
        case A::Magic:
            Tip(on ? "Setting.ItemOn" : "Setting.ItemOff");
            settings.SetBool(Key::Magic, on);
            Push(Note::MAGIC_CHANGE);
            break;
        case A::QuickCollect:
            Tip(on ? "Setting.QuickModelon" : "Setting.QuickModeloff");
            settings.SetBool(Key::AutoCollect, on);
            Push(Note::AUTO_COLLECT);
            break;
        default: break;
    }
}

// Flips the switch first, so the player sees the new state behind the question, and puts it back
// on a refusal. Starting from off, the switch shows on; agreeing calls Confirmed(true), refusing
// sets it to off again.
void SettingItem::OnToggleClick() {
    Toggle* toggle = Switch();
    if (!toggle) return;
    const bool was = toggle->IsOn();
    toggle->SetIsOn(!was);
    Dialogs::Confirm(
        "Setting.VagasDeal",
        [alive = Handle<SettingItem>(this), was](bool ok) {
            // The row may be gone by the time the player answers, so it is reached through a
            // handle and the answer is dropped if it no longer exists.
            SettingItem* item = alive.Get();
            if (!item) return;
            if (!ok) {
                if (Toggle* t = item->Switch()) t->SetIsOn(was);
                return;
            }
            item->Confirmed(!was);
        },
        "Setting.VagasStart", "Setting.VagasCancel");
    Dialogs::Sound(Constant::SoundId::Click);
}

// Stores the confirmed rule, closes the settings and starts over with it. From a game this means a
// new deal after the interstitial; from home it only sends the notifications for returning there.
void SettingItem::Confirmed(bool on) {
    auto& options = GameSettings::Instance();
    if (mAction == A::ThreeCard) options.isOneCardSet = !on;
    if (mAction == A::Vegars) {
        // The three flags move together: on gives standard false with Vegas and cumulative Vegas
        // true, and off gives the reverse.
        options.isStandardSet = !on;
        options.isVegasSet = !options.isStandardSet;
        options.isCumulativeVegasSet = !options.isStandardSet;
    }
    auto& game = GameSolitaireService::Instance();
    game.SaveSettingState();
    Dialogs::Close(FormId::GameSettingForm);
    ContinueManager::Instance().ClearAllDataCard(true);
    // From home there is no board to deal onto: the choice is kept for the next deal and
    // the player stays home.
    if (!Dialogs::Has(FormId::GameSolitaireForm)) {
        Push(Note::ShowHome);
        Push(Note::BackHome);
        return;
    }
    // The game form is looked up again in the callback, since it may have closed while the
    // interstitial was showing.
    RemoteManager::Instance().ShowInterstitial(Placement::SettingsChange, [] {
        if (Dialogs::Has(FormId::GameSolitaireForm)) GameSolitaireService::Instance().OnNewGamePressed();
    });
}

void SettingItem::OnClick() {
    if (mAction == A::Quick) {
        // This row asks before quitting and returns early, so it skips the click sound and the
        // screens below.
        mClicked = true;
        Dialogs::Confirm(
            "Exit.Desc",
            [](bool ok) {
                if (const auto& quit = Dialogs::Services().Quit; ok && quit) quit();
            },
            "Exit.Submit", "Game.QuitTitle", true);
        return;
    }
    Dialogs::Sound(Constant::SoundId::Click);
    mClicked = true;
    // The opened screen receives the row's action as an integer.
    const Value self(static_cast<int>(mAction));
    switch (mAction) {
        case A::NoAds: Dialogs::Open(FormId::SubForm, self); break;
        case A::Theme: Dialogs::Open(FormId::ThemeForm, self); break;
        case A::Language: Dialogs::Open(FormId::LanguageForm, self); break;
        case A::Statics: Dialogs::Open(FormId::StaticForm, self); break;
        // The guide reads its user data as a mode, so it gets 0 instead of the action; an action
        // equal to 1 would bring up the first-deal title.
        case A::Help: Dialogs::Open(FormId::GuiderForm, Value(0)); break;
        case A::FreeBack: Dialogs::Open(FormId::FreeBackForm, self); break;
        case A::Question: Dialogs::Open(FormId::QuestionForm, self); break;
        case A::EUServer:
            Dialogs::Confirm(
                "EUService.Desc",
                [alive = Handle<SettingItem>(this)](bool ok) {
                    if (!ok) return;
                    Dialogs::Platform().CMPPolicyReset();
                    // The reset goes ahead even if the row is gone; only hiding the row needs it
                    // alive.
                    if (SettingItem* item = alive.Get()) item->Owner().SetActive(false);
                },
                "Reset", "GameFail.TipTitle");
            break;
        default: break;
    }
}

void SettingItem::OnSwitchToggleChange(int index, bool on) {
    // Only the toggle that turns on acts. Reacting to the one turning off as well would ask for
    // the opposite orientation.
    if (!on) return;
    Dialogs::Sound(Constant::SoundId::Click);
    Dialogs::Platform().ChangeOrientation(index == 0 ? kPortrait : kLandscape);
    if (const auto& turn = Dialogs::Services().SetOrientation) turn(index == 0 ? kPortrait : kLandscape);
    mScreenIndex = index;
}

// Reports to analytics when the settings close: switches by their final state, buttons by whether
// they were tapped. Several taps on one row during an opening count as one, because mClicked is
// only a flag.
void SettingItem::Hide() {
    auto& events = AnalysisEventManager::Instance();
    const Toggle* toggle = Switch();
    const bool on = toggle && toggle->IsOn();
    const std::string change = std::string("switch") + (on ? "1" : "0");
    // A switch turned on and off again ends where Fill left it and is not reported. A row without
    // a toggle never counts as changed.
    const bool changed = toggle && on != mShownState;
    switch (mAction) {
        case A::ThreeCard:
            if (changed) events.SettingChange("Draw3", change);
            break;
        case A::LeftHand:
            if (changed) events.SettingChange("LeftHand", change);
            break;
        case A::Sound:
            if (changed) events.SettingChange("Sound", change);
            break;
        case A::AutoHint:
            if (changed) events.SettingChange("Hint", change);
            break;
        case A::NoAds:
            if (mClicked) events.SettingChange("RemoveAds", "click");
            break;
        case A::Language:
            if (mClicked) events.SettingChange("Language", "click");
            break;
        case A::Statics:
            if (mClicked) events.SettingChange("Statistics", "click");
            break;
        case A::Help:
            if (mClicked) events.SettingChange("Introduction", "click");
            break;
        case A::FreeBack:
            if (mClicked) events.SettingChange("Freeback", "click");
            break;
        default: break;
    }
}

// Follows the button's pressed state from one update to the next. mHeld holds the previous state,
// so the start and the end of a press can each be handled once.
void SettingItem::Update() {
    Object* button = Owner().Find("Button");
    Object* highlight = button ? button->Find("imgAni") : nullptr;
    if (!highlight || !highlight->Rect()) return;
    const auto* press = button->Get<Button>();
    const bool held = press && press->IsPressed();
    if (held && !mHeld) {
        // The highlight starts under the finger and grows from there.
        const Vec2 at = press->PressPosition();
        highlight->SetLocalPosition({button->ToLocal({at.x, at.y, 0}).x, 0, 0});
    }
    if (held) {
        mHeldSeconds += Time().delta;
        // A short tap shows no highlight; growth starts only once the press has lasted longer than
        // 0.3 seconds.
        if (mHeldSeconds > kLongPress) {
            mFillSeconds = std::min(kFillTime, mFillSeconds + Time().delta);
            highlight->SetActive(true);
            // The width follows the fill time: 0.6 of 1.2 seconds gives 1300 of 2600. The cap on
            // mFillSeconds keeps it from growing past the full width.
            highlight->Rect()->SetSizeDelta({kHighlightFullWidth * mFillSeconds / kFillTime, kHighlightSize.y});
        }
    } else if (mHeld) {
        highlight->SetActive(false);
        highlight->SetLocalPosition({0, 0, 0});
        highlight->Rect()->SetSizeDelta(kHighlightSize);
        // Both timers restart from zero, so the next press has to pass the threshold again.
        mHeldSeconds = mFillSeconds = 0;
    }
    mHeld = held;
}

}  // namespace sol::game
