/*
 * Opens a hidden 64x64 window before each test, pins the loaded GL drivers, and closes it
 * afterwards.
 */
#include "GfxFixture.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "support/TestProcess.h"

namespace sol::test {

void GfxTest::SetUp() {
    mWindow = Window::Open({"test", PixelSize{64, 64}, true});
    PinLoadedGlDrivers();
}

void GfxTest::TearDown() { mWindow.reset(); }

}  // namespace sol::test
