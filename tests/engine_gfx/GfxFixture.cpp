#include "GfxFixture.h"

#include <dlfcn.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace sol::test {

void PinGlDriver() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> pinned;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos || line.find("/dri/") == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (pinned.insert(path).second) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

void GfxTest::SetUp() {
    mWindow = Window::Open({"test", PixelSize{64, 64}, true});
    PinGlDriver();
}

void GfxTest::TearDown() { mWindow.reset(); }

}  // namespace sol::test
