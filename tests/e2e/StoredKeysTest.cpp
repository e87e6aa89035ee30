// What the game stores, spoilt one key at a time: every key of a save made by playing, in turn
// replaced by garbage, by an empty text and by a value of another type, and the game still
// reaches home and deals, without an error. And a data folder that cannot be written stops the
// program with one clear line.
//
// Each start runs in a child process of its own: the game's singletons live for a process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameChecks.h"
#include "base/Log.h"
#include "framework/core/ApplicationFramework.h"
#include "game/match/GameSolitaireService.h"
#include "services/setting/SettingsFile.h"
#include "support/Programs.h"

namespace fs = std::filesystem;

namespace sol::e2e {
namespace {

using namespace sol::test;

/// How a child's start went, as its exit status.
enum Outcome { Fine = 0, NoHome = 1, NoDeal = 2, Errors = 3, Crashed = 4 };
constexpr int kParallelStarts = 6;
/// Moves played by the hint before the save is taken.
constexpr int kPlayedMoves = 6;

const char* Describe(int outcome) {
    switch (outcome) {
        case Fine: return "fine";
        case NoHome: return "did not reach home";
        case NoDeal: return "home did not deal";
        case Errors: return "wrote errors";
        default: return "crashed";
    }
}

/// Starts the game on the folder, reaches home and deals; with `play`, also plays a few moves
/// and goes on until the save has rested.
int StartOn(const fs::path& data, bool play) {
    std::vector<std::string> errors;
    Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    int outcome = Fine;
    {
        game::test::Start start(game::test::Options(std::nullopt, data));
        if (!ReachHome(start))
            outcome = NoHome;
        else if (!DealFromHome(start))
            outcome = NoDeal;
        else if (play) {
            for (int i = 0; i < kPlayedMoves; ++i) {
                game::GameSolitaireService::Instance().AutoDoHintOnce();
                start.Run(1);
            }
            start.Run(3);
        }
    }
    for (auto& line : errors)
        std::fprintf(stderr, "error: %s\n", line.c_str());
    if (outcome == Fine && !errors.empty()) outcome = Errors;
    return outcome;
}

pid_t InChild(const fs::path& data, bool play) {
    const pid_t pid = fork();
    if (pid == 0) _exit(StartOn(data, play));
    return pid;
}

int Collect(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : Crashed;
}

/// A value of a kind other than the stored one: a number for a record or a list, a record for
/// anything else.
std::string OtherType(const std::string& value) {
    const auto parsed = nlohmann::json::parse(value, nullptr, false);
    if (parsed.is_object() || parsed.is_array()) return "12";
    if (parsed.is_number() || parsed.is_boolean()) return R"({"Spoilt":["x",1]})";
    return "[3,1,4]";
}

struct Spoilt {
    std::string file, key, how, value;
};

TEST(StoredKeys, EachSpoiltInTurnStillReachesHomeAndDeals) {
    const fs::path played = game::test::FreshFolder("played");
    ASSERT_EQ(Collect(InChild(played, true)), Fine) << "the played start itself";
    std::vector<Spoilt> cases;
    std::map<std::string, SettingsFile::Pairs> stores;
    for (const char* file : {ApplicationFramework::kSettingsFile, ApplicationFramework::kPreferencesFile}) {
        if (!fs::exists(played / file)) continue;
        auto pairs = ReadStore(played / file);
        ASSERT_TRUE(pairs) << file;
        stores[file] = *pairs;
        for (auto& [key, value] : *pairs) {
            cases.push_back({file, key, "garbage", "\x01}{not a value \xff"});
            cases.push_back({file, key, "empty", ""});
            cases.push_back({file, key, "another type", OtherType(value)});
        }
    }
    ASSERT_GE(stores[ApplicationFramework::kSettingsFile].size(), 8u) << "the played save holds too little";

    std::vector<std::string> failures;
    for (std::size_t first = 0; first < cases.size(); first += kParallelStarts) {
        std::vector<std::pair<pid_t, fs::path>> running;
        for (std::size_t i = first; i < std::min(cases.size(), first + kParallelStarts); ++i) {
            const fs::path data = game::test::FreshFolder("spoilt");
            for (auto& [file, pairs] : stores) {
                SettingsFile::Pairs copy = pairs;
                if (file == cases[i].file) copy[cases[i].key] = cases[i].value;
                // Written byte for byte: garbage that is not UTF-8 reaches the reader as such.
                SettingsFile::Write((data / file).string(), copy);
            }
            running.emplace_back(InChild(data, false), data);
        }
        for (std::size_t j = 0; j < running.size(); ++j) {
            const int outcome = Collect(running[j].first);
            const Spoilt& c = cases[first + j];
            if (outcome != Fine) failures.push_back(c.file + " " + c.key + " as " + c.how + ": " + Describe(outcome));
            fs::remove_all(running[j].second);
        }
    }
    std::printf("%zu spoilt starts over %zu stored keys\n", cases.size(), cases.size() / 3);
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    fs::remove_all(played);
}

TEST(DataFolder, ThatCannotBeWrittenStopsTheProgramWithOneClearLine) {
    const fs::path root = game::test::FreshFolder("unwritable");
    const fs::path data = root / "data", here = root / "here";
    fs::create_directories(data);
    fs::create_directories(here);
    // The program runs unprivileged, where file modes bind; it may write where it was started
    // but not in its data folder.
    chmod(data.c_str(), 0555);
    chmod(root.c_str(), 0755);
    chmod(here.c_str(), 0777);
    const fs::path output = root / "output.txt";
    Launch launch;
    launch.args = {SOLITAIRE_PROGRAM, "--data-dir", data.string(), "--size", "405x720"};
    launch.env = HeadlessEnv();
    launch.output = output;
    launch.folder = here;
    launch.unprivileged = true;
    const pid_t game = Spawn(launch);
    ASSERT_TRUE(WaitFor([&] { return Ended(game); }, std::chrono::seconds(30))) << ReadAll(output);
    const std::string said = ReadAll(output);
    EXPECT_NE(said.find("solitaire: cannot write in the data folder " + data.string()), std::string::npos) << said;
    EXPECT_NE(said.find("--data-dir"), std::string::npos) << said;
    EXPECT_EQ(said.find("[error]"), std::string::npos) << said;
    for (auto& entry : fs::directory_iterator(here))
        ADD_FAILURE() << "the program wrote where it was started: " << entry.path();
    EXPECT_TRUE(fs::is_empty(data));
    chmod(data.c_str(), 0755);
    fs::remove_all(root);
}

}  // namespace
}  // namespace sol::e2e
