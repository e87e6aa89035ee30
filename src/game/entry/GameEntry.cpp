#include "game/entry/GameEntry.h"

#include <deque>
#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "engine/media/Sound.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontShaper.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXDebug.h"
#include "framework/data/DataTableExtension.h"
#include "framework/data/QXModelBase.h"
#include "framework/entity/Entity.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/ui/UIScreen.h"
#include "framework/ui/UIUtils.h"
#include "framework/util/AssetUtility.h"
#include "framework/util/QXTimeUtils.h"
#include "game/data/DataTables.h"
#include "game/entry/BuiltinDataComponent.h"
#include "game/entry/EntryMatchServices.h"
#include "game/entry/GameServices.h"
#include "game/entry/procedures/ProcedureChangeScene.h"
#include "game/entry/procedures/ProcedureCheckVersion.h"
#include "game/entry/procedures/ProcedureLaunch.h"
#include "game/entry/procedures/ProcedureMain.h"
#include "game/entry/procedures/ProcedurePreload.h"
#include "game/entry/procedures/ProcedureSplash.h"
#include "game/entry/procedures/ProcedureUpdateResource.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/platform/GamePlatform.h"
#include "game/platform/PlatformComponent.h"
#include "services/datatable/DataTableComponent.h"
#include "services/scene/SceneComponent.h"
#include "services/ui/UIComponent.h"
#include "services/webrequest/WebRequestComponent.h"

namespace sol::game {
namespace {

constexpr const char* kOffLineDataKey = "OffLineData";

ResourceMode ModeOf(const std::string& name) {
    if (name == "Package") return ResourceMode::Package;
    if (name == "Editor") return ResourceMode::Editor;
    return ResourceMode::Updatable;
}

struct TemplateLoad {
    std::string asset;
    std::function<void(const std::string&)> success;
    std::function<void(const std::string&)> failure;
};

std::deque<TemplateLoad>& TemplateLoads() {
    static std::deque<TemplateLoad> loads;
    return loads;
}

}  // namespace

struct GameEntry::Owned {
    std::unique_ptr<ApplicationFramework> framework;
    std::unique_ptr<UIComponent> ui;
    std::unique_ptr<SceneComponent> scenes;
    std::unique_ptr<EntityComponent> entities;
    std::unique_ptr<EntryMatchServices> services;
    /// The procedures by the names the start scene lists them under.
    std::map<std::string, std::function<void(ProcedureComponent&)>> starters;
    /// The canvas the forms are drawn on, looked for once for the form root it holds.
    const Object* scalerOf = nullptr;
    Handle<sol::CanvasScaler> formScaler;
};

void GameEntry::SetHost(GameHost host) { sHost = std::move(host); }

bool GameEntry::InternetReachable() { return !sHost.InternetReachable || sHost.InternetReachable(); }

void GameEntry::LoadTemplate(const std::string& assetName, std::function<void(const std::string&)> success,
                             std::function<void(const std::string&)> failure) {
    TemplateLoads().push_back({assetName, std::move(success), std::move(failure)});
}

std::optional<int> GameEntry::OpenUIForm(int formId, const Value& userData) {
    if (!UI) return std::nullopt;
    return UIExtension::OpenUIForm(*UI, formId, userData);
}

GameEntry::GameEntry() = default;
GameEntry::~GameEntry() = default;

void GameEntry::Awake() {
    mOwned = std::make_unique<Owned>();
    try {
        MakeFramework();
    } catch (const Error& e) {
        // The program reports it and ends; nothing else of the game can run without it.
        sStartError = e.what();
        mOwned.reset();
        return;
    }
    GatherGameComponents();
    // The common atlases are read on worker threads while the start scene is built and the
    // first procedures run; the preload then only uploads them. Their paths need the
    // configured resource folder, so this waits for the configuration.
    ProcedurePreload::PrefetchAtlases();
    AddProcedures();
}

void GameEntry::MakeFramework() {
    auto& owned = *mOwned;
    owned.framework = std::make_unique<ApplicationFramework>(sHost.DataFolder, sHost.ContentFolder);
    // The framework registers its own sixteen; the scene-bound ones need the scene's root.
    Object* formRoot = Owner().Find(kFormRootPath);
    if (!formRoot) formRoot = &Owner().CreateChild("UI Form Instances");
    Object& entityRoot = Owner().CreateChild("Entities");
    Object& sceneRoot = Owner().CreateChild("Scenes");
    // The entry's own child, reached through CardPool and never by path, so that the start
    // scene need not lay it out; it stays off, so the views waiting in it take no ticks.
    Object& pool = Owner().CreateChild(std::string(kCardPoolPath));
    pool.SetActive(false);
    FormRoot = formRoot;
    EntityRoot = &entityRoot;
    CardPool = &pool;
    auto& events = owned.framework->Event();
    if (sHost.Layouts) {
        owned.ui = std::make_unique<UIComponent>(*formRoot, *sHost.Layouts, events);
        owned.scenes = std::make_unique<SceneComponent>(sceneRoot, *sHost.Layouts, events);
    }
    owned.entities = std::make_unique<EntityComponent>(entityRoot);
    GameEntryBase::Entity = owned.entities.get();
    GameEntryBase::Scene = owned.scenes.get();
    GameEntryBase::UI = owned.ui.get();
    GameEntryBase::Atlases = sHost.Atlases;

    const StartScene& scene = sHost.Scene;
    for (auto& [name, depth] : scene.UIGroups)
        if (owned.ui) owned.ui->AddUIGroup(name, depth);
    for (auto& name : scene.SoundGroups)
        owned.framework->Sound().AddSoundGroup(name);
    auto& resource = owned.framework->Resource();
    resource.SetResourceMode(ModeOf(scene.ResourceMode));
    resource.SetUpdateRetryCount(scene.UpdateRetryCount);
    owned.framework->Base().SetEditorResourceMode(scene.ResourceMode == "Editor");
    // The device's language counts as the framework language the dictionary parser maps it to,
    // and is the first language until the launch chooses one (Unspecified reads as English).
    const Language systemLanguage = LocalizationJsonHelper::SystemLanguage(sHost.DeviceLanguage);
    owned.framework->Localization().SetSystemLanguage(systemLanguage);
    owned.framework->Localization().SetLanguage(systemLanguage == Language::Unspecified ? Language::English
                                                                                        : systemLanguage);
    // Lines break by the rules of the language being read.
    owned.framework->Localization().SetLanguageListener([scene = &GetScene()](Language language) {
        if (auto* shaper = dynamic_cast<FontShaper*>(UiSystem::Of(*scene).Glyphs()))
            shaper->SetLanguage(LanguageTag(language));
    });
    // Pictures, materials and atlases, as the UI layer's image operations load them.
    UIUtils::RegisterLoaders(resource);
    // Sound clips for the sources that screens own; the sound groups read their own files.
    resource.RegisterLoader<sol::Sound>(
        [](const std::string& path, const std::string&) { return sol::Sound::Load(path); });
    resource.SetLoadsWaitForWorkers(sHost.LoadsWaitForWorkers);
    if (owned.ui)
        owned.ui->SetLoadFinisher([&resource] { resource.FinishDueLoads(); },
                                  sHost.LoadsWaitForWorkers ? 0 : UIComponent::kPictureWaitTicks);
    // An atlas a screen names before the preload has it is read from the resources at once.
    if (!GameEntryBase::ReplaceAtlasHandler)
        GameEntryBase::ReplaceAtlasHandler = [](const std::string& name, AtlasLibrary::Receiver receive) {
            if (!GameEntryBase::Resource) return;
            std::string path = GameEntryBase::Resource->ResolvePath(AssetUtility::GetAtlasAsset(name, "Modules"));
            if (File::Exists(path)) receive(SpriteAtlas::Load(path));
        };
    // The start scene's pictures were asked for while it was being built, before the game's
    // resources existed: forget those requests, so that they are asked again through them.
    if (sHost.Atlases) sHost.Atlases->Forget();
}

void GameEntry::GatherGameComponents() {
    auto& owned = *mOwned;
    const StartScene& scene = sHost.Scene;
    QXConfig = Owner().FindInChildren<QXConfigComponent>(true);
    if (!QXConfig) QXConfig = &Owner().Add<QXConfigComponent>();
    scene.Apply(*QXConfig);
    GameEntryBase::QXConfig = QXConfig;

    BuiltinData = Owner().FindInChildren<BuiltinDataComponent>(true);
    if (!BuiltinData) BuiltinData = &Owner().Add<BuiltinDataComponent>();
    BuiltinData->m_BuildInfoTextAsset = scene.BuildInfoText;
    auto builtin = [&](const std::string& asset) {
        return asset.empty() ? std::string() : File::TryRead(sHost.ContentFolder + "/" + asset).value_or("");
    };
    BuiltinData->m_DefaultDictionaryTextAsset = builtin(scene.DefaultDictionaryAsset);
    BuiltinData->mAndroidBuildInfoTextAsset = builtin(scene.VersionInfoAsset);
    BuiltinDataGame = Owner().FindInChildren<BuiltinDataComponentGame>(true);
    if (!BuiltinDataGame) BuiltinDataGame = &Owner().Add<BuiltinDataComponentGame>();
    // The cameras and the scaler of the canvas the forms are shown on. The game draws all it
    // shows on that one canvas, so the UI camera, which shows it, is the main camera too.
    sol::CanvasScaler* scaler = FormRoot ? FormRoot->FindInParents<sol::CanvasScaler>() : nullptr;
    GameEntryBase::CanvasScaler = Handle<sol::CanvasScaler>(scaler);
    Object* cameraObject = Owner().Find(kUICameraPath);
    Camera* camera = cameraObject ? cameraObject->Get<Camera>() : nullptr;
    if (camera) camera->FollowCanvas(scaler);
    GameEntryBase::UICamera = Handle<Camera>(camera);
    GameEntryBase::MainCamera = Handle<Camera>(camera);
    Hotfix = Owner().FindInChildren<HotfixComponent>(true);
    if (!Hotfix) Hotfix = &Owner().Add<HotfixComponent>();
    GameEntryBase::Hotfix = Hotfix;

    RegisterDataRows(owned.framework->DataTable(),
                     QXConfig->CustomStr("CustomNameSpace") + "." + QXConfig->CustomStr("CustomFilePrefix"),
                     QXConfig->CustomStr("CustomAssembly"));
    QXLogHelper::LogMessageReceived();
    GameEntryBase::DataNode->SetData("play.needOffLine", Value(true));
    // The frame loop ticks the logic 60 times a second on any display; the rate asked for is
    // recorded all the same, for whatever reads it.
    owned.framework->Base().SetFrameRate(kFrameRate);
    // One pointer drives the game: the engine's input has only the one.

    owned.services = std::make_unique<EntryMatchServices>();
    Services = owned.services.get();
    GameSolitaireService::Instance().Services = Services;
    GameSolitaireService::Instance().GameTimers = &GetScene().GetTimers();
    // The feedback mail goes out through the frame loop's web client; without it the mail
    // form would thank the player for a mail that is never sent.
    GameSolitaireService::Instance().MailClient =
        GameEntryBase::WebRequest ? &GameEntryBase::WebRequest->Client() : nullptr;
}

void GameEntry::AddProcedures() {
    auto& procedures = mOwned->framework->Procedure();
    auto& starters = mOwned->starters;
    auto add = [&]<class T>(const char* name, T*) {
        starters[name] = [](ProcedureComponent& owner) { owner.StartProcedure<T>(); };
        bool listed = sHost.Scene.Available.empty();
        for (auto& available : sHost.Scene.Available)
            listed = listed || available == name;
        if (listed) procedures.Add<T>();
    };
    add("ProcedureLaunch", static_cast<ProcedureLaunch*>(nullptr));
    add("ProcedureSplash", static_cast<ProcedureSplash*>(nullptr));
    add("ProcedureCheckVersion", static_cast<ProcedureCheckVersion*>(nullptr));
    add("ProcedureUpdateResource", static_cast<ProcedureUpdateResource*>(nullptr));
    add("ProcedurePreload", static_cast<ProcedurePreload*>(nullptr));
    add("ProcedureMain", static_cast<ProcedureMain*>(nullptr));
    add("ProcedureChangeScene", static_cast<ProcedureChangeScene*>(nullptr));
}

void GameEntry::GatherPlatform() {
    // The platform side wakes after the entry, from the registry the entry filled. One whose
    // wake failed (the error is in the log) is left out: the game starts without advertisements,
    // purchases and online services rather than not at all.
    GamePlatform* platform = GamePlatform::Current();
    if (platform && !platform->Started()) {
        Log::Warning("the platform side did not start: the game goes on without it");
        platform = nullptr;
    }
    if (platform) {
        if (sHost.Layouts) platform->SetLayouts(*sHost.Layouts);
        Platform = &platform->Platform();
        Analytics = &platform->Analytics();
    }
    GameEntryBase::Platform = Platform;
    if (Platform) InstallRemoteServices(GetScene().GetTimers());
    InstallGameServices(GetScene().GetTimers());
    InstallProfileServices();
}

void GameEntry::Start() {
    if (!mOwned) return;
    GatherPlatform();
    auto it = mOwned->starters.find(sHost.Scene.Entrance);
    if (it == mOwned->starters.end()) {
        Log::Error("the start scene's entrance procedure '" + sHost.Scene.Entrance + "' is unknown");
        return;
    }
    it->second(mOwned->framework->Procedure());
}

void GameEntry::RunTemplateLoads() {
    // Only the loads asked for before this frame finish in it, in the order they were asked.
    auto& loads = TemplateLoads();
    std::size_t count = loads.size();
    for (std::size_t i = 0; i < count && !loads.empty(); ++i) {
        TemplateLoad load = std::move(loads.front());
        loads.pop_front();
        std::string layout = UIComponent::LayoutNameOf(load.asset);
        bool found = std::filesystem::is_regular_file(sHost.ContentFolder + "/layouts/" + layout + ".xml");
        Guarded("template load", [&] {
            if (found && load.success) load.success(layout);
            if (!found && load.failure) load.failure("no layout " + layout);
        });
    }
}

void GameEntry::Update() {
    if (!mOwned) return;
    auto& owned = *mOwned;
    const auto& time = Time();
    // The forms read the window's shape from the screen facts (a wide window poses them
    // landscape), so those follow the canvas the forms are drawn on.
    if (FormRoot) {
        if (owned.scalerOf != FormRoot || !owned.formScaler) {
            owned.formScaler = FormRoot->FindInParents<sol::CanvasScaler>();
            owned.scalerOf = FormRoot;
        }
        if (auto* scaler = owned.formScaler.Get(); scaler && scaler->ScreenSize().x > 0)
            UIScreen::SetSize(scaler->ScreenSize());
    }
    owned.framework->Update(time.delta, time.unscaledDelta, true);
    if (owned.scenes) owned.scenes->Update();
    if (owned.entities) owned.entities->Update(time.delta, time.unscaledDelta);
    if (owned.ui) owned.ui->Update(time.delta, time.unscaledDelta);
    RunTemplateLoads();
}

void GameEntry::OnPause(bool paused) {
    if (!mOwned) return;
    // The frame loop stops every tick while minimised, which holds the sounds' fades; the
    // sounds themselves are held here, and go on where they were when the game comes back.
    mOwned->framework->Sound().SetAllPaused(paused);
    mOwned->framework->OnPause(paused);
}

void GameEntry::OnQuit() {
    if (!mOwned) return;
    // The store is made on first use, so a run that never touched it still records the time.
    QXDictionaryData::Instance().SetValue(kOffLineDataKey, QXTimeUtils::CurrentTime(true));
    mOwned->framework->OnQuit();
}

void GameEntry::OnDestroy() {
    GameEntryBase::OnDestroy();
    GameSolitaireService::Instance().Services = nullptr;
    GameSolitaireService::Instance().MailClient = nullptr;
    Services = nullptr;
    // What dies with the entry leaves the registry, so that a late caller finds it absent, not freed.
    GameEntryBase::UI = nullptr;
    GameEntryBase::Scene = nullptr;
    GameEntryBase::Entity = nullptr;
    FormRoot = EntityRoot = CardPool = nullptr;
    GameEntryBase::UICamera.Reset();
    GameEntryBase::MainCamera.Reset();
    GameEntryBase::CanvasScaler.Reset();
    Analytics = nullptr;
    Platform = nullptr;
    TemplateLoads().clear();
    // The platform side's services hold the framework's components: they go before it does.
    if (GamePlatform* platform = GamePlatform::Current()) platform->Release();
    mOwned.reset();
}

}  // namespace sol::game
