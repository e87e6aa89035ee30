#include "GfxFixture.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace sol::test {

void GfxTest::TearDown() { mWindow.reset(); }

}  // namespace sol::test
