/*
 * Fills tables of callbacks for the dialogs, the analytics events and the shop, and hands each to
 * its Install, so that those parts reach the running components without holding them. Callbacks
 * such as CloseUIForm and PlaySound look their component up at the moment of the call and do
 * nothing while it is absent. The platform, the analytics, the quit action and the version name
 * are instead read once during installation, so these have to be in place before
 * InstallGameServices runs.
 */
#include "game/entry/GameServices.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/dialogs/DialogServices.h"
#include "game/entry/BuiltinDataComponent.h"
#include "game/entry/GameEntry.h"
#include "game/forms/MsgForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/platform/PlatformComponent.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/SoundExtension.h"
#include "game/shop/ShopPayManager.h"
#include "services/localization/LocalizationComponent.h"
#include "services/sound/SoundComponent.h"

namespace sol::game {
namespace {

std::optional<int> Open(int formId, const Value& userData) { return GameEntry::OpenUIForm(formId, userData); }

std::string Text(std::string_view key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : std::string(key);
}

}  // namespace

void InstallGameServices(Timers& gameTimers) {
    const auto& host = GameEntry::Host();

    DialogServices dialogs;
    dialogs.OpenUIForm = Open;
    dialogs.CloseUIForm = [](int formId) {
        if (GameEntryBase::UI) UIExtension::CloseUIForm(*GameEntryBase::UI, static_cast<UIFormId>(formId));
    };
    dialogs.HasUIForm = [](int formId) {
        return GameEntryBase::UI && UIExtension::HasUIForm(*GameEntryBase::UI, formId);
    };
    dialogs.PlaySound = [](int soundId) {
        if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
    };
    dialogs.GetString = Text;
    dialogs.Quit = host.Quit;
    dialogs.Confirm = [](ConfirmRequest request) {
        if (!GameEntryBase::UI) return;
        MsgForm::Open(*GameEntryBase::UI, request.MessageKey, std::move(request.Callback), request.OkKey,
                      request.TitleKey, request.SwapButtons);
    };
    // The two pointers and the version below are copied now; a component that replaced one of them
    // later would not reach the dialogs.
    dialogs.Platform = GameEntry::Platform;
    dialogs.Analytics = GameEntry::Analytics;
    dialogs.AppVersion = GameEntryBase::QXConfig ? GameEntryBase::QXConfig->VersionName : std::string();
    dialogs.MuteSound = [](bool muted) {
        if (GameEntryBase::Sound) SoundExtension::Mute(*GameEntryBase::Sound, SoundExtension::SoundGroupName, muted);
    };
    dialogs.SetLanguage = [](const std::string& name) {
        // A name that does not parse as a language leaves the current one as it is.
        auto language = ParseLanguage(name);
        if (!language) return;
        GameEntryBase::SetLanguage(*language);
        // The switch empties the texts and reads the full dictionary again; the start-up's own
        // words (a later version check's retry dialog) come back from the built-in one, as at
        // launch, or that dialog would show bare keys.
        if (GameEntry::BuiltinData) GameEntry::BuiltinData->InitDefaultDictionary();
    };
    // Kept by address here and in the screen services, so the timers must outlive the installed
    // dialogs.
    dialogs.GameTimers = &gameTimers;
    // Has to come before Install, which moves the finished table away.
    AddScreenServices(dialogs, gameTimers);
    Dialogs::Install(std::move(dialogs));

    AnalyticsServices analytics;
    analytics.Analytics = GameEntry::Analytics;
    analytics.PlayerGold = [] { return PlayerManager::Instance().Gold(); };
    AnalysisEventManager::Install(std::move(analytics));

    ShopServices shop;
    shop.AddMagicWand = [](int count) { PlayerManager::Instance().AddMagicWandCount(count); };
    shop.AddRefreshWand = [](int count) { PlayerManager::Instance().AddRefreshWandCount(count); };
    // The shop expects no result, so the wrapper drops the optional id that Open returns.
    shop.OpenUIForm = [](int formId, const Value& userData) { Open(formId, userData); };
    ShopPayManager::Install(std::move(shop));
}

std::string CurrentDeckValue() { return GameSolitaireService::Instance().GetDeckValue(); }

}  // namespace sol::game
