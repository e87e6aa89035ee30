#pragma once
/// A hidden window, for the GL context that textures need, opened where the window's header
/// does not meet headers that name another Orientation.
#include <memory>

namespace sol::test {

std::shared_ptr<void> OpenHiddenWindow(int width, int height);

}  // namespace sol::test
