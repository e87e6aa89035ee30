/*
 * Builds a small running game for form tests: a driver with a scene and canvas, the framework with
 * its tables and texts, and the managers wired to recorders. Requests to open or close a form are
 * not carried out but noted in opened and closed, which LastOpened and LastMessage read back. A
 * test puts a real form on the canvas with OpenLayout, moves time on with Step or Wait, and then
 * checks the form and the recorded requests. The constructor's order matters, since tables must be
 * parsed before player content is drawn from them and components registered before a layout is
 * instantiated. Platform services and component registration are shared by all worlds of the
 * process, while the rest is built for each world.
 */
#include "CollectionWorld.h"

#include <unistd.h>

#include <algorithm>

#include "base/File.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameEntryBase.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/platform/PlatformTypes.h"
#include "framework/ui/Register.h"
#include "framework/ui/UIScreen.h"
#include "framework/widgets/Register.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/challenge/Register.h"
#include "game/collection/DeviceGallery.h"
#include "game/collection/FormRoute.h"
#include "game/collection/Register.h"
#include "game/data/CFChapterRole.h"
#include "game/data/CFGiftInfo.h"
#include "game/forms/ClipAnimation.h"
#include "game/forms/Register.h"
#include "game/home/Register.h"
#include "game/profile/PlayerContentTables.h"
#include "game/remote/RemoteManager.h"
#include "game/shop/ShopPayManager.h"
#include "services/localization/LocalizationComponent.h"
#include "services/ui/UIComponent.h"

namespace sol::game::test {
namespace {

constexpr int kMsgDialog = 10003;
// Starts with a slash because it is appended to the content folder as plain text.
constexpr const char* kDictionary = "/Assets/GameMain/QXResources/Localization/English/Dictionaries/Default.json";

/// Runs the framework's update inside each frame, as the game's entry does.
class FrameworkPump : public Component {
public:
    // Not owned. It is set just after the component is added, and until then Update does nothing.
    ApplicationFramework* framework = nullptr;

protected:
    void Update() override {
        // The framework receives both the scaled and the unscaled frame time, so its clocks
        // advance only when the driver steps frames.
        if (framework) framework->Update(Time().delta, Time().unscaledDelta, false);
    }
};

// Members are destroyed in reverse order: analytics first, then the component it was created from,
// and the timers last.
struct Platform {
    Timers timers;
    std::unique_ptr<PlatformComponentBase> component;
    std::unique_ptr<AnalyticsBase> analytics;
};

Platform& SharedPlatform() {
    // Made once per process: the managers keep the pointers for their lifetime.
    static Platform platform = [] {
        Platform made;
        PlatformEnvironment environment;
        made.component = std::make_unique<PlatformComponentBase>(made.timers, environment, [](auto& host) {
            return std::make_unique<PlatformInterface>(host, DesktopBridgeConfig{});
        });
        made.analytics = AnalyticsBase::Create(*made.component);
        return made;
    }();
    return platform;
}

}  // namespace

CallBackStatus StatusOf(PackStatus status) {
    switch (status) {
        case PackStatus::Success: return CallBackStatus::CALL_SUCCESS;
        case PackStatus::Failed: return CallBackStatus::CALL_FALIED;
        case PackStatus::Update: return CallBackStatus::CALL_UPDATE;
    }
    // Reached only by a value that none of the cases names. The switch has no default, so
    // compilers can warn when a new status is left out.
    return CallBackStatus::CALL_INVALID;
}

// Without keptData the world works in a temporary folder and deletes it at the end. With it, the
// given folder is used and left in place, so a later world can start from what an earlier one
// saved.
CollectionWorld::CollectionWorld(PixelSize size, std::string dataName, std::filesystem::path keptData)
    : mKeepData(!keptData.empty()) {
    // The process id keeps test programs running side by side apart: "calendar" in process 4242
    // uses calendar_4242.
    mDir =
        mKeepData ? keptData : std::filesystem::temp_directory_path() / (dataName + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(mDir);
    const std::string content = SOLITAIRE_BUILT_CONTENT;
    mDriver = std::make_unique<sol::test::Driver>(sol::test::DriverOptions{.content = content, .size = size});
    mFramework = std::make_unique<ApplicationFramework>(mDir.string(), content);
    // The window's shape, as the game's entry reports it: forms take their pose from it.
    UIScreen::SetSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    // Every atlas of the built tree, as the preload makes them known.
    for (const auto& module :
         std::filesystem::directory_iterator(std::filesystem::path(content) / "Assets/GameMain/QXResources/Modules")) {
        const auto folder = module.path() / "Atlas";
        // Iterating a missing folder would throw, so modules without atlases, and plain files
        // lying beside them, are skipped here.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder))
            if (file.path().extension() == ".spriteatlas")
                mDriver->GetApp().Atlases().Add(SpriteAtlas::Load(file.path()));
    }

    mFramework->Resource().RegisterLoader<Texture>(
        [](const std::string& path, const std::string&) { return Texture::Load(path); });
    auto& tables = mFramework->DataTable();
    // Parsed before PlayerContentFromTables below, which takes the tables as its source.
    tables.CreateDataTable<CFChapterRole>().ParseText(File::Read(std::string(SOLITAIRE_TABLES) + "/ChapterRole.txt"),
                                                      nullptr);
    tables.CreateDataTable<CFGiftInfo>().ParseText(File::Read(std::string(SOLITAIRE_TABLES) + "/GiftInfo.txt"),
                                                   nullptr);
    mFramework->Localization().SetLanguage(Language::English);
    mFramework->Localization().ParseData(File::Read(content + kDictionary));

    Platform& platform = SharedPlatform();
    // One recorder serves the remote manager and the shop, so a test finds their requests in the
    // same list as those sent through FormRoute.
    auto openForm = [this](int formId, const Value& userData) { opened.push_back({formId, userData}); };
    RemoteManager::Install({platform.component.get(), &platform.timers, openForm, {}});
    AnalysisEventManager::Install({platform.analytics.get(), [] { return 0; }, [] { return 1; }, {}});
    ShopPayManager::Install({[](int) {}, [](int) {}, openForm, {}, {}});

    // The gallery writes into the world's own folder, so its files go away with a temporary world
    // and stay with a kept one.
    DeviceGallery::UseDataFolder(mDir);
    PlayerContentSource source = PlayerContentFromTables(tables);
    // Copied out because source itself is moved away below, while the asset check still needs the
    // lookup each time it runs.
    auto findRole = source.FindRole;
    // Answers in order: a test's isLocal function decides alone if set; then a path holding "/"
    // and the second picture name of a role in missingRoles counts as absent; otherwise the
    // resource component is asked. Both members are read at call time, so a test may change them
    // after the world is built.
    source.HasLocalAsset = [this, findRole](const std::string& path) {
        if (isLocal) return isLocal(path);
        for (int id : missingRoles)
            if (const RoleContent* role = findRole(id); role && path.find("/" + role->PhotoPic[1]) != std::string::npos)
                return false;
        // Without a resource component the answer is simply no.
        return GameEntryBase::Resource && GameEntryBase::Resource->HasAsset(path);
    };
    PlayerManager::SetContentSource(std::move(source));
    FormRoute::Set({[this](int formId, const Value& userData) -> std::optional<int> {
                        opened.push_back({formId, userData});
                        // The list's length after adding serves as the serial number, so the first
                        // request gets 1 and, unless a test clears the list, each later one gets a
                        // higher number.
                        return static_cast<int>(opened.size());
                    },
                    [this](int formId) { closed.push_back(formId); },
                    [this](int formId) {
                        // A form counts as open if its id was requested and does not appear in
                        // closed. With 10001 in opened the answer is yes, and once 10001 is also
                        // in closed it is no; the order of the entries plays no part.
                        return std::any_of(opened.begin(), opened.end(),
                                           [&](const Opened& o) { return o.formId == formId; }) &&
                               std::find(closed.begin(), closed.end(), formId) == closed.end();
                    }});

    // Many worlds are built in one process, usually one per test, but the component types are
    // registered with the first only.
    static bool registered = false;
    if (!registered) {
        RegisterFrameworkUiComponents();
        RegisterFrameworkWidgetComponents();
        RegisterFormComponents();
        RegisterHomeComponents();
        RegisterCollectionComponents();
        RegisterChallengeComponents();
        RegisterComponent<FrameworkPump>("FrameworkPump");
        registered = true;
    }
    Scene& scene = mDriver->GetScene();
    mCanvas = &scene.Create("Canvas");
    mCanvas->Add<Canvas>();
    auto& scaler = mCanvas->Add<CanvasScaler>();
    // A tall window is matched by its width, a wide one by its height: the reference column
    // always fits.
    scaler.SetReferenceResolution({1080, 1920});
    // For 540x960 the scale is 540 / 1080 = 0.5, which gives a canvas of 1080 by 1920 units. For
    // 1280x720 it is 720 / 1920 = 0.375, so the height stays 1920 and the width grows to about
    // 3413. A square window is matched by height.
    scaler.SetMatch(size.width < size.height ? 0.0f : 1.0f);
    // From here on each driver frame also updates the framework.
    scene.Create("Pump").Add<FrameworkPump>().framework = mFramework.get();
}

CollectionWorld::~CollectionWorld() {
    // The route's functions capture this world, so they are dropped before its members go.
    FormRoute::Set({});
    PlayerManager::SetContentSource({});
    // The driver goes first: its scene holds the pump, which has a plain pointer to the framework.
    mDriver.reset();
    mFramework.reset();
    std::error_code ignored;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    if (!mKeepData) std::filesystem::remove_all(mDir, ignored);
}

// Stands in for the UI service: it instantiates the layout and calls the form's own opening
// methods, passing the same userData to both. A layout without form logic is just placed on the
// canvas. Nothing is added to opened, which holds only what the game code asked for.
Object& CollectionWorld::OpenLayout(const std::string& layout, const Value& userData) {
    Object& root = mDriver->GetApp().Layouts().Instantiate(layout, *mCanvas);
    // Gives the new objects a frame before OnInit runs on them.
    mDriver->Step();
    if (auto* form = root.Get<UIFormLogic>()) {
        form->OnInit(userData);
        form->OnOpen(userData);
    }
    mDriver->Step();
    // Lets the opening clip play out, so the caller gets a form at rest.
    if (root.Get<ClipAnimation>()) Wait(kOpenClipSeconds);
    return root;
}

void CollectionWorld::Step(int frames) { mDriver->Step(frames); }

std::optional<Opened> CollectionWorld::LastOpened(int formId) const {
    // Searched from the end, so repeated requests yield the newest one with its data. Requests
    // closed since are still found.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        if (it->formId == formId) return *it;
    return std::nullopt;
}

std::string CollectionWorld::LastMessage() const {
    const auto message = LastOpened(kMsgDialog);
    // Empty both when no message was requested and when its data is not text.
    return message && message->userData.IsText() ? message->userData.AsText() : std::string();
}

std::string CollectionWorld::Text(const std::string& key) const { return mFramework->Localization().GetString(key); }

void CollectionWorld::SavePng(const std::string& name) {
    // The folder can be chosen through the environment; otherwise the pictures go to /tmp, outside
    // the world's folder, so they outlast it.
    const char* folder = std::getenv("SOLITAIRE_PNG_DIR");
    mDriver->SavePng(std::filesystem::path(folder ? folder : "/tmp") / name);
}

}  // namespace sol::game::test
