// The desktop entry point: reads the options, finds the content and the player's folder, and
// runs the frame loop with the game's start scene.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "base/File.h"
#include "base/OptionReader.h"
#include "engine/app/App.h"
#include "engine/host/DeviceFacts.h"
#include "game/entry/GameStart.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = "1.0.0";
constexpr const char* kUsage =
    "usage: solitaire [--data-dir DIR] [--config FILE] [--size WxH] [--help] [--version]\n"
    "  --data-dir DIR  the player's saved data (default: $XDG_DATA_HOME/solitaire)\n"
    "  --config FILE   configuration values laid over the start scene's\n"
    "  --size WxH      the window's size in points (default: 9:16, fitting the display)\n";

struct Options {
    fs::path dataDir;
    std::optional<fs::path> config;
    std::optional<sol::PixelSize> size;
};

/// Exit statuses: a start that failed, and a start configuration that cannot be used.
constexpr int kFailed = 1;
constexpr int kBadConfiguration = 2;

/// One clear line and a non-zero exit.
int Fail(const std::string& line, int status = kFailed) {
    std::fprintf(stderr, "solitaire: %s\n", line.c_str());
    return status;
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "solitaire";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/solitaire";
    return fs::current_path() / "solitaire-data";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    sol::OptionReader reader;
    reader.Stop("--help");
    reader.Stop("--version");
    reader.Value("--data-dir", "a folder", [&](std::string_view dir) {
        options.dataDir = fs::path(dir);
        return std::string();
    });
    reader.Value("--config", "a file", [&](std::string_view file) {
        options.config = fs::path(file);
        return std::string();
    });
    reader.Value("--size", "a size such as 540x960", [&](std::string_view text) {
        options.size = sol::game::ParseWindowSize(text);
        if (options.size) return std::string();
        return "--size takes WIDTHxHEIGHT in points, such as 540x960, not '" + std::string(text) + "'";
    });
    const auto read = reader.Read(argc, argv);
    if (!read.error.empty()) return Fail(read.error);
    if (read.stoppedAt == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (read.stoppedAt == "--version") {
        std::printf("solitaire %s\n", kVersion);
        return 0;
    }

    const fs::path content = sol::game::ProgramContentFolder();
    if (!fs::is_directory(content))
        return Fail("the content folder " + content.string() + " is missing (./run builds it)");
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    std::error_code error;
    fs::create_directories(options.dataDir, error);
    if (error || !fs::is_directory(options.dataDir))
        return Fail("cannot use the data folder " + options.dataDir.string() + ": " + error.message());
    sol::game::GameStart start;
    start.Content = content;
    start.Data = options.dataDir;
    if (options.config) {
        start.Config = sol::File::TryRead(options.config->string());
        if (!start.Config)
            return Fail("cannot read the configuration file " + options.config->string(), kBadConfiguration);
    }
    start.World.DeviceLanguage = sol::game::GameHost::LanguageOfTag(sol::DeviceFacts::Read().language);
    // A player's frames never wait for a picture: it shows once it is decoded and uploaded.
    start.World.LoadsWaitForWorkers = false;

    sol::AppOptions appOptions;
    appOptions.windowSize = options.size;
    appOptions.contentFolder = content;
    appOptions.dataFolder = options.dataDir;
    // A player's runs differ; a test that drives the program from outside gives the seed of
    // the run it rehearsed in process, so that both deal the same cards.
    appOptions.seed = std::random_device{}();
    if (const char* seed = std::getenv("SOLITAIRE_SEED"); seed && *seed)
        appOptions.seed = std::strtoull(seed, nullptr, 10);
    try {
        sol::App app(appOptions);
        sol::game::StartGame(app, std::move(start));
        app.Run();
    } catch (const sol::game::StartConfigError& e) {
        return Fail(
            e.what() + std::string(" (in ") + (options.config ? options.config->string() : "the start scene") + ")",
            kBadConfiguration);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
