// The real program killed with SIGKILL at random moments of its start and its rest, and
// started again on the same data folder each time: every start keeps running until it is
// killed, both store files always read completely, nothing is set aside as unreadable, stored
// progress never goes back, and a run that lived longer than the latest auto-save has its own
// start on disk. At the end the game started on that folder reaches home and deals.
//
// SOLITAIRE_KILLS sets the number of kills (a short run by default; 100 for the full trial)
// and SOLITAIRE_KILL_SEED the seed of the moments.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "GameChecks.h"
#include "framework/core/ApplicationFramework.h"
#include "services/setting/AutoSave.h"
#include "support/Programs.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace sol::e2e {
namespace {

using namespace sol::test;

/// Runs that live this long have had their start saved: the start is done within a few
/// seconds, and whatever changed is written 10 s later at the latest.
constexpr double kLongRunSeconds = 16;
/// Every so many kills one run lives long; the others end at a random moment of the start.
constexpr int kLongRunEvery = 8;
constexpr double kShortRunLongest = 4;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Half-written copies and files set aside in the folder.
int Count(const fs::path& data, const std::string& fragment) {
    int n = 0;
    for (auto& entry : fs::directory_iterator(data))
        n += entry.path().filename().string().find(fragment) != std::string::npos;
    return n;
}

TEST(Killed, StartsAgainEveryTimeAndLosesAtMostTheLastTenSeconds) {
    static_assert(kLongRunSeconds > AutoSave::kLatestSeconds + 4, "a long run outlives the latest save");
    const int kills = EnvNumber("SOLITAIRE_KILLS", 16);
    std::mt19937 random(static_cast<unsigned>(EnvNumber("SOLITAIRE_KILL_SEED", 2026)));
    std::uniform_real_distribution<double> shortRun(0.05, kShortRunLongest);
    const fs::path data = game::test::FreshFolder("killed");
    const fs::path log = data.parent_path() / (data.filename().string() + ".log");
    std::int64_t stored = 0;
    int longRuns = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const bool longRun = kill % kLongRunEvery == kLongRunEvery - 1;
        const double seconds = longRun ? kLongRunSeconds : shortRun(random);
        longRuns += longRun;
        const std::int64_t started = NowMillis();
        Launch launch;
        launch.args = {SOLITAIRE_PROGRAM, "--data-dir", data.string(), "--size", "405x720"};
        launch.env = HeadlessEnv();
        launch.output = log;
        const pid_t game = Spawn(launch);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        int status = 0;
        const bool endedByItself = Ended(game, &status);
        if (!endedByItself) Stop(game, SIGKILL);
        ASSERT_FALSE(endedByItself) << "start " << kill << " ended by itself after " << seconds << " s:\n"
                                    << ReadAll(log);

        for (const char* file : {ApplicationFramework::kSettingsFile, ApplicationFramework::kPreferencesFile}) {
            if (!fs::exists(data / file)) continue;
            ASSERT_TRUE(ReadStore(data / file))
                << file << " is damaged after kill " << kill << " at " << seconds << " s:\n"
                << ReadAll(data / file);
        }
        ASSERT_EQ(Count(data, ".unreadable"), 0) << "kill " << kill;
        // A run ended while saving leaves at most its own half-written copy of each store;
        // the next start clears them.
        ASSERT_LE(Count(data, ".tmp"), 2) << "kill " << kill;
        const std::int64_t now = StoredLoginTime(data).value_or(0);
        ASSERT_GE(now, stored) << "the stored start went back at kill " << kill;
        if (longRun) {
            ASSERT_GE(now, started) << "run " << kill << " lived " << seconds << " s and its start was not saved";
        }
        stored = now;
    }
    std::printf("%d kills, %d of them after %.0f s; the rest within %.0f s of the start\n", kills, longRuns,
                kLongRunSeconds, kShortRunLongest);

    {
        game::test::Start start(game::test::Options(std::nullopt, data));
        ASSERT_TRUE(ReachHome(start)) << "the game did not reach home on the folder of the killed runs";
        EXPECT_TRUE(DealFromHome(start)) << "home did not deal";
    }
    fs::remove(log);
    fs::remove_all(data);
}

}  // namespace
}  // namespace sol::e2e
