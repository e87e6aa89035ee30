/*
 * Opens an engine window and hands it on as an untyped owner.
 */
#include "HiddenWindow.h"

#include "engine/host/Window.h"

namespace sol::test {

std::shared_ptr<void> OpenHiddenWindow(int width, int height) {
    return std::shared_ptr<Window>(Window::Open({"hidden", PixelSize{width, height}, true}));
}

}  // namespace sol::test
