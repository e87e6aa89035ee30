/*
 * Builds the platform component and the remote, analytics and shop managers around a bridge that
 * writes requests to a list instead of carrying them out. Requests travel from a manager through
 * the component to the bridge and end in calls, while opened forms are noted in forms.
 * Advertisement results go the other way, as JSON messages into the component. Step moves only the
 * timers; nowMillis and localNow must be changed separately.
 */
#include "RemoteFixture.h"

#include <unistd.h>

#include "framework/core/GameEntryBase.h"
#include "framework/platform/PlatformInterface.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shop/ShopPayManager.h"

namespace sol::game::test {

// Turns each overridden request into one line of text, so that tests can compare whole sequences,
// order included.
class RecordingBridge : public PlatformInterface {
public:
    RecordingBridge(BridgeHost& host, std::vector<std::string>& calls)
        : PlatformInterface(host, DesktopBridgeConfig{}), mCalls(calls) {}
    void ShowConfigAd(const AdParam& param) override {
        mCalls.push_back("ShowConfigAd " + std::to_string(param.mType) + " " + param.mCpPlaceId);
    }
    void CloseAd(AdsType kind) override { mCalls.push_back("CloseAd " + std::to_string(static_cast<int>(kind))); }
    void OnTrack(std::string_view name, std::string_view json) override {
        mCalls.push_back("track " + std::string(name) + " " + std::string(json));
    }
    void OnUserProperty(std::string_view kind, std::string_view json) override {
        mCalls.push_back("property " + std::string(kind) + " " + std::string(json));
    }

private:
    // Refers to the fixture's own list, which is declared before the component and therefore
    // destroyed after it.
    std::vector<std::string>& mCalls;
};

RemoteFixture::RemoteFixture(const std::string& remoteConfig) {
    mDir = std::filesystem::temp_directory_path() / ("remote_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(mDir);
    mSettings =
        std::make_unique<SettingComponent>(std::make_unique<DefaultSettingHelper>((mDir / "AppSettings.dat").string()));
    GameEntryBase::Setting = mSettings.get();
    GameEntryBase::Event = &mEvents;
    // With empty text the key is not set at all, so the managers meet a missing entry rather than
    // an empty one.
    if (!remoteConfig.empty())
        mConfig.mCustomDic.Set("RemoteConfig", QXGroup(QXGroup::DataType::String, "RemoteConfig", remoteConfig));
    GameEntryBase::QXConfig = &mConfig;

    PlatformEnvironment environment;
    // The clocks are read through this on each call, so a test can move time by assigning the
    // public fields.
    environment.NowMillis = [this] { return nowMillis; };
    environment.LocalTicks = [this] { return localNow.Ticks(); };
    component = std::make_unique<PlatformComponentBase>(
        timers, environment, [this](auto& host) { return std::make_unique<RecordingBridge>(host, calls); });
    analytics = AnalyticsBase::Create(*component);

    auto openForm = [this](int formId, const Value& userData) {
        forms.push_back(std::to_string(formId) + " " + userData.Dump());
    };
    // The managers receive raw pointers to the component, the timers and the analytics object, so
    // those must exist before the installs.
    RemoteManager::Install({component.get(), &timers, openForm, [this] { return nowMillis; }});
    // Gold is read at call time and can be changed by a test, whereas the level number is fixed at
    // 42.
    AnalysisEventManager::Install(
        {analytics.get(), [this] { return gold; }, [] { return 42; }, [this] { return localNow; }});
    ShopPayManager::Install({[this](int n) { magicWands += n; }, [this](int n) { refreshWands += n; }, openForm,
                             [this] { return localNow; }, [this] { return nowMillis; }});
}

RemoteFixture::~RemoteFixture() {
    GameEntryBase::Setting = nullptr;
    GameEntryBase::Event = nullptr;
    GameEntryBase::QXConfig = nullptr;
    // With an error code, a failed removal is reported there instead of throwing a filesystem
    // error out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mDir, ignored);
}

// Wraps the pairs as a typed list. The pair banner_show_game and 2 becomes one entry with mKey
// banner_show_game and mValue "2"; the value stays text even when it holds JSON itself.
std::string RemoteFixture::ConfigText(const std::vector<std::pair<std::string, std::string>>& entries) {
    Value list = Value::MakeList();
    for (const auto& [key, text] : entries) {
        Value entry = Value::MakeMap();
        entry["mKey"] = key;
        entry["mValue"] = text;
        list.Push(entry);
    }
    Value whole = Value::MakeMap();
    whole["mType"] = 0;
    whole["mValue"] = list;
    return whole.Dump();
}

void RemoteFixture::AdResult(AdsType kind, const std::string& placeId, CallBackStatus status) {
    // Written by hand: the platform side's message, member by member.
    Value record = Value::MakeMap();
    record["mType"] = static_cast<int>(kind);
    record["mStatus"] = static_cast<int>(status);
    record["mPlaceId"] = placeId;
    component->DeliverMessage("OnVideoAdReward", record.Dump());
}

// Tick gets the total time, not the step: steps of 0.9 and 0.2 seconds tick at 0.9 and then about
// 1.1.
void RemoteFixture::Step(float seconds) {
    mGameTime += seconds;
    timers.Tick(mGameTime, mGameTime);
}

}  // namespace sol::game::test
