#include "game/platform/GamePlatform.h"

#include "base/DateTime.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/online/CheckNetService.h"
#include "framework/online/CommandService.h"
#include "framework/online/NetService.h"
#include "framework/online/UpdateResourceService.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/platform/DesktopDeviceId.h"
#include "framework/platform/GPServices.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/platform/SceneAdOverlays.h"
#include "framework/ui/UIUtils.h"
#include "framework/util/AssetUtility.h"
#include "framework/util/QXTimeUtils.h"
#include "game/data/CFShopInfo.h"
#include "game/entry/GameEntry.h"
#include "game/forms/BackKey.h"
#include "game/forms/MsgForm.h"
#include "services/core/AppPaths.h"
#include "services/core/FrameworkComponents.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/sound/SoundComponent.h"
#include "services/ui/UIComponent.h"
#include "services/webrequest/WebRequestComponent.h"

namespace sol::game {
namespace {

// The shop's table, read for the pay ids of the products a desktop build reports.
constexpr const char* ShopTableName = "ShopInfo";
// The price of a product of the desktop's stand-in store, which grants every purchase at once
// for nothing; empty until the dictionary is read.
constexpr const char* DesktopPriceKey = "Shop.Free";

std::string DesktopPriceText() {
    auto* localization = GameEntryBase::Localization;
    return localization && localization->HasRawString(DesktopPriceKey) ? localization->GetString(DesktopPriceKey)
                                                                       : std::string();
}

template <class T>
T& Made(const std::unique_ptr<T>& service, const char* what) {
    if (!service) throw StateError(std::string(what) + " needs the framework's components, which were not registered");
    return *service;
}

/// The pay ids of the shop's rows: from the loaded table, else from the shipped one, since the
/// platform SDK starts before the tables are loaded.
std::vector<int> ShopPayIds() {
    std::vector<int> ids;
    auto collect = [&ids](const DataTable<CFShopInfo>& table) {
        for (const auto* row : table.GetAllDataRows())
            ids.push_back(row->PayId());
    };
    if (auto* loaded = GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<CFShopInfo>() : nullptr) {
        collect(*loaded);
        return ids;
    }
    const std::string path =
        AppPaths::ContentFolder() + "/" + AssetUtility::GetDataTableAsset(ShopTableName, QXLoadType::Text);
    if (auto text = File::TryRead(path)) {
        DataTable<CFShopInfo> shipped(ShopTableName);
        shipped.ParseText(*text, nullptr);
        collect(shipped);
    } else {
        Log::Warning("the shop table " + path + " is missing: the desktop reports the remove-ads product only");
    }
    return ids;
}

}  // namespace

GamePlatform::GamePlatform() = default;
GamePlatform::~GamePlatform() = default;

PlatformEnvironment GamePlatform::Environment() {
    PlatformEnvironment environment;
    environment.LocalTicks = [] { return DateTime::Now().Ticks(); };
    environment.DebuggerActive = [] { return GameEntryBase::Debugger && GameEntryBase::Debugger->ActiveWindow(); };
    environment.ActivateDebugger = [] {
        if (GameEntryBase::Debugger) GameEntryBase::Debugger->SetActiveWindow(true);
    };
    environment.PauseGame = [](bool paused) {
        if (!GameEntryBase::Base) return;
        if (paused) {
            GameEntryBase::Base->PauseGame();
        } else {
            GameEntryBase::Base->ResumeGame();
        }
    };
    environment.GetVolume = [](std::string_view group) {
        auto* sound = GameEntryBase::Sound;
        return sound && sound->HasSoundGroup(group) ? sound->Volume(group) : 0.0f;
    };
    environment.SetVolume = [](std::string_view group, float volume) {
        auto* sound = GameEntryBase::Sound;
        if (sound && sound->HasSoundGroup(group)) sound->SetVolume(group, volume);
    };
    // A desktop with internet reachability stands on a local network; the reachability check,
    // once its addresses are set, tells whether the internet really answers.
    environment.DeviceNetwork = [] {
        return GameEntry::InternetReachable() ? EnumNetWorkState::Wifi : EnumNetWorkState::No;
    };
    environment.CustomBool = [](std::string_view key) {
        return GameEntryBase::QXConfig && GameEntryBase::QXConfig->CustomBool(key);
    };
    environment.DeviceModel = "desktop";
    return environment;
}

void GamePlatform::Awake() {
    if (sCurrent && sCurrent != this) throw StateError("a second platform component was made");
    sCurrent = this;
    auto* config = GameEntryBase::QXConfig;
    // With no framework the entry could not start (it says why), and the data folder that
    // would keep the device id is not known: there is nothing to bridge.
    if (!config || !GameEntryBase::Setting) {
        Log::Warning("the platform side starts without a start configuration: it stays off");
        return;
    }
    // The device id names this installation only: random, made once, kept in the data folder.
    if (config->DeviceUniqueIdentifier().empty()) {
        config->SetReportedDeviceId(DesktopDeviceId::LoadOrCreate(AppPaths::DataFolder()));
    }

    Timers& timers = GetScene().GetTimers();
    // The overlays find their place when the platform SDK starts them, once the forms exist.
    mOverlays = std::make_unique<SceneAdOverlays>([this] {
        SceneAdOverlays::Place place;
        auto* ui = GameEntryBase::UI;
        place.Layouts = mLayouts ? mLayouts : (ui ? &ui->Layouts() : nullptr);
        place.FormRoot = ui ? &ui->Root() : GetScene().Root().Find(FormRootPath);
        return place;
    });
    auto makeBridge = [this](PlatformComponentBase& component) -> std::unique_ptr<PlatformInterface> {
        const auto& configuration = *GameEntryBase::QXConfig;
        auto bridgeConfig =
            DesktopBridgeConfig::From(configuration, configuration.DeviceUniqueIdentifier(), ShopPayIds());
        bridgeConfig.DebuggerActive = [] { return GameEntryBase::Debugger && GameEntryBase::Debugger->ActiveWindow(); };
        bridgeConfig.PriceText = DesktopPriceText;
        if (sBridgeMaker) return sBridgeMaker(component, std::move(bridgeConfig), mOverlays.get());
        return std::make_unique<PlatformInterface>(component, std::move(bridgeConfig), mOverlays.get());
    };
    // The back key asks with the game's confirm dialog and leaves through the frame loop; the
    // entry may hand other services over.
    PlatformServices services;
    services.Confirm = [](const std::string& message, std::function<void(bool)> answer, const std::string& ok,
                          const std::string& title) {
        if (GameEntryBase::UI) MsgForm::Open(*GameEntryBase::UI, message, std::move(answer), ok, title);
    };
    services.Quit = [this] { GetScene().Quit(); };
    mPlatform = std::make_unique<PlatformComponent>(timers, Environment(), makeBridge, std::move(services));
    WakeUpdates();

    if (GameEntryBase::WebRequest) {
        mNet = std::make_unique<NetService>(GameEntryBase::WebRequest->Client(), NetConfig::From(*config),
                                            [this](std::string reply) {
                                                if (mCommands) mCommands->AddExecuteCommand(std::move(reply));
                                            });
        mCommands = std::make_unique<CommandService>(*mNet, timers, [] { return QXTimeUtils::CurrentTimeMillis(); });
        // The game's decoder installs itself when the loading layer closes and sends the
        // start-up request; network probes answered before then go undecoded.
        mNetCheck = std::make_unique<CheckNetService>(*mCommands, CheckNetService::ConfiguredUrls(*config));
        mPlatform->NetCheck = mNetCheck.get();
        // Pictures from web addresses go out as the protocol's plain requests.
        UIUtils::SetCustomRequestSender([this](std::shared_ptr<CustomWebRequest> request) {
            if (mNet) mNet->CustomRequest(std::move(request));
        });
    }
    if (GameEntryBase::Event && GameEntryBase::Resource) {
        mUpdates = std::make_unique<UpdateResourceService>(*GameEntryBase::Event, *GameEntryBase::Resource);
    }
    if (GameEntryBase::Event)
        GameEntryBase::Event->Subscribe(LoadDictionarySuccessEventArgs::EventId(),
                                        EventHandler::Of(this, &GamePlatform::OnDictionaryLoaded));
    mAnalytics = AnalyticsBase::Create(*mPlatform);
    mLeaderboards = std::make_unique<GPLeaderboardService>(*mPlatform);
    mSavedGames = std::make_unique<GPSaveGameService>(*mPlatform);

    GameEntryBase::Platform = mPlatform.get();
    GameEntry::Platform = mPlatform.get();
    if (!GameEntry::Analytics) GameEntry::Analytics = mAnalytics.get();
    mBackKey = PointerInput::Of(GetScene()).OnBackKey().Add(*this, [this] {
        // As a phone's back key: the topmost dialog goes back first, and only over the
        // screens themselves does the key ask whether to leave. A video advertisement on the
        // screen keeps the key, as a phone's does.
        if (mPlatform && mPlatform->Platform().ShowsVideo()) return;
        if (GameEntryBase::UI && BackKey::CloseTopDialog(*GameEntryBase::UI)) return;
        if (mPlatform) mPlatform->Platform().OnEscapeKey();
    });
    mStarted = true;
}

PlatformComponent& GamePlatform::Platform() { return Made(mPlatform, "the platform component"); }
AnalyticsBase& GamePlatform::Analytics() { return Made(mAnalytics, "the analytics"); }
GPLeaderboardService& GamePlatform::Leaderboards() { return Made(mLeaderboards, "the leaderboards"); }
GPSaveGameService& GamePlatform::SavedGames() { return Made(mSavedGames, "the saved games"); }
NetService& GamePlatform::Net() { return Made(mNet, "the server protocol"); }
CommandService& GamePlatform::Commands() { return Made(mCommands, "the server protocol"); }
CheckNetService& GamePlatform::NetCheck() { return Made(mNetCheck, "the network check"); }
UpdateResourceService& GamePlatform::Updates() { return Made(mUpdates, "the resource updates"); }

void GamePlatform::Update() {
    if (!mPlatform) return;
    mPlatform->Update();
    // A bridge that delivers its messages directly leaves nothing to pump, tick after tick.
    if (!mPlatform->NeedsUpdates()) RestUpdates();
}

void GamePlatform::OnPause(bool paused) {
    // On a phone the platform side sends these itself; here the window's state stands in.
    if (mPlatform) mPlatform->Platform().OnWindowMinimised(paused);
}

void GamePlatform::OnDictionaryLoaded(const void*, GameEventArgs&) {
    if (mPlatform) mPlatform->Platform().ReportProducts();
}

void GamePlatform::OnDestroy() { Release(); }

void GamePlatform::Release() {
    if (GameEntryBase::Event && mPlatform)
        GameEntryBase::Event->Unsubscribe(LoadDictionarySuccessEventArgs::EventId(),
                                          EventHandler::Of(this, &GamePlatform::OnDictionaryLoaded));
    if (mBackKey) PointerInput::Of(GetScene()).OnBackKey().Remove(mBackKey);
    mBackKey = {};
    if (GameEntryBase::Platform == mPlatform.get()) GameEntryBase::Platform = nullptr;
    if (GameEntry::Platform == mPlatform.get()) GameEntry::Platform = nullptr;
    if (GameEntry::Analytics == mAnalytics.get()) GameEntry::Analytics = nullptr;
    if (sCurrent == this) sCurrent = nullptr;
    if (mNet) UIUtils::SetCustomRequestSender({});
    // The services go before the component does, while the scene they use still stands.
    mSavedGames.reset();
    mLeaderboards.reset();
    mAnalytics.reset();
    mPlatform.reset();
    mUpdates.reset();
    mNetCheck.reset();
    mCommands.reset();
    mNet.reset();
    mOverlays.reset();
}

}  // namespace sol::game
