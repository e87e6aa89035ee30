#include "support/TestProcess.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace sol::test {
namespace {

// Mesa unloads its driver when the last GL context closes, and the leak checker can then no
// longer name the driver's own allocations. Loading the drivers once, never to be unloaded,
// keeps their frames readable so that the suppressions below match them.
void PinGlDrivers() {
#if defined(__SANITIZE_ADDRESS__)
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& lib : fs::directory_iterator("/usr/lib", error)) {
        auto dri = lib.path() / "dri";
        if (!fs::is_directory(dri, error)) continue;
        for (const auto& file : fs::directory_iterator(dri, error)) {
            if (file.path().filename().string().find("swrast_dri.so") == std::string::npos) continue;
            dlopen(file.path().c_str(), RTLD_NOW | RTLD_NODELETE | RTLD_LOCAL);
        }
    }
#endif
}

}  // namespace

void PinLoadedGlDrivers() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> pinned;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos || line.find("/dri/") == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (pinned.insert(path).second) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

void PrepareTestProcess() {
    // Tests run with no display and no sound device, unless the caller set others.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PinGlDrivers();
}

}  // namespace sol::test

// The leak checker's tracking of dynamically allocated thread storage keeps entries of blocks
// the C library has since reused, and its tracer then crashes reading them as it stops the
// world at exit ("Tracer caught signal 11"). Without that tracking the check still runs; a
// block that only such storage points to would be reported as a leak, and none of ours is.
// Weak, so that a test program with options of its own keeps them.
extern "C" __attribute__((weak)) const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The GL driver and the font configuration keep a few allocations until the process ends.
// They are not ours. A window on a real X display also leaves the desktop bus library's buffer.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libfontconfig\nleak:libdbus-1.so\n"; }
