/*
 * Builds a small running game around the platform component: services are created, published
 * through the GameEntryBase globals and configured in the constructor, while the component itself
 * is added only by Start. Tests change the configuration in between. Afterwards Frames drives
 * everything, moving web client, events, clock and scene on together; SettleWeb repeats it until
 * the web requests are done. The scene is either the fixture's own or that of a window driver
 * passed in. The destructor takes the platform down while the services still exist.
 */
#include "PlatformFixture.h"

#include <unistd.h>
#include <chrono>
#include <thread>

#include "base/File.h"
#include "base/Value.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Register.h"
#include "framework/core/GameEntryBase.h"
#include "framework/online/CommandService.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/ui/Register.h"
#include "framework/util/QXTimeUtils.h"
#include "game/platform/Register.h"
#include "services/core/AppPaths.h"

namespace sol::game::test {

// Member order matters here: scene is bound to ownScene or to the driver's scene, and entry is
// then created in it. ownScene stays null when a driver is given.
PlatformFixture::PlatformFixture(sol::test::Driver* driver)
    : dataFolder(std::filesystem::temp_directory_path() / ("game_platform_" + std::to_string(::getpid()))),
      driver(driver),
      ownScene(driver ? nullptr : std::make_unique<Scene>()),
      scene(driver ? driver->GetScene() : *ownScene),
      entry(scene.Create("Game Entry")),
      layouts(std::string(SOLITAIRE_CONTENT_SOURCE) + "/layouts") {
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterFrameworkUiComponents();
    RegisterPlatformComponents();
    std::filesystem::create_directories(dataFolder);
    AppPaths::SetDataFolder(dataFolder.string());
    AppPaths::SetContentFolder(SOLITAIRE_BUILT_CONTENT);
    // Makes the game's clock run on now, which Frames advances, so long waits pass without real
    // time going by.
    QXTimeUtils::SetRealtimeSource([this] { return now; });
    settings = std::make_unique<SettingComponent>(
        std::make_unique<DefaultSettingHelper>((dataFolder / "AppSettings.dat").string()));
    resources = std::make_unique<ResourceComponent>(events);
    webRequest = std::make_unique<WebRequestComponent>(events, client);
    sound.AddSoundGroup("Music", 0.7f);
    sound.AddSoundGroup("Sound", 0.5f);
    GameEntryBase::Setting = settings.get();
    GameEntryBase::Event = &events;
    GameEntryBase::Resource = resources.get();
    GameEntryBase::WebRequest = webRequest.get();
    GameEntryBase::Base = &base;
    GameEntryBase::Sound = &sound;
    GameEntryBase::Debugger = &debugger;
    config = &entry.Add<QXConfigComponent>();
    SetCustomText("CustomQXResources", "QXResources");
    // With the addresses empty a test reaches no real server; one that wants traffic sets the
    // address itself before Start.
    config->netConfigs.Set("OnlineUrl", "");
    config->netConfigs.Set("TestUrl", "");
    config->netConfigs.Set("CommonUrl", "");
    config->netConfigs.Set("CommoTestUrl", "");
}

PlatformFixture::~PlatformFixture() {
    // Destroying the component can still set off callbacks, so a last frame runs before the
    // globals are reset.
    if (platform) platform->Destroy();
    Frames();
    GameEntryBase::Init();
    // With an error code the removal reports failure instead of throwing, which would end the
    // program inside a destructor.
    std::error_code error;
    std::filesystem::remove_all(dataFolder, error);
}

void PlatformFixture::ShippedConfiguration() {
    Value shipped = Value::Parse(File::Read(std::string(SOLITAIRE_CONTENT_SOURCE) + "/startscene/StartScene.json"));
    config->ChannelName = shipped.At("ChannelName").AsText();
    config->VersionName = shipped.At("VersionName").AsText();
    config->IsDebugTestUrl = shipped.At("IsDebugTestUrl").AsBool();
    for (const auto& [key, value] : shipped.At("netConfigs").AsMap())
        config->netConfigs.Set(key, value.AsText());
    // Flags stay flags and texts are taken as they are; other values are stored as their JSON
    // text, so a list ends up as a string.
    for (const auto& [key, value] : shipped.At("Custom").AsMap()) {
        if (value.IsBool()) {
            config->mCustomDic.Set(key, QXGroup(QXGroup::DataType::Bool, key, value.AsBool()));
        } else {
            config->mCustomDic.Set(
                key, QXGroup(QXGroup::DataType::String, key, value.IsText() ? value.AsText() : value.Dump()));
        }
    }
    for (const auto& [key, value] : shipped.At("AdConfig").AsMap())
        config->mAdConfigDic.Set(key, QXGroup(QXGroup::DataType::Bool, key, value.AsBool()));
}

void PlatformFixture::SetCustomText(const std::string& key, const std::string& value) {
    config->mCustomDic.Set(key, QXGroup(QXGroup::DataType::String, key, value));
}

void PlatformFixture::SetAdFlag(const std::string& key, bool on) {
    config->mAdConfigDic.Set(key, QXGroup(QXGroup::DataType::Bool, key, on));
}

Object& PlatformFixture::FormRoot(Vec2 reference) {
    // The first call fixes the reference size; later calls return the same root and ignore their
    // argument.
    if (mFormRoot) return *mFormRoot;
    Object& builtin = scene.Create("Builtin");
    Object& ui = scene.Create("UI", &builtin);
    ui.Add<Canvas>();
    auto& scaler = ui.Add<CanvasScaler>();
    scaler.SetReferenceResolution(reference);
    // Without a driver no window supplies a screen size, so the reference size stands in for it.
    if (!driver) scaler.SetScreenSize(reference);
    Object& forms = scene.Create("UI Form Instances", &ui);
    forms.Add<LayoutRect>().Stretch();
    mFormRoot = &forms;
    return forms;
}

GamePlatform& PlatformFixture::Start(bool withLayouts) {
    platform = &entry.Add<GamePlatform>();
    if (withLayouts) platform->SetLayouts(layouts);
    PlatformServices services;
    services.Confirm = [this](const std::string& message, std::function<void(bool)> answer, const std::string&,
                              const std::string&) {
        asked.push_back(message);
        answer(true);
    };
    services.Quit = [this] { ++quits; };
    // Comes before InitSdk, so that a question or quit during start-up already reaches the
    // recording services.
    platform->Platform().SetServices(std::move(services));
    platform->Platform().InitSdk(0);
    return *platform;
}

void PlatformFixture::CloseLoading() { CommandHandler::Instance().TestProperties(platform->Platform().GetChannel()); }

void PlatformFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Replies are polled before the events are pumped and the scene steps, so what a reply
        // sets off can be handled in the same frame.
        client.Poll();
        events.Update();
        now += Tick;
        if (driver) {
            driver->Step();
        } else {
            scene.Step(Tick);
        }
    }
}

void PlatformFixture::SettleWeb() {
    // The deadline uses real time because the replies come over a real socket. Game time moves on
    // as well, by one Tick per pass: with pauses of 2 ms, five seconds allow at most about 2500
    // passes.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (client.Pending() > 0 && std::chrono::steady_clock::now() < until);
    // Lets the events and scene work started by the last reply finish before the test looks.
    Frames(2);
}

}  // namespace sol::game::test
