#pragma once
// The platform side of the game on a scene with the framework's registry filled as the game's
// entry fills it: configuration, events, resources, web requests, settings, base, sound and
// debugger, a data folder of its own, and the content the build made.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebClient.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Scene.h"
#include "framework/core/QXConfigComponent.h"
#include "game/platform/GamePlatform.h"
#include "services/core/FrameworkComponents.h"
#include "services/event/EventComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/setting/SettingComponent.h"
#include "services/sound/SoundComponent.h"
#include "services/webrequest/WebRequestComponent.h"
#include "support/Driver.h"

namespace sol::game::test {

class PlatformFixture : public ::testing::Test {
protected:
    /// Ticks of 1/60 s; game time and the game clock advance together.
    static constexpr float Tick = 1.0f / 60;

    /// On a scene of its own, or on the scene of a driver's frame loop, which then runs the frames.
    explicit PlatformFixture(sol::test::Driver* driver = nullptr);
    ~PlatformFixture() override;

    /// The start configuration as the shipped start scene has it.
    void ShippedConfiguration();
    /// A custom or advertisement flag of the start configuration.
    void SetCustomText(const std::string& key, const std::string& value);
    void SetAdFlag(const std::string& key, bool on);
    /// The forms' root where the overlays expect it, stretched over a canvas of the reference.
    Object& FormRoot(Vec2 reference = {1080, 1920});

    /// Adds the component to the entry's object (it wakes there) and starts the platform SDK
    /// as the launch does.
    GamePlatform& Start(bool withLayouts = false);
    /// The start-up request, as the loading layer sends it when it closes.
    void CloseLoading();
    void Frames(int count = 1);
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / Tick))); }
    /// Runs frames, answering the web client, until it has nothing pending (at most 5 s).
    void SettleWeb();

    std::filesystem::path dataFolder;
    sol::test::Driver* driver;
    std::unique_ptr<Scene> ownScene;
    Scene& scene;
    Object& entry;
    QXConfigComponent* config = nullptr;
    GamePlatform* platform = nullptr;
    LayoutLibrary layouts;
    WebClient client;
    EventComponent events;
    BaseComponent base;
    SoundComponent sound;
    DebuggerComponent debugger;
    std::unique_ptr<ResourceComponent> resources;
    std::unique_ptr<WebRequestComponent> webRequest;
    std::unique_ptr<SettingComponent> settings;
    std::vector<std::string> asked;
    int quits = 0;
    float now = 0;

private:
    Object* mFormRoot = nullptr;
};

}  // namespace sol::game::test
