/*
 * Passes a new pixel size straight to the app's window.
 */
#include "engine/app/App.h"
#include "engine/host/Window.h"

namespace sol::game::test {

void ResizeWindow(App& app, PixelSize size) { app.GetWindow().Resize(size); }

}  // namespace sol::game::test
