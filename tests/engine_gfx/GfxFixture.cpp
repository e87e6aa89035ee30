#include "GfxFixture.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace sol::test {

void GfxTest::TearDown() {
    // GL objects cached by the engine must go before the context does.
    RenderTarget::ClearPool();
    Shader::ForgetAll();
    mWindow.reset();
}

}  // namespace sol::test
