#include "game/shell/LaunchSettings.h"

#include "game/shell/Constant.h"
#include "game/shell/SoundExtension.h"
#include "services/setting/SettingComponent.h"
#include "services/sound/SoundComponent.h"

namespace sol::game {
namespace {

Language DeviceRule(Language device) {
    switch (device) {
        case Language::English:
        case Language::French:
        case Language::German:
        case Language::Indonesian:
        case Language::Japanese:
        case Language::Korean:
        case Language::Russian:
        case Language::Spanish:
        case Language::ChineseSimplified:
        case Language::ChineseTraditional:
        case Language::PortuguesePortugal: return device;
        case Language::PortugueseBrazil: return Language::PortuguesePortugal;
        default: return Language::English;
    }
}

}  // namespace

Language LaunchSettings::ChooseLanguage(SettingComponent& settings, Language deviceLanguage,
                                        const std::function<bool(Language)>& hasDictionary) {
    std::string stored = settings.GetString(Constant::Setting::Language);
    Language language = Language::English;
    if (!stored.empty()) {
        language = ParseLanguage(stored).value_or(Language::English);
        if (language == Language::Unspecified) language = Language::English;
    } else {
        language = DeviceRule(deviceLanguage);
    }
    if (hasDictionary && !hasDictionary(language)) language = Language::English;
    settings.SetString(Constant::Setting::Language, LanguageName(language));
    return language;
}

std::string_view LaunchSettings::ResourceVariant(Language language) {
    switch (language) {
        case Language::ChineseTraditional: return "zh-tw";
        case Language::English: return "en-us";
        case Language::Korean: return "ko-kr";
        default: return "zh-cn";  // the shared variant of every other language
    }
}

void LaunchSettings::ApplySoundSettings(SettingComponent& settings, SoundComponent& sound) {
    SoundExtension::Mute(sound, SoundExtension::MusicGroupName, settings.GetBool(Constant::Setting::MusicMuted, false));
    if (sound.HasSoundGroup(SoundExtension::MusicGroupName))
        sound.SetVolume(SoundExtension::MusicGroupName,
                        settings.GetFloat(Constant::Setting::MusicVolume, DefaultGroupVolume));
    SoundExtension::Mute(sound, SoundExtension::SoundGroupName, settings.GetBool(Constant::Setting::SoundMuted, false));
    if (sound.HasSoundGroup(SoundExtension::SoundGroupName))
        sound.SetVolume(SoundExtension::SoundGroupName,
                        settings.GetFloat(Constant::Setting::SoundVolume, DefaultGroupVolume));
}

}  // namespace sol::game
