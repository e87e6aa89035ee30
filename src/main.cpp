// The desktop entry point: reads the options, finds the content and the player's folder, and
// runs the frame loop with the game's start scene.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "base/File.h"
#include "base/Log.h"
#include "engine/app/App.h"
#include "engine/host/DeviceFacts.h"
#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayoutLibrary.h"
#include "framework/ui/UIUtils.h"
#include "game/entry/GameEntry.h"
#include "game/entry/Register.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = "1.0.0";
constexpr const char* kUsage =
    "usage: solitaire [--data-dir DIR] [--config FILE] [--size WxH] [--help] [--version]\n"
    "  --data-dir DIR  the player's saved data (default: $XDG_DATA_HOME/solitaire)\n"
    "  --config FILE   configuration values laid over the start scene's\n"
    "  --size WxH      the window's size in points (default: 9:16, fitting the display)\n";
/// The layout the game starts with, below the content's layout folder.
constexpr const char* kStartScene = "UI/StartScene";

struct Options {
    fs::path dataDir;
    std::optional<fs::path> config;
    std::optional<sol::PixelSize> size;
};

/// One clear line and a non-zero exit.
int Fail(const std::string& line) {
    std::fprintf(stderr, "solitaire: %s\n", line.c_str());
    return 1;
}

std::optional<sol::PixelSize> ParseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view digits) -> int {
        if (digits.empty() || digits.size() > 5) return 0;
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return 0;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const sol::PixelSize size{number(text.substr(0, x)), number(text.substr(x + 1))};
    if (size.Empty()) return std::nullopt;
    return size;
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "solitaire";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/solitaire";
    return fs::current_path() / "solitaire-data";
}

/// The built content lies beside the programs' folder: build/bin/solitaire reads build/content.
/// An installed game keeps it in share/solitaire beside bin/.
fs::path ContentFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path programs = error ? fs::current_path() : self.parent_path();
    const fs::path installed = programs / ".." / "share" / "solitaire" / "content";
    if (fs::is_directory(installed)) return installed;
    return programs / ".." / "content";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("solitaire %s\n", kVersion);
            return 0;
        } else if (arg == "--data-dir") {
            auto dir = value();
            if (!dir || dir->empty()) return Fail("--data-dir needs a folder");
            options.dataDir = fs::path(*dir);
        } else if (arg == "--config") {
            auto file = value();
            if (!file || file->empty()) return Fail("--config needs a file");
            options.config = fs::path(*file);
        } else if (arg == "--size") {
            auto text = value();
            if (!text) return Fail("--size needs a size such as 540x960");
            options.size = ParseSize(*text);
            if (!options.size)
                return Fail("--size takes WIDTHxHEIGHT in points, such as 540x960, not '" + std::string(*text) + "'");
        } else {
            return Fail("unknown option '" + std::string(arg) + "' (try --help)");
        }
    }

    const fs::path content = ContentFolder().lexically_normal();
    if (!fs::is_directory(content))
        return Fail("the content folder " + content.string() + " is missing (./run builds it)");
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    std::error_code error;
    fs::create_directories(options.dataDir, error);
    if (error || !fs::is_directory(options.dataDir))
        return Fail("cannot use the data folder " + options.dataDir.string() + ": " + error.message());
    // The start scene's settings, with the configuration file's values laid over them.
    std::optional<std::string> overlay;
    if (options.config) {
        overlay = sol::File::TryRead(options.config->string());
        if (!overlay) return Fail("cannot read the configuration file " + options.config->string());
    }
    const std::string sceneFile = (content / sol::game::StartScene::kFileName).string();
    auto sceneText = sol::File::TryRead(sceneFile);
    if (!sceneText) return Fail("the start scene " + sceneFile + " is missing (./run builds it)");
    sol::game::GameHost host;
    try {
        host.Scene =
            sol::game::StartScene::Read(*sceneText, overlay ? std::optional<std::string_view>(*overlay) : std::nullopt);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }

    sol::AppOptions appOptions;
    appOptions.windowSize = options.size;
    appOptions.contentFolder = content;
    appOptions.dataFolder = options.dataDir;
    // A player's runs differ; tests give a seed of their own so that theirs repeat.
    appOptions.seed = std::random_device{}();
    try {
        sol::App app(appOptions);
        host.Layouts = &app.Layouts();
        host.Atlases = &app.Atlases();
        host.DataFolder = options.dataDir.string();
        host.ContentFolder = content.string();
        host.Quit = [&app] { app.Quit(); };
        host.TurnScreen = [&app](bool landscape) {
            app.GetWindow().SetOrientation(landscape ? sol::Orientation::Landscape : sol::Orientation::Portrait);
        };
        host.DeviceLanguage = sol::game::GameHost::LanguageOfTag(sol::DeviceFacts::Read().language);
        sol::game::GameEntry::SetHost(std::move(host));
        sol::game::RegisterGameComponents();
        // Screen captures read the frame the game has just drawn.
        sol::UIUtils::SetFrameReader([&app](sol::PixelRect rect) { return app.GetRenderer().CaptureFrame(rect); });
        app.Open(kStartScene);
        if (!sol::game::GameEntry::StartError().empty()) return Fail(sol::game::GameEntry::StartError());
        app.Run();
    } catch (const sol::DisplayError& e) {
        return Fail(e.what());
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
