/*
 * Does its whole work on entry and leaves on the first update. The language comes first because
 * the resource variant is looked up from it, and the choice is handed a test that tells whether a
 * language has a dictionary asset. The built-in data and the platform services may be absent and
 * are then skipped, while the base, localization, setting and sound components are used unchecked
 * and must exist.
 */
#include "game/entry/procedures/ProcedureLaunch.h"

#include "base/File.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/AssetUtility.h"
#include "game/entry/BuiltinDataComponent.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureSplash.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/LaunchSettings.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"

namespace sol::game {
namespace {

/// The platform type the launch starts the platform services with.
constexpr int kSdkType = 0;

// Handed to ChooseLanguage as its test of a language. Without a resource manager nothing can be
// looked up, so the answer is yes and no language is turned down for that reason.
bool HasDictionary(Language language) {
    auto* resource = GameEntryBase::Resource;
    if (!resource) return true;
    // The folder of a language is named after it; the dictionary path follows the language.
    std::string path = "Assets/GameMain/" + (GameEntryBase::QXConfig ? GameEntryBase::QXConfig->Resources() : "") +
                       "/Localization/" + std::string(LanguageName(language)) + "/Dictionaries/" +
                       std::string(LaunchSettings::DefaultDictionaryName) + ".json";
    return resource->HasAsset(path);
}

}  // namespace

void ProcedureLaunch::OnEnter(ProcedureComponent&) {
    if (GameEntry::BuiltinData) GameEntry::BuiltinData->InitBuildInfo();

    auto& base = *GameEntryBase::Base;
    auto& localization = *GameEntryBase::Localization;
    auto& settings = *GameEntryBase::Setting;
    // With content read straight from its sources, the language set for that stays.
    if (!base.EditorResourceMode() || localization.GetLanguage() == Language::Unspecified) {
        Language language = LaunchSettings::ChooseLanguage(settings, localization.SystemLanguage(), HasDictionary);
        localization.SetLanguage(language);
    }
    // Reads the language back after it was set above, so the variant matches it. The resource
    // manager must exist on this branch.
    if (!base.EditorResourceMode())
        GameEntryBase::Resource->SetCurrentVariant(
            std::string(LaunchSettings::ResourceVariant(localization.GetLanguage())));
    LaunchSettings::ApplySoundSettings(settings, *GameEntryBase::Sound);

    if (GameEntry::BuiltinData) GameEntry::BuiltinData->InitDefaultDictionary();
    if (GameEntry::Platform) GameEntry::Platform->InitSdk(kSdkType);
}

void ProcedureLaunch::OnUpdate(ProcedureComponent& owner, float, float) { owner.ChangeState<ProcedureSplash>(); }

}  // namespace sol::game
