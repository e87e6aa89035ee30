/*
 * Stands between the dialogs and the rest of the game: a static set of hooks is installed once and
 * the static calls forward to it. FromFramework builds a set backed by the framework components,
 * which the caller can complete before handing it to Install. Missing hooks are treated in two
 * ways: opening, closing, confirming, the platform and the timers throw a StateError, while sound,
 * text, the form query and the clock fall back to a harmless result.
 */
#include "game/dialogs/DialogServices.h"

#include "base/Error.h"
#include "engine/scene/Timers.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/QXTimeUtils.h"
#include "game/forms/UIExtension.h"
#include "game/shell/SoundExtension.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {

// Replaces the whole set; a hook absent from the new one is not carried over from the old.
void Dialogs::Install(DialogServices services) { sServices = std::move(services); }

// Confirm, NowMillis, Photos and SkillButton are not set here, so a caller that needs them adds
// them to the returned set.
DialogServices Dialogs::FromFramework(PlatformComponentBase* platform, AnalyticsBase* analytics, Timers* timers) {
    DialogServices services;
    services.OpenUIForm = [](int formId, const Value& userData) -> std::optional<int> {
        // The component is looked up at each call and not captured, so the set can be built before
        // the framework's components exist.
        if (!GameEntryBase::UI) return std::nullopt;
        return UIExtension::OpenUIForm(*GameEntryBase::UI, formId, userData);
    };
    services.CloseUIForm = [](int formId) {
        if (GameEntryBase::UI) UIExtension::CloseUIForm(*GameEntryBase::UI, static_cast<UIFormId>(formId));
    };
    services.HasUIForm = [](int formId) {
        return GameEntryBase::UI && UIExtension::HasUIForm(*GameEntryBase::UI, formId);
    };
    services.PlaySound = [](int soundId) {
        if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
    };
    services.GetString = [](std::string_view key) {
        return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : std::string(key);
    };
    services.MuteSound = [](bool muted) {
        if (GameEntryBase::Sound) SoundExtension::Mute(*GameEntryBase::Sound, SoundExtension::SoundGroupName, muted);
    };
    services.SetLanguage = [](const std::string& name) {
        // A name that does not parse leaves the language as it is.
        if (const auto language = ParseLanguage(name)) GameEntryBase::SetLanguage(*language);
    };
    // These three are borrowed pointers; their owners must keep them alive for as long as the set
    // is installed.
    services.Platform = platform;
    services.Analytics = analytics;
    services.GameTimers = timers;
    return services;
}

std::optional<int> Dialogs::Open(int formId, const Value& userData) {
    if (!sServices.OpenUIForm) throw StateError("dialogs: no form opener installed");
    return sServices.OpenUIForm(formId, userData);
}

void Dialogs::Close(int formId) {
    if (!sServices.CloseUIForm) throw StateError("dialogs: no form closer installed");
    sServices.CloseUIForm(formId);
}

bool Dialogs::Has(int formId) { return sServices.HasUIForm && sServices.HasUIForm(formId); }

void Dialogs::Sound(int soundId) {
    // No sound is never an error: a silent machine still plays.
    if (sServices.PlaySound) sServices.PlaySound(soundId);
}

std::string Dialogs::Text(std::string_view key) {
    return sServices.GetString ? sServices.GetString(key) : std::string(key);
}

// The key is translated here, so the message dialog receives finished text.
void Dialogs::Message(std::string_view key) { Open(FormId::MsgDialog, Value(Text(key))); }

void Dialogs::Confirm(std::string_view messageKey, std::function<void(bool)> callback, std::string_view okKey,
                      std::string_view titleKey, bool swapButtons) {
    if (!sServices.Confirm) throw StateError("dialogs: no confirm dialog installed");
    // The keys are passed on untranslated, and copied into strings because the dialog outlives the
    // caller's views.
    sServices.Confirm(
        {std::string(messageKey), std::string(okKey), std::string(titleKey), swapButtons, std::move(callback)});
}

PlatformComponentBase& Dialogs::Platform() {
    if (!sServices.Platform) throw StateError("dialogs: no platform component installed");
    return *sServices.Platform;
}

Timers& Dialogs::GameTimers() {
    if (!sServices.GameTimers) throw StateError("dialogs: no game timers installed");
    return *sServices.GameTimers;
}

std::int64_t Dialogs::NowSeconds() {
    const std::int64_t millis = sServices.NowMillis ? sServices.NowMillis() : QXTimeUtils::CurrentTimeMillis();
    // Whole seconds, with the rest cut off: 1999 ms gives 1.
    return millis / 1000;
}

// Runs the action even when the dialog that asked is gone; DialogForm::After adds that check.
void Dialogs::After(float seconds, std::function<void()> action) { GameTimers().Once(seconds, std::move(action)); }

}  // namespace sol::game
