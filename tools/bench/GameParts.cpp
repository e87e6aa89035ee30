// The game's parts of the bench: the real start on the machine's clock, play on a stepped
// clock (every pass one tick, as a machine that keeps up runs it), and the tour of screens.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "Parts.h"
#include "Probe.h"
#include "Rest.h"
#include "base/Error.h"
#include "engine/app/App.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "framework/core/GameEntryBase.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/entry/GameStart.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/PlayState.h"
#include "services/resource/ResourceComponent.h"
#include "services/ui/UIComponent.h"
#include "tour/play/HeadlessGame.h"
#include "tour/play/ScreenTour.h"

namespace sol::bench {
namespace {

using game::UIExtension;
using game::UIFormId;
using Steady = std::chrono::steady_clock;

/// Where the start-up's loading layer hangs, and the home screen's main button.
constexpr std::string_view kLoadingPath = "Builtin/UI/Loading";
constexpr std::string_view kPlayButton = "Center/Buttom/BtnPlay";
constexpr float kStartLimitSeconds = 30, kDealLimitSeconds = 10, kOpenLimitSeconds = 3;
/// Time given to a scene to finish what its arrival started before it is watched at rest.
constexpr float kSettleSeconds = 3;
/// Every this many deals the player looks through the albums and plays a video.
constexpr int kVisitEvery = 10;
/// Rounds of visits made on the first deal's board, before the memory growth is measured.
constexpr int kFirstVisitRounds = 2;
constexpr int kRoles = 24, kGiftsPerType = 11;
constexpr int kFirstAnimationGift = 700001, kFirstVideoGift = 800001;

/// Whether a card of the board's table is in flight or turning.
bool CardsFly(sol::play::HeadlessGame& game) {
    auto* form = UIExtension::GetUIForm(game.UI(), UIFormId::GameSolitaireForm);
    auto* screen = form ? form->Owner().Get<game::GameSolitaireScreen>() : nullptr;
    game::CardTable* table = screen ? screen->Table() : nullptr;
    if (!table) return false;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        if (const game::CardItem* card = table->Item(id); card && (card->IsMoving() || card->IsFlipping())) return true;
    return false;
}

double MillisecondsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

std::filesystem::path FreshFolder(const char* stem) {
    auto path = std::filesystem::temp_directory_path() / (std::string(stem) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

/// Whether a tap on home's main button would reach it now: home is open, the loading layer
/// has gone and nothing above the button takes the press.
bool HomeTakesInput(App& app) {
    if (!GameEntryBase::UI || !UIExtension::HasUIForm(*GameEntryBase::UI, UIFormId::HomeForm)) return false;
    Scene& scene = app.GetScene();
    if (Object* loading = scene.Root().Find(kLoadingPath); loading && loading->ActiveInHierarchy()) return false;
    auto* home = UIExtension::GetUIForm(*GameEntryBase::UI, UIFormId::HomeForm);
    Object* play = home ? home->Owner().Find(kPlayButton) : nullptr;
    if (!play || !play->Rect()) return false;
    const auto corners = play->Rect()->WorldCorners();
    const Vec2 centre = (corners[0].XY() + corners[2].XY()) * 0.5f;
    Graphic* hit = PointerInput::Of(scene).Raycast(scene, centre);
    for (Object* at = hit ? &hit->Owner() : nullptr; at; at = at->Parent())
        if (at == play) return true;
    return false;
}

sol::play::HeadlessOptions HeadlessOf(const BenchOptions& options) {
    sol::play::HeadlessOptions headless;
    headless.content = options.content;
    headless.size = options.size;
    return headless;
}

void CloseForm(sol::play::HeadlessGame& game, UIFormId id) {
    UIExtension::CloseUIForm(game.UI(), id);
    game.Until([&] { return !UIExtension::HasUIForm(game.UI(), id); }, kOpenLimitSeconds);
}

/// Opens a form as its opener would, lets it play for a while and closes it again.
void Visit(sol::play::HeadlessGame& game, UIFormId id, const Value& data, float seconds) {
    if (!UIExtension::OpenUIForm(game.UI(), id, data)) return;
    game.Until([&] { return UIExtension::HasUIForm(game.UI(), id); }, kOpenLimitSeconds);
    game.Wait(seconds);
    CloseForm(game, id);
}

bool Deal(sol::play::HeadlessGame& game) {
    auto& controller = game::GameSolitaireService::Instance();
    controller.OnNewGamePressed();
    game.Step();
    return game.Until([&] { return controller.GameState == game::PlayState::Start; }, kDealLimitSeconds);
}

}  // namespace

void RunStart(const BenchOptions& options, Results& results) {
    UseSoftwareOffscreen();
    const auto data = FreshFolder("solitaire-bench-start");
    AppOptions appOptions;
    appOptions.windowSize = options.size;
    appOptions.hiddenWindow = true;
    appOptions.contentFolder = options.content;
    appOptions.dataFolder = data;
    {
        App app(appOptions);
        game::GameStart start;
        start.Content = options.content;
        start.Data = data;
        start.World.InternetReachable = [] { return false; };
        start.World.Launcher = [](const std::vector<std::string>&) { return true; };
        // As the program starts it: no frame waits for a picture.
        start.World.LoadsWaitForWorkers = false;
        game::StartGame(app, std::move(start));
        const double began = MonotonicSeconds();
        bool drawn = false, home = false;
        while (app.RunFrame()) {
            if (!drawn && app.FramesDrawn() > 0) {
                drawn = true;
                results.Put("start.first_frame_at", MonotonicSeconds());
            }
            if (HomeTakesInput(app)) {
                home = true;
                results.Put("start.home_input_at", MonotonicSeconds());
                break;
            }
            if (MonotonicSeconds() - began > kStartLimitSeconds) break;
            app.WaitForNextTick();
        }
        if (!home) throw StateError("home did not take input within " + std::to_string(kStartLimitSeconds) + " s");
        auto pass = [&app] {
            app.RunFrame();
            app.WaitForNextTick();
        };
        WatchRest(app, kSettleSeconds, pass);
        WatchRest(app, options.restSeconds, pass).Put(results, "home");
        results.Put("start.rss_mib", ResidentMiB());

        // Play, tapped as a player taps it, and the board left alone after the deal.
        auto* homeForm = UIExtension::GetUIForm(*GameEntryBase::UI, UIFormId::HomeForm);
        Object* play = homeForm ? homeForm->Owner().Find(kPlayButton) : nullptr;
        if (!play || !play->Rect()) throw StateError("home has no Play button");
        const auto corners = play->Rect()->WorldCorners();
        const Vec2 pixels = app.CanvasToScreen((corners[0].XY() + corners[2].XY()) * 0.5f);
        for (HostEventKind kind : {HostEventKind::PointerDown, HostEventKind::PointerUp}) {
            HostEvent event;
            event.kind = kind;
            event.position = pixels;
            app.Post(event);
            pass();
        }
        auto& controller = game::GameSolitaireService::Instance();
        const double tapped = MonotonicSeconds();
        while (!(UIExtension::HasUIForm(*GameEntryBase::UI, UIFormId::GameSolitaireForm) &&
                 controller.GameState == game::PlayState::Start)) {
            if (MonotonicSeconds() - tapped > kDealLimitSeconds) throw StateError("Play did not deal a playable table");
            pass();
        }
        WatchRest(app, kSettleSeconds, pass);
        // The first deal's how-to waits for the player; it is put away as a player does, with
        // the back key, and the board itself is watched. It is the pages of the settings' own
        // how-to; the older form is looked for too.
        for (const UIFormId howTo : {UIFormId::GuiderForm, UIFormId::GameGuideForm}) {
            if (!UIExtension::HasUIForm(*GameEntryBase::UI, howTo)) continue;
            HostEvent back;
            back.kind = HostEventKind::KeyDown;
            back.key = Key::Escape;
            app.Post(back);
            WatchRest(app, kSettleSeconds, pass);
            if (UIExtension::HasUIForm(*GameEntryBase::UI, howTo))
                throw StateError("the back key did not put the how-to away");
        }
        WatchRest(app, options.restSeconds, pass).Put(results, "board");
    }
    std::filesystem::remove_all(data);
}

void RunPlay(const BenchOptions& options, Results& results) {
    UseSoftwareOffscreen();
    sol::play::HeadlessGame game(HeadlessOf(options));
    App& app = game.GetApp();

    // The start on a stepped clock takes no time of its own: what it takes of the clock is
    // what it waits for on purpose.
    int ticks = 0;
    game.WatchPasses([&](Steady::time_point) { ++ticks; });
    if (!game.Until([&] { return HomeTakesInput(app); }, kStartLimitSeconds))
        throw StateError("home did not take input");
    results.Put("start.fixed_waits_s", ticks * FrameClock::kTick);
    // The start above waited inside its frames for every picture, so that its ticks are
    // only the waits made on purpose; from here on frames run as the program runs them,
    // finishing a load once its pictures are ready rather than stalling for them.
    if (GameEntryBase::Resource) GameEntryBase::Resource->SetLoadsWaitForWorkers(false);
    game.Wait(kSettleSeconds);

    // The first deal, frame by frame while the cards fly.
    std::vector<double> drawnMs, updateBatchMs;
    int maxDrawCalls = 0;
    bool dealing = false;
    int openingPasses = 0;
    game.WatchPasses([&](Steady::time_point start) {
        // The passes that build the board and show it resting with its cards on the stock
        // belong to opening a screen; the deal's animation is the cards' flight from the stock.
        if (!dealing || !UIExtension::HasUIForm(game.UI(), UIFormId::GameSolitaireForm)) return;
        FinishGl();
        const double ms = MillisecondsSince(start);
        if (drawnMs.empty() && !CardsFly(game)) {
            ++openingPasses;
            return;
        }
        const PassTimes& times = app.LastPass();
        if (times.draw > 0) {
            drawnMs.push_back(ms);
            updateBatchMs.push_back((times.update + times.batch) * 1000);
            maxDrawCalls = std::max(maxDrawCalls, app.GetRenderer().LastStats().drawCalls);
        }
    });
    auto* home = UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm);
    Object* play = home ? home->Owner().Find(kPlayButton) : nullptr;
    if (!play) throw StateError("home has no Play button");
    auto& controller = game::GameSolitaireService::Instance();
    dealing = true;
    game.Tap(*play);
    const bool dealt = game.Until(
        [&] {
            return UIExtension::HasUIForm(game.UI(), UIFormId::GameSolitaireForm) &&
                   controller.GameState == game::PlayState::Start;
        },
        kDealLimitSeconds);
    dealing = false;
    if (!dealt) throw StateError("Play did not deal a playable table");
    std::vector<double> sorted = drawnMs;
    std::sort(sorted.begin(), sorted.end());
    results.Put("deal.frames", static_cast<double>(drawnMs.size()));
    results.Put("deal.opening_passes", static_cast<double>(openingPasses));
    results.Put("deal.frame_ms", Mean(drawnMs));
    results.Put("deal.frame_max_ms", sorted.empty() ? 0 : sorted.back());
    results.Put("deal.update_batch_ms", Mean(updateBatchMs));
    results.Put("deal.update_batch_max_ms",
                updateBatchMs.empty() ? 0 : *std::max_element(updateBatchMs.begin(), updateBatchMs.end()));
    results.Put("deal.draw_calls", maxDrawCalls);
    game.WatchPasses({});

    game.Wait(kSettleSeconds);
    results.Put("board.rss_mib", ResidentMiB());

    // Many deals, with the albums and their videos looked through between them. Each round
    // of visits shows the next role and the next gifts.
    int visits = 0;
    auto lookThroughAlbums = [&] {
        const int n = visits++;
        Visit(game, UIFormId::PhotoShopForm, Value(1 + n % kRoles), 0.8f);
        Visit(game, UIFormId::PhotoShowForm, Value(1 + n % kRoles), 1.5f);
        Visit(game, UIFormId::GiftPhotoForm, Value(), 0.8f);
        Visit(game, UIFormId::GiftPhotoShowForm, Value(kFirstAnimationGift + n % kGiftsPerType), 1.5f);
        Visit(game, UIFormId::GiftPhotoShowForm, Value(kFirstVideoGift + n % kGiftsPerType), 2.5f);
    };
    // Growth is what a long session keeps gaining, not what the first visit of each screen
    // costs once: a closed screen is kept for its next opening with its atlases and the
    // picture it showed last, which the next visit replaces (about 9 MiB in all, the role's
    // full picture alone 4.7 MiB). On a fresh start the first round's role is the one home
    // shows, whose picture is held already, so the role viewer pays its share only in the
    // second round: two rounds are played before the growth is measured from.
    for (int round = 0; round < kFirstVisitRounds; ++round)
        lookThroughAlbums();
    const int measureFrom = std::max(1, options.deals / 10);
    if (measureFrom <= 1) results.Put("growth.from_rss_mib", ResidentMiB());
    for (int deal = 2; deal <= options.deals; ++deal) {
        if (!Deal(game)) throw StateError("deal " + std::to_string(deal) + " did not become playable");
        game.Wait(0.5f);
        if (deal % kVisitEvery == 0 || deal == options.deals) lookThroughAlbums();
        if (deal == measureFrom) results.Put("growth.from_rss_mib", ResidentMiB());
    }
    results.Put("growth.to_rss_mib", ResidentMiB());
    results.Put("growth.from_deal", measureFrom);
    results.Put("growth.to_deal", std::max(1, options.deals));
    results.Put("growth.visits", visits - kFirstVisitRounds);
}

void RunScreens(const BenchOptions& options, Results& results) {
    UseSoftwareOffscreen();
    // Frames as the program runs them: a screen's pictures come when they are ready.
    auto headless = HeadlessOf(options);
    headless.loadsWaitForWorkers = false;
    sol::play::HeadlessGame game(headless);
    App& app = game.GetApp();
    // The slowest pass since the last screen was seen belongs to opening the next one; the
    // start-up's own passes count until home is being opened.
    double slowest = 0, slowestStart = 0, slowestOverall = 0;
    PassTimes slowestPass;  // where the slowest pass of the screen being opened went
    std::string slowestName;
    bool homeOpening = false;
    game.WatchPasses([&](Steady::time_point start) {
        FinishGl();
        const double ms = MillisecondsSince(start);
        if (!homeOpening && GameEntryBase::UI &&
            (UIExtension::HasUIForm(*GameEntryBase::UI, UIFormId::HomeForm) ||
             UIExtension::IsLoadingUIForm(*GameEntryBase::UI, UIFormId::HomeForm))) {
            homeOpening = true;
            slowestStart = slowest;
            slowest = 0;
        }
        if (ms > slowest) {
            slowest = ms;
            slowestPass = app.LastPass();
        }
    });
    sol::play::ScreenTour tour(game);
    int screens = 0;
    const auto failures = tour.Run([&](const std::string& name, Object&) {
        ++screens;
        if (slowest > slowestOverall) {
            slowestOverall = slowest;
            slowestName = name;
        }
        results.Put("screen." + name + "_ms", slowest);
        results.Put("opening." + name + ".update_ms", slowestPass.update * 1000);
        results.Put("opening." + name + ".batch_ms", slowestPass.batch * 1000);
        results.Put("opening." + name + ".draw_ms", slowestPass.draw * 1000);
        slowest = 0;
        slowestPass = {};
    });
    results.Put("screens.count", screens);
    results.Put("screens.failures", static_cast<double>(failures.size()));
    results.Put("screens.slowest_ms", slowestOverall);
    results.PutText("screens.slowest_name", slowestName.empty() ? "none" : slowestName);
    results.Put("screens.startup_slowest_ms", slowestStart);
}

}  // namespace sol::bench
