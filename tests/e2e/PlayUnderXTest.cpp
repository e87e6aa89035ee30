// The real program in a real window: an X server of the test's own, the game started from an
// empty data folder, a deal played to the win with xdotool, the win claimed, the game quit,
// started again, and the progress found kept. The road (where to tap and drag) is found first
// by playing the same start in process with the same seed, which deals the same cards; after
// each gesture the test waits until the window shows the pixels the rehearsal drew at rest,
// so a slow machine only makes it slower, and the first step where the two part is named.
// Each gesture is made once: the game places input after the ticks that came before it, so a
// tap made once the window rests is heard however late the machine runs the game, and a
// gesture made again would be a second gesture.
// Xvfb, xdotool and ImageMagick come from tools/setup/packages.txt, so their absence fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <thread>

#include "GameChecks.h"
#include "PlayPlan.h"
#include "base/Error.h"
#include "engine/app/App.h"
#include "engine/render/Pixels.h"
#include "engine/scene/Object.h"
#include "framework/core/ApplicationFramework.h"
#include "framework/core/GameEntryBase.h"
#include "game/cards/CardTable.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "rules/Ids.h"
#include "services/setting/DataFolderLock.h"
#include "support/Programs.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace sol::e2e {
namespace {

using namespace sol::test;

constexpr const char* kWindowSize = "540x960";
constexpr const char* kTitle = "Solitaire";
/// How long the window may take to show what the rehearsal showed after a gesture before the
/// two are taken to have parted; only a game that went wrong comes near it.
constexpr auto kLongestSettle = 120s;
/// Pixels that may differ from the rehearsal's picture: a looped ornament (the win's arrow)
/// or a fading "+1"; a card out of place differs by thousands.
constexpr int kMostDiffering = 1500;
/// A channel difference that counts, of 255.
constexpr int kChannelTolerance = 24;

std::string Run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

Pixels Decode(std::span<const std::uint8_t> png) {
    try {
        return Pixels::Decode(png);
    } catch (const Error&) {
        return {};
    }
}

/// The pixels of a and b that differ; every pixel when their sizes differ.
int Differing(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size())
        return std::max(a.width * a.height, b.width * b.height) + 1;
    int count = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > kChannelTolerance) {
                ++count;
                break;
            }
    return count;
}

/// The game as a player runs it on the X server.
class WindowedGame {
public:
    WindowedGame(const XServer& x, const fs::path& data) : mX(x), mLog(data.string() + ".log") {
        Launch launch;
        launch.args = {SOLITAIRE_PROGRAM, "--data-dir", data.string(), "--size", kWindowSize};
        // The seed of the rehearsal in process, so that the program deals the same cards.
        // Under the sanitizers the X libraries and the GL driver, unloaded before the exit,
        // leave allocations the leak checker cannot name, so this program's exit leaves leaks
        // to the tests that run the same game in process; memory errors still end it.
        launch.env = {"DISPLAY=" + x.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                      "SOLITAIRE_SEED=" + std::to_string(sol::test::DriverOptions{}.seed),
                      "LSAN_OPTIONS=detect_leaks=0"};
        launch.output = mLog;
        mPid = Spawn(launch);
        std::string window =
            Run("DISPLAY=" + x.Name() + " timeout 30 xdotool search --sync --name '^" + kTitle + "$' | head -1");
        while (!window.empty() && (window.back() == '\n' || window.back() == ' '))
            window.pop_back();
        if (window.empty()) return;
        // The window's place on the screen, which is where its pixels are read.
        std::istringstream shell(Run("DISPLAY=" + x.Name() + " xdotool getwindowgeometry --shell " + window));
        std::map<std::string, int> geometry;
        for (std::string line; std::getline(shell, line);)
            if (const auto eq = line.find('='); eq != std::string::npos)
                geometry[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        mCrop = std::to_string(geometry["WIDTH"]) + "x" + std::to_string(geometry["HEIGHT"]) + "+" +
                std::to_string(geometry["X"]) + "+" + std::to_string(geometry["Y"]);
        mWindow = window;
    }
    ~WindowedGame() {
        if (mPid > 0) Stop(mPid, SIGKILL);
        fs::remove(mLog);
    }
    bool Shown() const { return !mWindow.empty(); }
    std::string Log() const { return ReadAll(mLog); }

    /// What the window shows now (the game draws straight to the screen, so it is read there).
    Pixels Grab() const {
        const std::string png =
            Run("import -display " + mX.Name() + " -window root -crop " + mCrop + " +repage png:- 2>/dev/null");
        return Decode({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
    }

    /// Waits until the window shows the picture, twice a moment apart; false after the limit.
    bool WaitForPicture(const Pixels& picture) {
        const auto end = std::chrono::steady_clock::now() + kLongestSettle;
        while (std::chrono::steady_clock::now() < end && Running()) {
            if (Differing(Grab(), picture) <= kMostDiffering) {
                std::this_thread::sleep_for(150ms);
                if (Differing(Grab(), picture) <= kMostDiffering) return true;
                continue;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    /// Makes the gesture and waits until the window shows what the rehearsal showed after it.
    bool Follow(const Gesture& g) {
        Send(g);
        if (g.picture.empty()) return true;
        return WaitForPicture(Decode(g.picture));
    }

    /// Ends it as the desktop's close does; its exit status.
    int Quit() {
        const int status = Stop(mPid, SIGTERM);
        mPid = -1;
        return status;
    }
    bool Running() { return mPid > 0 && !Ended(mPid); }

    /// Has the X server destroy the window under the game, as a window manager's kill does;
    /// the exit status once the game has ended, -1 when a signal ended it or it went on.
    int DestroyWindow() {
        Run("DISPLAY=" + mX.Name() + " xdotool windowclose " + mWindow);
        int status = 0;
        const bool ended = WaitFor([&] { return Ended(mPid, &status); }, kLongestSettle);
        if (!ended) return -1;
        mPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    void Send(const Gesture& g) {
        const std::string x = "DISPLAY=" + mX.Name() + " xdotool ";
        auto at = [&](Vec2 p) {
            return "mousemove --window " + mWindow + " " + std::to_string(static_cast<int>(p.x)) + " " +
                   std::to_string(static_cast<int>(p.y)) + " ";
        };
        if (g.kind == Gesture::Kind::Tap) {
            Run(x + at(g.from) + "click 1");
            return;
        }
        std::string drag = x + at(g.from) + "mousedown 1 ";
        constexpr int kSteps = 8;
        for (int k = 1; k <= kSteps; ++k)
            drag += "sleep 0.02 " + at(g.from + (g.to - g.from) * (static_cast<float>(k) / kSteps));
        Run(drag + "sleep 0.05 mouseup 1");
    }

    const XServer& mX;
    fs::path mLog;
    pid_t mPid = -1;
    std::string mWindow;
    std::string mCrop;
};

/// Keeps the two pictures where the test's outputs go, for a look when they part.
std::string KeepPictures(const std::string& stem, const Pixels& expected, const Pixels& shown) {
    const fs::path folder = testing::TempDir();
    try {
        expected.SavePng(folder / (stem + "-rehearsed.png"));
        if (!shown.Empty()) shown.SavePng(folder / (stem + "-shown.png"));
    } catch (const Error&) {
        return "";
    }
    return " (pictures: " + (folder / (stem + "-*.png")).string() + ")";
}

nlohmann::json PlayerRecord(const fs::path& data) {
    auto store = ReadStore(data / ApplicationFramework::kSettingsFile);
    if (!store || !store->count("PlayerInfo")) return {};
    return nlohmann::json::parse(store->at("PlayerInfo"), nullptr, false);
}

int Gold(const fs::path& data) {
    const auto record = PlayerRecord(data);
    return record.is_object() && record.contains("Gold") && record["Gold"].is_number() ? record["Gold"].get<int>() : -1;
}

// The solution is found for the table as the player leaves it, and the table sending cards
// up by itself would take cards from under its later steps: both runs start with that
// option off, as a player who turned it off would.
void TurnAutoCollectOff(const fs::path& data) {
    fs::create_directories(data);
    std::ofstream(data / ApplicationFramework::kSettingsFile) << R"({"Setting.AutoCollect": "0"})";
}

TEST(PlayedUnderX, ADealWonClaimedAndQuitIsKeptForTheNextStart) {
    ASSERT_TRUE(OnPath("Xvfb") && OnPath("xdotool") && OnPath("import"))
        << "Xvfb, xdotool and ImageMagick come from tools/setup/packages.txt";
    // The road, and what the game keeps at its end, from the same start in process.
    const fs::path rehearsal = game::test::FreshFolder("rehearsal");
    TurnAutoCollectOff(rehearsal);
    PlayPlan plan;
    {
        game::test::Start start(game::test::Options(std::nullopt, rehearsal));
        ASSERT_TRUE(ReachHome(start));
        plan = PlayFirstDealToTheWin(start);
        start.Run(3);
    }
    const int goldAfterWin = Gold(rehearsal);
    fs::remove_all(rehearsal);
    ASSERT_TRUE(plan.failure.empty()) << "in process: " << plan.failure;
    ASSERT_GT(goldAfterWin, 0) << "the claimed win gives gold";

    XServer x;
    ASSERT_TRUE(x.Up()) << "Xvfb did not come up";
    const fs::path data = game::test::FreshFolder("under-x");
    TurnAutoCollectOff(data);
    {
        WindowedGame game(x, data);
        ASSERT_TRUE(game.Shown()) << "no window titled " << kTitle << ":\n" << game.Log();
        const Pixels home = Decode(plan.home);
        ASSERT_TRUE(game.WaitForPicture(home))
            << "home did not show as in process" << KeepPictures("xplay-home", home, game.Grab()) << "\n"
            << game.Log();
        for (std::size_t i = 0; i < plan.gestures.size(); ++i) {
            const Gesture& g = plan.gestures[i];
            ASSERT_TRUE(game.Running()) << "the game ended before " << g.what << ":\n" << game.Log();
            ASSERT_TRUE(game.Follow(g)) << "after gesture " << i + 1 << " (" << g.what
                                        << ") the window did not show what it showed in process"
                                        << KeepPictures("xplay-" + std::to_string(i + 1), Decode(g.picture),
                                                        game.Grab())
                                        << "\n"
                                        << game.Log();
        }
        // The claim is kept a moment after it is made.
        EXPECT_TRUE(WaitFor([&] { return Gold(data) == goldAfterWin; }, kLongestSettle)) << game.Log();
        EXPECT_EQ(game.Quit(), 0) << game.Log();
    }
    EXPECT_EQ(Gold(data), goldAfterWin) << "the won and claimed deal, as the quit left it";

    const auto firstLogin = StoredLoginTime(data).value_or(0);
    {
        WindowedGame again(x, data);
        ASSERT_TRUE(again.Shown()) << again.Log();
        // The second start has read the record and written it back with its own login.
        ASSERT_TRUE(WaitFor([&] { return StoredLoginTime(data).value_or(0) > firstLogin; }, 60s)) << again.Log();
        EXPECT_EQ(again.Quit(), 0) << again.Log();
    }
    EXPECT_EQ(Gold(data), goldAfterWin) << "the progress did not survive the next start";
    fs::remove_all(data);
}

// The window's input carries its age: a game the machine ran late still hears a tap after the
// ticks that came before it. The stock takes no tap for 0.2 s after one; a tap 0.24 s after it,
// read by a pass that ran 0.1 s late, must find the stock open again.
TEST(PlayedUnderX, AStockTapAfterTheCoolDownIsHeardWhenTheGameRunsLate) {
    const fs::path data = game::test::FreshFolder("late-input");
    {
        game::test::Start start(game::test::Options(std::nullopt, data));
        ASSERT_TRUE(ReachHome(start));
        ASSERT_TRUE(DealFromHome(start));
        auto& ui = *GameEntryBase::UI;
        ASSERT_TRUE(start.Until([&] { return game::UIExtension::HasUIForm(ui, game::UIFormId::GuiderForm); }));
        start.Run(1);
        ASSERT_TRUE(TapInForm(start, static_cast<int>(game::UIFormId::GuiderForm), "Center/BtnClose"));
        ASSERT_TRUE(start.Until([&] { return !game::UIExtension::HasUIForm(ui, game::UIFormId::GuiderForm); }));
        auto* table = dynamic_cast<game::CardTable*>(game::GameSolitaireService::Instance().GameFormHelper);
        ASSERT_TRUE(table);
        start.Run(1);
        auto& driver = start.Drive();
        App& app = driver.GetApp();
        const Vec2 stock = app.CanvasToScreen(table->StockHitArea().WorldPosition().XY());
        auto inStock = [&] {
            int n = 0;
            for (const auto& card : table->List(rules::DECK_PIVOT))
                n += !card.isRoot;
            return n;
        };
        const int before = inStock();
        auto tap = [&](double age) {
            for (HostEventKind kind : {HostEventKind::PointerDown, HostEventKind::PointerUp}) {
                HostEvent event;
                event.kind = kind;
                event.position = stock;
                event.age = age;
                driver.Post(event);
            }
        };
        tap(-1);         // made in process: at once
        driver.Step(9);  // 0.15 s of ticks after the first tap
        driver.Stall(0.12);
        tap(0.03);  // made 0.24 s after the first, read 0.03 s later
        driver.Step();
        start.Run(1);
        EXPECT_EQ(inStock(), before - 2) << "both taps turn the stock";
    }
    fs::remove_all(data);
}

TEST(PlayedUnderX, AWindowTheServerDestroysEndsTheGameAsACloseDoes) {
    ASSERT_TRUE(OnPath("Xvfb") && OnPath("xdotool")) << "Xvfb and xdotool come from tools/setup/packages.txt";
    XServer x;
    ASSERT_TRUE(x.Up()) << "Xvfb did not come up";
    const fs::path data = game::test::FreshFolder("window-destroyed");
    {
        WindowedGame game(x, data);
        ASSERT_TRUE(game.Shown()) << "no window titled " << kTitle << ":\n" << game.Log();
        // Up and playing: the start has written the player's record once.
        ASSERT_TRUE(WaitFor([&] { return StoredLoginTime(data).has_value(); }, kLongestSettle)) << game.Log();
        EXPECT_EQ(game.DestroyWindow(), 0) << "the game must quit in order, not die of the lost window:\n"
                                           << game.Log();
    }
    const auto store = ReadStore(data / ApplicationFramework::kSettingsFile);
    ASSERT_TRUE(store) << "the store was left unreadable";
    EXPECT_TRUE(store->count("PlayerInfo")) << "the player's record was not kept";
    // The folder is free for the next start.
    EXPECT_NO_THROW(DataFolderLock::Acquire(data.string()));
    fs::remove_all(data);
}

}  // namespace
}  // namespace sol::e2e
