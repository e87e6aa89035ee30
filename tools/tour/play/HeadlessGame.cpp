/*
 * Starts an App on a data folder of its own and drives it from the calling thread: the stepped
 * clock is moved on, then one frame is run. Input takes the same road, posted as host events
 * before the frame that follows. Wait, Until, Tap and Drag are all built on Step, so its watcher
 * and its exception for a game that has quit reach them too. The forms are found through the
 * static GameEntryBase, which has no form manager until the entry has made it.
 */
#include "tour/play/HeadlessGame.h"

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "base/Error.h"
#include "engine/app/App.h"
#include "engine/host/HostEvent.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/GameEntryBase.h"
#include "game/entry/GameStart.h"
#include "game/forms/UIExtension.h"
#include "game/shell/Constant.h"
#include "services/event/EventComponent.h"
#include "services/localization/Language.h"
#include "services/setting/SettingHelper.h"
#include "services/ui/UIComponent.h"

namespace sol::play {
namespace {

/// Where the loading layer hangs while the start-up shows it.
constexpr std::string_view kLoadingPath = "Builtin/UI/Loading";
constexpr auto kStartRealTimePerTick = std::chrono::milliseconds(2);

// The process number keeps runs side by side apart and the serial keeps games within one process
// apart: the second game of process 4321 gets solitaire-play-4321-2. Process numbers come round
// again, so anything left under the same name is removed first.
std::filesystem::path FreshDataFolder() {
    static int serial = 0;
    auto path = std::filesystem::temp_directory_path() /
                ("solitaire-play-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

/// The player's language, written where the game keeps its settings, as the language screen
/// leaves it.
void StoreLanguage(const std::filesystem::path& data, const std::string& language) {
    // Checked before anything is written, so that an unknown name never reaches the settings file.
    if (!ParseLanguage(language)) throw ArgumentError("the game has no language named '" + language + "'");
    DefaultSettingHelper settings((data / ApplicationFramework::kSettingsFile).string());
    settings.SetString(game::Constant::Setting::Language, language);
    if (!settings.Save()) throw IoError("cannot write the settings in " + data.string());
}

HostEvent PointerAt(HostEventKind kind, Vec2 pixels) {
    HostEvent event;
    event.kind = kind;
    event.position = pixels;
    return event;
}

}  // namespace

// The order counts. The language is stored and the video driver chosen before the App is made, and
// the failure handler is subscribed after StartGame but before the first frame, so that a form
// failing in that frame is recorded.
HeadlessGame::HeadlessGame(HeadlessOptions options) : mOptions(std::move(options)), mData(FreshDataFolder()) {
    if (!mOptions.language.empty()) StoreLanguage(mData, mOptions.language);
    // Always headless, whatever display the machine has: frames are read back, never shown.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AppOptions app;
    app.title = "Solitaire";
    app.windowSize = mOptions.size;
    app.hiddenWindow = true;
    app.contentFolder = mOptions.content;
    app.dataFolder = mData;
    // The app is given the address of the member, so the clock has to outlive it; mClock is
    // declared before mApp for that reason too.
    app.clock = &mClock;
    app.seed = mOptions.seed;
    mApp = std::make_unique<App>(app);

    game::GameStart start;
    start.Content = mOptions.content;
    start.Data = mData;
    // No network: the start reads everything from the package, as an offline player's does.
    start.World.InternetReachable = [] { return false; };
    // Reports success without starting anything, so a launch asked for by the game has no effect
    // on the machine.
    start.World.Launcher = [](const std::vector<std::string>&) { return true; };
    start.World.LoadsWaitForWorkers = mOptions.loadsWaitForWorkers;
    game::StartGame(*mApp, std::move(start));
    // A form that cannot be built is only an event; it is kept so that it can be reported.
    GameEntryBase::Event->Subscribe(
        OpenUIFormFailureEventArgs::EventId(),
        EventHandler::Named(this, "failed", [this](const void*, GameEventArgs& args) {
            if (auto* failed = dynamic_cast<OpenUIFormFailureEventArgs*>(&args))
                mOpenFailures.push_back(failed->UIFormAssetName + ": " + failed->ErrorMessage);
        }));
    Step();
}

// The app goes first, so that it is no longer using the folder when that is removed. The error
// code keeps a failed removal from throwing out of the destructor.
HeadlessGame::~HeadlessGame() {
    mApp.reset();
    std::error_code ignored;
    std::filesystem::remove_all(mData, ignored);
}

UIComponent& HeadlessGame::UI() const {
    if (!GameEntryBase::UI) throw StateError("the game's form manager is not made yet");
    return *GameEntryBase::UI;
}

void HeadlessGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        mClock.Advance(FrameClock::kTick);
        // Real time, unlike mClock: the watcher can tell from it how long the pass took.
        const auto start = std::chrono::steady_clock::now();
        if (!mApp->RunFrame()) throw StateError("the game has quit");
        if (mWatcher) mWatcher(start);
    }
}

// Moves the clock by one large step and runs a single pass, where Step would run a pass for each
// tick. fps must be above 0.
void HeadlessGame::StepAt(int fps) {
    mClock.Advance(1.0 / fps);
    const auto start = std::chrono::steady_clock::now();
    if (!mApp->RunFrame()) throw StateError("the game has quit");
    if (mWatcher) mWatcher(start);
}

// Rounds to whole ticks: 0.5 s is 30 frames, while 0.005 s is 0.3 of a tick and runs none.
void HeadlessGame::Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / FrameClock::kTick))); }

// Tests before each frame and once more after the last, so a condition that already holds costs no
// frame. One that acts as well as tests is therefore run again before every frame.
bool HeadlessGame::Until(const std::function<bool()>& condition, float maxSeconds) {
    const int frames = static_cast<int>(std::lround(maxSeconds / FrameClock::kTick));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

bool HeadlessGame::RunToHome(float maxSeconds) {
    return Until(
        [&] {
            // The pointer is tested first because UI() throws while there is no form manager. Home
            // can be open under the loading layer, so both are asked.
            return GameEntryBase::UI && game::UIExtension::HasUIForm(UI(), game::UIFormId::HomeForm) && !LoadingShown();
        },
        maxSeconds);
}

bool HeadlessGame::LoadingShown() const {
    Object* layer = mApp->GetScene().Root().Find(kLoadingPath);
    // A layer that is not in the scene counts as not shown.
    return layer && layer->ActiveInHierarchy();
}

namespace {
// Corners 0 and 2 lie opposite each other, so their midpoint is the centre wherever the object's
// own position lies in its rectangle. An object without a rectangle gives its world position.
Vec2 CentreOf(const Object& object) {
    Vec2 centre = object.WorldPosition().XY();
    if (LayoutRect* rect = object.Rect()) {
        const auto corners = rect->WorldCorners();
        centre = (corners[0].XY() + corners[2].XY()) * 0.5f;
    }
    return centre;
}
}  // namespace

// The point is worked out once, before the press, so the release lands there even if the object
// moves, and the object is not touched again after the press. Press and release each get a frame.
void HeadlessGame::Tap(Object& object) {
    const Vec2 pixels = mApp->CanvasToScreen(CentreOf(object));
    mApp->Post(PointerAt(HostEventKind::PointerDown, pixels));
    Step();
    mApp->Post(PointerAt(HostEventKind::PointerUp, pixels));
    Step();
}

void HeadlessGame::Drag(Object& object, Vec2 byUnits, int steps) {
    const Vec2 from = CentreOf(object);
    Vec2 pixels = mApp->CanvasToScreen(from);
    mApp->Post(PointerAt(HostEventKind::PointerDown, pixels));
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Each point is reckoned from the start, so rounding does not add up and the last one is
        // exactly the full offset. With 8 steps, an offset of -324 moves by 40.5 units a frame.
        pixels = mApp->CanvasToScreen(from + byUnits * (static_cast<float>(i) / static_cast<float>(steps)));
        mApp->Post(PointerAt(HostEventKind::PointerMove, pixels));
        Step();
    }
    mApp->Post(PointerAt(HostEventKind::PointerUp, pixels));
    Step();
}

Pixels HeadlessGame::Capture() { return mApp->Capture(); }

}  // namespace sol::play
