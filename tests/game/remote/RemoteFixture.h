#pragma once
/// A platform component over a recording bridge, a settings store in a temporary folder and a
/// stepped game clock, installed for the remote, analytics and shop managers.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Value.h"
#include "engine/scene/Timers.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/platform/PlatformComponentBase.h"
#include "services/event/EventComponent.h"
#include "services/setting/SettingComponent.h"

namespace sol::game::test {

/// Records every advertisement, analytics and payment request that reaches the platform side.
class RecordingBridge;

class RemoteFixture {
public:
    /// `remoteConfig` is the start configuration's "RemoteConfig" text; empty for none.
    explicit RemoteFixture(const std::string& remoteConfig = {});
    ~RemoteFixture();

    /// The remote store entries as the platform side sends them.
    static std::string ConfigText(const std::vector<std::pair<std::string, std::string>>& entries);
    /// The platform side reports a rewarded or interstitial result for a placement.
    void AdResult(AdsType kind, const std::string& placeId, CallBackStatus status);
    /// Game time passes.
    void Step(float seconds);
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    SettingComponent& Settings() { return *mSettings; }

    Timers timers;
    std::vector<std::string> calls;
    std::vector<std::string> forms;
    std::int64_t nowMillis = 1'700'000'000'000;
    DateTime localNow = DateTime(2026, 3, 5, 10, 0, 0);
    int magicWands = 0;
    int refreshWands = 0;
    int gold = 130;
    std::unique_ptr<PlatformComponentBase> component;
    std::unique_ptr<AnalyticsBase> analytics;

private:
    std::filesystem::path mDir;
    std::unique_ptr<SettingComponent> mSettings;
    EventComponent mEvents;
    QXConfigComponent mConfig;
    float mGameTime = 0;
};

}  // namespace sol::game::test
