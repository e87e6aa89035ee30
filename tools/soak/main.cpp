// solitaire-soak --seed N --actions N [--screens] [--content DIR] [--picture FILE]: plays the game by seeded
// random input and checks it after every frame. Exits 0 when every check held; otherwise
// prints the seed, the failure and the inputs that led to it, and exits 1 (3 on a hang).
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "ScreenSoak.h"
#include "Soak.h"
#include "Watchdog.h"

namespace {

constexpr const char* kUsage =
    "usage: solitaire-soak --seed N --actions N [--screens] [--content DIR] [--picture FILE]\n"
    "  --seed N       the seed of every input thrown (default 1)\n"
    "  --actions N    how many inputs to throw (default 1000)\n"
    "  --screens      the whole game from its start, every screen and dialog, instead of the\n"
    "                 board alone; the board is checked whenever it is up, and now and then\n"
    "                 the screen on top is left by its close and back buttons until home\n"
    "  --content DIR  the built content (default: the build's)\n"
    "  --picture FILE with --screens, the screen at a failure saved as a PNG\n";

/// Seconds with no frame begun that count as a hang; the sanitizers slow the start down.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kHangSeconds = 600;
#else
constexpr double kHangSeconds = 120;
#endif

#if defined(__SANITIZE_ADDRESS__)
/// Loads the software GL driver once, never to be unloaded: Mesa unloads it with the last GL
/// context, and the leak checker at the exit could then no longer name its allocations.
void PinGlDriver() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& lib : fs::directory_iterator("/usr/lib", error)) {
        const auto dri = lib.path() / "dri";
        if (!fs::is_directory(dri, error)) continue;
        for (const auto& file : fs::directory_iterator(dri, error))
            if (file.path().filename().string().find("swrast_dri.so") != std::string::npos)
                dlopen(file.path().c_str(), RTLD_NOW | RTLD_NODELETE | RTLD_LOCAL);
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    sol::soak::SoakOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    bool screens = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (name == "--screens") {
            screens = true;
            continue;
        }
        if (i + 1 >= argc || (name != "--seed" && name != "--actions" && name != "--content" && name != "--picture")) {
            std::cerr << kUsage;
            return 2;
        }
        const std::string value = argv[++i];
        try {
            if (name == "--seed")
                options.seed = std::stoull(value);
            else if (name == "--actions")
                options.actions = std::stoi(value);
            else if (name == "--content")
                options.content = value;
            else
                options.picture = value;
        } catch (const std::exception&) {
            std::cerr << name << " takes a number\n" << kUsage;
            return 2;
        }
    }
    sol::soak::Watchdog::Start(options.seed, kHangSeconds);
#if defined(__SANITIZE_ADDRESS__)
    PinGlDriver();
#endif
    const auto result = screens ? sol::soak::RunScreenSoak(options) : sol::soak::RunSoak(options);
    std::cout << "seed " << options.seed << ", " << options.actions << " actions, " << result.frames << " frames, "
              << result.wins << " wins, " << result.settles << " settles checked";
    if (screens) std::cout << ", " << result.leaves << " walks home, " << result.screens.size() << " screens";
    std::cout << "\n";
    if (screens) {
        std::cout << "screens:";
        for (const auto& name : result.screens)
            std::cout << " " << name;
        std::cout << "\n";
    }
    if (!result.ok) {
        std::cout << "FAILED: seed " << options.seed << ": " << result.failure << "\ninputs:\n";
        for (const auto& line : result.inputs)
            std::cout << "  " << line << "\n";
    }
    // Written out now: the leak checker ends the process at its exit without flushing.
    std::cout << std::flush;
    return result.ok ? 0 : 1;
}

// The GL driver and the font configuration keep a few allocations until the process ends; they
// are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libfontconfig\n"; }
