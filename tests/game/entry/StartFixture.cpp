/*
 * Starts the game inside a test: it builds a GameHost whose outside effects end in the fixture's
 * own members, hands it to GameEntry, then opens the start scene on a Driver. From then on control
 * belongs to the test, which advances frames through the stepping methods and reads the outcome
 * from queries that look at the live scene and services. The host callbacks and event handlers all
 * point back at this object, so the driver must not outlive it.
 */
#include "StartFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "base/File.h"
#include "engine/host/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameEntryBase.h"
#include "game/entry/ConfirmForm.h"
#include "game/entry/GameEntry.h"
#include "game/entry/LoadingLayer.h"
#include "game/entry/Register.h"
#include "rules/Ids.h"
#include "rules/commands/GamePoolManager.h"
#include "services/event/EventComponent.h"
#include "services/ui/UIComponent.h"
#include "support/LogWatch.h"

namespace sol::game::test {

std::string BuiltContent() { return SOLITAIRE_BUILT_CONTENT; }

// The name joins the stem, the process id and a counter shared by all stems, so parallel test
// processes and repeated calls stay apart: in process 812, a first call with "start" gives
// start-812-1 and a second with "content" gives content-812-2. Clearing first drops what an
// earlier process with the same id left behind.
std::filesystem::path FreshFolder(const std::string& stem) {
    static int serial = 0;
    auto path = std::filesystem::temp_directory_path() /
                (stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::filesystem::path CopyOfContent() {
    auto copy = FreshFolder("content");
    std::filesystem::copy(BuiltContent(), copy, std::filesystem::copy_options::recursive);
    return copy;
}

Start::Start(StartOptions options) {
    const std::string content = options.content.empty() ? BuiltContent() : options.content;
    // A folder handed in stays the caller's and survives this object, which is what lets a second
    // start reuse it.
    mOwnData = options.data.empty();
    mData = mOwnData ? FreshFolder("start") : options.data;
    // Screen templates that are not built yet are reported, and the start goes on without them.
    for (const char* form : {"Modules/Game/Templates/GameSolitaireForm", "Modules/Photo/Templates/PhotoShopForm"})
        if (options.preloads && !File::Exists(content + "/layouts/" + form + ".xml")) sol::test::ExpectErrorLog(form);

    // Comes before the host is filled, because the host borrows the driver's layouts and atlases.
    mDriver = std::make_unique<sol::test::Driver>(sol::test::DriverOptions{.content = content});
    GameHost host;
    host.Layouts = &mDriver->GetApp().Layouts();
    host.Atlases = &mDriver->GetApp().Atlases();
    host.DataFolder = mData.string();
    host.ContentFolder = content;
    auto scene = File::TryRead(content + "/" + std::string(StartScene::kFileName));
    EXPECT_TRUE(scene) << "the content build copies the start scene";
    host.Scene = StartScene::Read(scene.value_or("{}"),
                                  options.config ? std::optional<std::string_view>(*options.config) : std::nullopt);
    host.DeviceLanguage = options.device;
    host.Platform = options.platform;
    // Reads the member at each call, so a test can change reachability after construction.
    host.InternetReachable = [this] { return reachable; };
    // The window takes the shape asked for; the offscreen display reports no resize itself.
    host.TurnScreen = [this](bool landscape) {
        mDriver->GetApp().GetWindow().SetOrientation(landscape ? Orientation::Landscape : Orientation::Portrait);
        HostEvent resized;
        resized.kind = HostEventKind::Resized;
        mDriver->Post(resized);
    };
    // Records the command and reports success; nothing is launched.
    host.Launcher = [this](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    };
    // The host and the component registration must be in place before Open builds the start scene.
    GameEntry::SetHost(std::move(host));
    RegisterGameComponents();
    mDriver->Open("UI/StartScene");
    // One handler serves both events, and the casts tell them apart. A success without a form
    // still adds an entry, an empty one.
    auto record = [this](const void*, GameEventArgs& args) {
        if (auto* ok = dynamic_cast<OpenUIFormSuccessEventArgs*>(&args))
            formsRequested.push_back(ok->UIForm ? ok->UIForm->UIFormAssetName() : "");
        if (auto* failed = dynamic_cast<OpenUIFormFailureEventArgs*>(&args))
            formsRequested.push_back(failed->UIFormAssetName);
    };
    GameEntryBase::Event->Subscribe(OpenUIFormSuccessEventArgs::EventId(), EventHandler::Named(this, "ok", record));
    GameEntryBase::Event->Subscribe(OpenUIFormFailureEventArgs::EventId(), EventHandler::Named(this, "failed", record));
}

Start::~Start() {
    // The driver goes first, so the application is shut down before the data folder it uses is
    // deleted.
    mDriver.reset();
    if (mOwnData) std::filesystem::remove_all(mData);
}

// An open that has already reported, well or badly, is found in the record; one still loading is
// found by asking the UI service.
bool Start::HomeRequested() const {
    for (auto& form : formsRequested)
        if (form.find("Modules/Home/Templates/HomeForm") != std::string::npos) return true;
    return GameEntryBase::UI &&
           GameEntryBase::UI->IsLoadingUIForm("Assets/GameMain/QXResources/Modules/Home/Templates/HomeForm.xml");
}

namespace {
constexpr auto kRealTimePerFrame = std::chrono::milliseconds(2);
}

void Start::Run(float seconds) {
    // Rounded, so a product just below a whole number loses no frame: 1.5 seconds give 90 steps.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
        std::this_thread::sleep_for(kRealTimePerFrame);
        mDriver->Step();
    }
}

// The condition is tested before each step and once after the last, so one that already holds
// costs no step and one met by the final step still counts.
bool Start::Until(const std::function<bool()>& condition, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(kRealTimePerFrame);
        mDriver->Step();
    }
    return condition();
}

bool Start::RunToHome(float maxSeconds) {
    return Until([&] { return HomeRequested(); }, maxSeconds);
}

LoadingLayer* Start::Loading() const {
    Object* layer = mDriver->GetScene().Root().Find("Builtin/UI/Loading");
    return layer ? layer->Get<LoadingLayer>() : nullptr;
}

// The layer stays in the scene after it is hidden, so finding it is not enough.
bool Start::LoadingShown() const {
    Object* layer = mDriver->GetScene().Root().Find("Builtin/UI/Loading");
    return layer && layer->ActiveInHierarchy();
}

Object* Start::Dialog() const {
    if (!GameEntry::FormRoot) return nullptr;
    auto* form = GameEntry::FormRoot->FindInChildren<ConfirmForm>();
    // A form on its way out can still be found below the root, but counts as gone.
    return form && !form->Owner().IsDestroying() ? &form->Owner() : nullptr;
}

int Start::PooledCards() const {
    auto& pool = rules::GamePoolManager::Instance();
    int count = 0;
    for (int id = 1; id <= rules::CARD_COUNT; ++id) {
        if (auto view = pool.GetCardItem(id)) {
            ++count;
            // Handed back at once, so counting leaves no view checked out.
            pool.RelaseCardItem(view);
        }
    }
    return count;
}

}  // namespace sol::game::test
