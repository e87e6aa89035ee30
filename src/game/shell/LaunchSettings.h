#pragma once
/// What the launch applies before anything is shown: the language (stored, else the device's),
/// the resource variant of that language, and the stored sound settings of the music and
/// sound groups. The launch procedure calls these in that order.
#include <functional>
#include <string_view>

#include "services/localization/Language.h"

namespace sol {
class SettingComponent;
class SoundComponent;
}  // namespace sol

namespace sol::game {

class LaunchSettings {
public:
    /// The name of the game's dictionary, in each language's folder.
    static constexpr std::string_view DefaultDictionaryName = "Default";
    /// Volume of the music and sound groups when none is stored.
    static constexpr float DefaultGroupVolume = 0.7f;

    /// The stored "Setting.Language" when it names a language, else English; with nothing
    /// stored, the device's language where the game has a device rule, else English. A language
    /// with no dictionary (hasDictionary false) is English too, since the preload could never
    /// read its texts and the start would not get home. The choice is written back to
    /// "Setting.Language".
    static Language ChooseLanguage(SettingComponent& settings, Language deviceLanguage,
                                   const std::function<bool(Language)>& hasDictionary);
    /// "zh-cn", "zh-tw", "en-us" or "ko-kr"; every other language shares "zh-cn".
    static std::string_view ResourceVariant(Language language);
    /// Mutes "Music" and "Sound" by their stored flags and sets their stored volumes.
    static void ApplySoundSettings(SettingComponent& settings, SoundComponent& sound);
};

}  // namespace sol::game
