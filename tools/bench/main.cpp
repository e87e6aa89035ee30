// solitaire-bench: times the real game on software GL beside a bare window that draws one
// background and 80 quads in the same run, and prints each figure beside its bound. Each part
// runs in a fresh process of its own, started from this one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Parts.h"
#include "Probe.h"
#include "Table.h"
#include "base/OptionReader.h"
#include "game/entry/GameStart.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: solitaire-bench [--deals N] [--rest SECONDS] [--frames N] [--parts LIST] [--size WxH]\n"
    "  --deals N        deals played for the memory growth (default 200; measured from N/10,\n"
    "                   after two rounds of album visits on the first deal)\n"
    "  --rest SECONDS   real time the bare window, home and the board are each watched at rest\n"
    "                   for their mean CPU and quietest 2 s (default 60)\n"
    "  --frames N       frames the bare window draws to time one (default 300)\n"
    "  --parts LIST     which parts run, of bare,start,play,screens (default: all)\n"
    "  --size WxH       the window in pixels (default 540x960)\n";
// Serves both as the names --parts accepts and as the default order of the runs.
constexpr std::string_view kParts[] = {"bare", "start", "play", "screens"};

// Returns 2 for a run that could not be carried out, while 1 stands for a part that failed.
int Fail(const std::string& line) {
    std::fprintf(stderr, "solitaire-bench: %s\n", line.c_str());
    return 2;
}

// Accepts digits only, so signs, spaces and decimals are refused. At most seven of them are taken,
// which keeps the value at 9999999 or below and the int from overflowing.
std::optional<int> Number(std::string_view text) {
    if (text.empty() || text.size() > 7) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The child's side of a run. An exception becomes a ".error" figure and exit status 1 instead of
// ending the process, so the parent can print the reason.
int RunPart(std::string_view part, const sol::bench::BenchOptions& options, const fs::path& resultsFile) {
    sol::bench::Results results;
    int status = 0;
    try {
        if (part == "bare")
            sol::bench::RunBare(options, results);
        else if (part == "start")
            sol::bench::RunStart(options, results);
        else if (part == "play")
            sol::bench::RunPlay(options, results);
        else if (part == "screens")
            sol::bench::RunScreens(options, results);
        else
            throw std::invalid_argument("no part named " + std::string(part));
    } catch (const std::exception& e) {
        results.PutText(std::string(part) + ".error", e.what());
        status = 1;
    }
    // Written after a failure as well, so the figures put before the exception still reach the
    // parent.
    if (!results.AppendTo(resultsFile)) return Fail("cannot write " + resultsFile.string());
    return status;
}

/// Starts this program again for one part, its output kept in a log beside the results.
bool SpawnPart(std::string_view part, const std::vector<std::string>& passOn, const fs::path& folder,
               sol::bench::Results& results) {
    const fs::path file = folder / (std::string(part) + ".results");
    const fs::path log = folder / (std::string(part) + ".log");
    // /proc/self/exe names the running program whatever the working directory or the way it was
    // called. The --part option is what makes the new process take the child's path in main.
    std::vector<std::string> args = {"/proc/self/exe", "--part", std::string(part), "--results", file.string()};
    args.insert(args.end(), passOn.begin(), passOn.end());
    // These pointers lead into the strings of args, so args must not change or go away until the
    // spawn has returned.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: stdout is opened on the log first, then stderr
    // is made a copy of it. The other way round, stderr would go to the parent's stdout.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::fprintf(stderr, "solitaire-bench: %.*s ...\n", static_cast<int>(part.size()), part.data());
    // Read just before the spawn, so that creating the process and loading the program count
    // towards its first frame.
    const double spawnedAt = sol::bench::MonotonicSeconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // Waiting here makes the parts run one after another, so that they do not compete for the CPU
    // while being timed.
    waitpid(child, &status, 0);
    results.Put(std::string(part) + ".spawned_at", spawnedAt);
    // Read whatever the exit status, as a failed part may have left figures and its error text.
    // The return value is not needed: absent figures show up as missing rows.
    results.ReadFrom(file);
    // A child ended by a signal has not exited normally, so it counts as failed and usually leaves
    // no error text; the status is reported instead.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        std::string error = results.Text(std::string(part) + ".error");
        if (error.empty()) error = "it ended with status " + std::to_string(status);
        std::fprintf(stderr, "solitaire-bench: the %.*s part failed: %s (log: %s)\n", static_cast<int>(part.size()),
                     part.data(), error.c_str(), log.c_str());
    }
    return ok;
}

}  // namespace

// Runs in two roles: with --part it is a child that measures one part and returns, otherwise it is
// the parent that spawns the parts and prints the table. Both read the same options, and each
// handler returns an error text, which is empty when the value is accepted.
int main(int argc, char** argv) {
    sol::bench::BenchOptions options;
    options.content = sol::game::ProgramContentFolder();
    std::vector<std::string> parts(std::begin(kParts), std::end(kParts));
    std::vector<std::string> passOn;
    std::string part;
    fs::path resultsFile;
    // What a part's own process must be told again; the part and its results file are its own.
    auto passedOn = [&](std::string_view name, std::string_view text) {
        passOn.insert(passOn.end(), {std::string(name), std::string(text)});
    };
    sol::OptionReader reader;
    reader.Stop("--help");
    for (const char* name : {"--deals", "--frames"})
        reader.Value(name, "a whole number above 0", [&, name](std::string_view text) {
            auto n = Number(text);
            if (!n || *n < 1) return std::string(name) + " takes a whole number above 0";
            (std::string_view(name) == "--deals" ? options.deals : options.frames) = *n;
            passedOn(name, text);
            return std::string();
        });
    reader.Value("--rest", "seconds, such as 60", [&](std::string_view text) {
        // Text that is not a number leaves this at 0, which the range check then refuses. The
        // check is written as a negation so that NaN is refused too.
        float seconds = 0;
        try {
            seconds = std::stof(std::string(text));
        } catch (const std::exception&) {
        }
        if (!(seconds > 0 && seconds < 3600)) return std::string("--rest takes seconds, such as 60");
        options.restSeconds = seconds;
        passedOn("--rest", text);
        return std::string();
    });
    reader.Value("--size", "a size such as 540x960", [&](std::string_view text) {
        auto size = sol::game::ParseWindowSize(text);
        if (!size) return std::string("--size takes WIDTHxHEIGHT in pixels, such as 540x960");
        options.size = *size;
        passedOn("--size", text);
        return std::string();
    });
    reader.Value("--parts", "a list such as bare,play", [&](std::string_view text) {
        // The list replaces the default instead of adding to it, and the parts run in the order
        // given. An empty name, as in "bare,,play", is refused.
        parts.clear();
        std::stringstream list{std::string(text)};
        for (std::string name; std::getline(list, name, ',');) {
            if (std::find(std::begin(kParts), std::end(kParts), name) == std::end(kParts))
                return "no part named '" + name + "' (bare, start, play, screens)";
            parts.push_back(name);
        }
        return std::string();
    });
    reader.Value("--part", "a name", [&](std::string_view text) {
        part = std::string(text);
        return std::string();
    });
    reader.Value("--results", "a file", [&](std::string_view text) {
        resultsFile = fs::path(text);
        return std::string();
    });
    const auto read = reader.Read(argc, argv);
    if (!read.error.empty()) return Fail(read.error);
    if (read.stoppedAt == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Checked by the parent before anything is spawned, so a missing folder gives one message
    // instead of a failure for each part.
    if (!fs::is_directory(options.content))
        return Fail("the content folder " + options.content.string() + " is missing (build the content target)");
    // The child's path ends here; without this return it would go on to spawn parts of its own.
    if (!part.empty()) return RunPart(part, options, resultsFile);

    // The process id keeps the files of benches running at the same time apart.
    const fs::path folder = fs::temp_directory_path() / ("solitaire-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    sol::bench::Results results;
    bool allRan = true;
    for (const std::string& name : parts)
        allRan = SpawnPart(name, passOn, folder, results) && allRan;
    const auto rows = sol::bench::MakeRows(results);
    std::fputs(sol::bench::FormatTable(rows, results).c_str(), stdout);
    // After a failure the folder stays, because the messages printed above point to the logs in
    // it.
    if (allRan) fs::remove_all(folder);
    // The exit status tells whether the parts ran, not whether the bounds were met: a row marked
    // FAIL does not change it.
    return allRan ? 0 : 1;
}
