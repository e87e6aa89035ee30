// The launch's language, resource variant and sound settings.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "framework/core/GameEntryBase.h"
#include "game/shell/LaunchSettings.h"
#include "game/shell/LocalizationExtension.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"
#include "services/sound/SoundComponent.h"

using namespace sol;
using namespace sol::game;

namespace {

// Checks how a launch turns stored settings and the device's language into its starting language,
// resource variant and sound state. The settings tests take their store from FreshSettings, which
// wipes and recreates a folder named after the test and the process, so no key is left from an
// earlier run. They fill the store, hand it to LaunchSettings and read it again to see what was
// written back. The last test drives the resource and event services by hand instead.
std::unique_ptr<SettingComponent> FreshSettings(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return std::make_unique<SettingComponent>(std::make_unique<DefaultSettingHelper>((dir / "s.dat").string()));
}

}  // namespace

TEST(LaunchSettings, ChoosesTheStoredLanguageElseTheDevicesAndWritesItBack) {
    struct Case {
        const char* stored;
        Language device;
        Language expected;
    };
    const Case cases[] = {
        {"", Language::Japanese, Language::Japanese},
        {"", Language::Italian, Language::English},  // no device rule for it
        {"Italian", Language::French, Language::Italian},
        {"", Language::PortugueseBrazil, Language::PortuguesePortugal},
        {"Klingon", Language::German, Language::English},
        {"", Language::Unspecified, Language::English},
    };
    for (const auto& c : cases) {
        // The store lives for one pass of the loop, so it is gone before the next case wipes the
        // same folder.
        auto settings = FreshSettings("launch-language-");
        // An empty entry leaves the key out altogether, which stands for a first start.
        if (*c.stored) settings->SetString("Setting.Language", c.stored);
        EXPECT_EQ(LaunchSettings::ChooseLanguage(*settings, c.device, nullptr), c.expected) << c.stored;
        // The choice replaces what was stored: "Klingon" on a German device ends as English, not
        // German, and the key then holds the name of English.
        EXPECT_EQ(settings->GetString("Setting.Language"), LanguageName(c.expected)) << c.stored;
    }
    // A stored language that ships no dictionary starts in English rather than without texts.
    auto settings = FreshSettings("launch-nodict-");
    settings->SetString("Setting.Language", "Italian");
    auto shipped = [](Language l) { return l == Language::English || l == Language::Japanese; };
    // Japanese is the device's language and is shipped, yet it is not tried once the stored
    // Italian is refused.
    EXPECT_EQ(LaunchSettings::ChooseLanguage(*settings, Language::Japanese, shipped), Language::English);
    EXPECT_EQ(settings->GetString("Setting.Language"), "English");
}

TEST(LaunchSettings, ResourceVariants) {
    EXPECT_EQ(LaunchSettings::ResourceVariant(Language::ChineseSimplified), "zh-cn");
    EXPECT_EQ(LaunchSettings::ResourceVariant(Language::ChineseTraditional), "zh-tw");
    EXPECT_EQ(LaunchSettings::ResourceVariant(Language::English), "en-us");
    EXPECT_EQ(LaunchSettings::ResourceVariant(Language::Korean), "ko-kr");
    // German has no variant of its own and gets the Simplified Chinese one, not en-us.
    EXPECT_EQ(LaunchSettings::ResourceVariant(Language::German), "zh-cn");
}

TEST(LaunchSettings, SoundGroupsTakeTheirStoredMuteAndVolume) {
    auto settings = FreshSettings("launch-sound-");
    GameEntryBase::Setting = settings.get();
    SoundComponent sound;
    for (auto group : {"Music", "Sound", "UISound"})
        sound.AddSoundGroup(group);
    // Music has a stored mute but no volume, Sound a volume but no mute, so each shows one stored
    // value and one default: 0.7 for Music, unmuted for Sound.
    settings->SetBool("Setting.MusicMuted", true);
    settings->SetFloat("Setting.SoundVolume", 0.25f);
    sound.SetVolume("UISound", 0.4f);
    LaunchSettings::ApplySoundSettings(*settings, sound);
    EXPECT_TRUE(sound.IsMuted("Music"));
    EXPECT_FALSE(sound.IsMuted("Sound"));
    EXPECT_FLOAT_EQ(sound.Volume("Music"), 0.7f);
    EXPECT_FLOAT_EQ(sound.Volume("Sound"), 0.25f);
    EXPECT_FLOAT_EQ(sound.Volume("UISound"), 0.4f);  // no start-up settings for this group
    // The test never set this key, so applying the settings also stores the default it used.
    EXPECT_TRUE(settings->HasSetting("Setting.SoundMuted"));
    // The global points at this test's own store and must not outlive it.
    GameEntryBase::Setting = nullptr;
}

TEST(LocalizationExtension, LoadingADictionaryByNameReadsNothing) {
    EventComponent events;
    ResourceComponent resources(events);
    LocalizationComponent localization(events, resources);
    int reports = 0;
    auto count = [&](const void*, GameEventArgs&) { ++reports; };
    events.Subscribe(LoadDictionarySuccessEventArgs::EventId(), EventHandler::Named(&reports, "success", count));
    events.Subscribe(LoadDictionaryFailureEventArgs::EventId(), EventHandler::Named(&reports, "failure", count));
    for (std::string_view name : {"", "Default"})
        LocalizationExtension::LoadDictionary(localization, name, QXLoadType::Json);
    // Several passes give a load that finishes late the time to be reported.
    for (int frame = 0; frame < 3; ++frame) {
        resources.Update();
        events.Update();
    }
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(localization.HasRawString("Ok"));
}
