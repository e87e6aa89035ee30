// What the game stores, spoilt one key at a time: every key the game defines, and every key of
// a save made by playing, in turn replaced by garbage, an empty text, a number, an object of
// the wrong shape and a value nested 100,000 deep. The game still reaches home and deals,
// without an error, and every other key keeps its value byte for byte (keys that any start
// rewrites, such as the launch time, are only required to stay). And a data folder that cannot
// be written stops the program with one clear line.
//
// The light form gives each key two of the five spoilings, in turn, so that every spoiling
// meets a fifth of the keys twice over; SOLITAIRE_SPOIL_ALL=1 gives each key all five
// (tests/spoil-stored-keys runs it). SOLITAIRE_SPOIL_JOBS sets how many starts run at once.
//
// Each start runs in a child process of its own: the game's singletons live for a process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GameChecks.h"
#include "base/File.h"
#include "base/Log.h"
#include "framework/core/ApplicationFramework.h"
#include "game/entry/StartScene.h"
#include "game/match/GameSolitaireService.h"
#include "services/setting/SettingsFile.h"
#include "support/Programs.h"

namespace fs = std::filesystem;

namespace sol::e2e {
namespace {

using namespace sol::test;

/// How a child's start went, as its exit status.
enum Outcome { Fine = 0, NoHome = 1, NoDeal = 2, Errors = 3, Crashed = 4 };
/// Moves played by the hint before the save is taken.
constexpr int kPlayedMoves = 6;
/// Spoilings per key in the light form.
constexpr std::size_t kLightSpoilings = 2;
/// Where the game defines the names of its settings keys.
constexpr const char* kKeysHeader = "src/game/shell/Constant.h";

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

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
/// and goes on until the save has rested. The stores are written when the start ends.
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
        std::fprintf(stderr, "error: %s\n", line.substr(0, 300).c_str());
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

/// The settings keys the game defines, as written where they are defined; a name that takes
/// a sound group ("Setting.{0}Muted") stands for one key per group of the start scene.
std::set<std::string> DefinedKeys() {
    const std::string header = File::Read(std::string(SOLITAIRE_SOURCE) + "/" + kKeysHeader);
    const auto begin = header.find("namespace Setting {");
    const auto end = header.find("}  // namespace Setting", begin);
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    const std::string block = header.substr(begin, end - begin);
    const auto scene =
        game::StartScene::Read(File::Read(game::test::BuiltContent() + "/" + std::string(game::StartScene::kFileName)));
    std::set<std::string> keys;
    const std::regex definition(R"re(constexpr std::string_view \w+ = "([^"]+)")re");
    for (std::sregex_iterator it(block.begin(), block.end(), definition), last; it != last; ++it) {
        const std::string key = (*it)[1];
        const auto slot = key.find("{0}");
        if (slot == std::string::npos) {
            keys.insert(key);
            continue;
        }
        for (auto& group : scene.SoundGroups)
            keys.insert(key.substr(0, slot) + group + key.substr(slot + 3));
    }
    return keys;
}

struct Spoiling {
    const char* how;
    std::string value;
};

std::vector<Spoiling> Spoilings() {
    constexpr int kDeep = 100000;
    return {
        {"garbage", "\x01}{not a value \xff"},
        {"an empty text", ""},
        // Neither a whole number nor one that fits: wrong for counters too.
        {"a number", "-2147483649.5"},
        {"an object of the wrong shape", R"({"Spoilt":["x",{"y":null}],"Id":-1})"},
        {"a value nested 100,000 deep", std::string(kDeep, '[') + std::string(kDeep, ']')},
    };
}

struct Spoilt {
    std::string file, key, how, value;
};

using Stores = std::map<std::string, SettingsFile::Pairs>;

/// Keys that another key's loss rightly rewrites: without the deal in play the game picks the
/// next one, and counts the pick, as it does after every finished deal.
const std::multimap<std::string, std::string> kRewrittenWith = {{"DeckId", "BaseDeckLevel"},
                                                                {"ThemeDeckId", "BaseThemeActivityDeckLevel"}};

bool RewrittenWith(const std::string& spoilt, const std::string& key) {
    auto [from, to] = kRewrittenWith.equal_range(spoilt);
    return std::any_of(from, to, [&](const auto& pair) { return pair.second == key; });
}

Stores ReadStores(const fs::path& data) {
    Stores stores;
    for (const char* file : {ApplicationFramework::kSettingsFile, ApplicationFramework::kPreferencesFile}) {
        auto pairs = ReadStore(data / file);
        stores[file] = pairs ? *pairs : SettingsFile::Pairs{};
    }
    return stores;
}

void WriteStores(const fs::path& data, const Stores& stores) {
    for (auto& [file, pairs] : stores)
        // Written byte for byte: garbage that is not UTF-8 reaches the reader as such.
        SettingsFile::Write((data / file).string(), pairs);
}

/// What the start did to keys other than the spoilt one, measured against what a start on
/// the unspoilt save did: a key that such a start leaves alone is kept byte for byte, a key it
/// rewrites is still there.
std::vector<std::string> OthersChanged(const Stores& before, const Stores& clean, const Stores& after,
                                       const Spoilt& spoilt) {
    std::vector<std::string> changed;
    for (auto& [file, pairs] : before) {
        const auto& cleanPairs = clean.at(file);
        const auto& afterPairs = after.at(file);
        for (auto& [key, value] : pairs) {
            if ((file == spoilt.file && key == spoilt.key) || RewrittenWith(spoilt.key, key)) continue;
            auto kept = afterPairs.find(key);
            auto cleanKept = cleanPairs.find(key);
            if (cleanKept == cleanPairs.end()) continue;  // every start takes it away
            if (kept == afterPairs.end())
                changed.push_back(key + " went");
            else if (cleanKept->second == value && kept->second != value)
                changed.push_back(key + " changed from " + value.substr(0, 60) + " to " + kept->second.substr(0, 60));
        }
    }
    return changed;
}

TEST(StoredKeys, EachSpoiltInTurnStillReachesHomeDealsAndKeepsTheOthers) {
    const bool everySpoiling = EnvNumber("SOLITAIRE_SPOIL_ALL", 0) != 0;
    const int parallel = std::max(1, EnvNumber("SOLITAIRE_SPOIL_JOBS", 6));
    const auto began = std::chrono::steady_clock::now();

    const fs::path played = game::test::FreshFolder("played");
    ASSERT_EQ(Collect(InChild(played, true)), Fine) << "the played start itself";
    const Stores before = ReadStores(played);
    ASSERT_GE(before.at(ApplicationFramework::kSettingsFile).size(), 8u) << "the played save holds too little";
    // What a start does to the unspoilt save, for the keys that every start rewrites.
    const fs::path again = game::test::FreshFolder("clean");
    WriteStores(again, before);
    ASSERT_EQ(Collect(InChild(again, false)), Fine) << "a start on the played save";
    const Stores clean = ReadStores(again);
    fs::remove_all(again);

    // Every key the game defines goes in the settings file when the save lacks it; every key of
    // the save is spoilt where it is.
    std::vector<std::pair<std::string, std::string>> keys;
    const std::set<std::string> defined = DefinedKeys();
    ASSERT_GE(defined.size(), 40u) << "the keys' definitions were not found in " << kKeysHeader;
    for (auto& [file, pairs] : before)
        for (auto& [key, value] : pairs)
            keys.emplace_back(file, key);
    for (auto& key : defined)
        if (!before.at(ApplicationFramework::kSettingsFile).count(key) &&
            !before.at(ApplicationFramework::kPreferencesFile).count(key))
            keys.emplace_back(ApplicationFramework::kSettingsFile, key);

    const auto spoilings = Spoilings();
    std::vector<Spoilt> cases;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::size_t count = everySpoiling ? spoilings.size() : kLightSpoilings;
        for (std::size_t j = 0; j < count; ++j) {
            const Spoiling& s = spoilings[(k + j) % spoilings.size()];
            cases.push_back({keys[k].first, keys[k].second, s.how, s.value});
        }
    }

    std::vector<std::string> failures;
    std::map<std::string, int> byOutcome;
    for (std::size_t first = 0; first < cases.size(); first += parallel) {
        std::vector<std::pair<pid_t, fs::path>> running;
        for (std::size_t i = first; i < std::min(cases.size(), first + parallel); ++i) {
            const fs::path data = game::test::FreshFolder("spoilt");
            Stores spoilt = before;
            spoilt[cases[i].file][cases[i].key] = cases[i].value;
            WriteStores(data, spoilt);
            running.emplace_back(InChild(data, false), data);
        }
        for (std::size_t j = 0; j < running.size(); ++j) {
            const Spoilt& c = cases[first + j];
            const std::string which = c.file + " " + c.key + " as " + c.how;
            const int outcome = Collect(running[j].first);
            byOutcome[Describe(outcome)]++;
            if (outcome != Fine) failures.push_back(which + ": " + Describe(outcome));
            if (outcome != Crashed)
                for (auto& change : OthersChanged(before, clean, ReadStores(running[j].second), c))
                    failures.push_back(which + ": " + change);
            fs::remove_all(running[j].second);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%zu spoilt starts over %zu stored keys (%zu defined), %d at once, in %.0f s:", cases.size(),
                keys.size(), defined.size(), parallel, seconds);
    for (auto& [what, count] : byOutcome)
        std::printf(" %d %s", count, what.c_str());
    std::printf("\n");
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures:\n" << testing::PrintToString(failures);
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
