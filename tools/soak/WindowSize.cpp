// Kept apart from the board's code: the window's header and the UI's name the orientation
// alike.
#include "BoardHarness.h"
#include "engine/host/Window.h"

namespace sol::soak {

void ResizeWindow(App& app, PixelSize size) {
    app.GetWindow().Resize(size);
    HostEvent resized;
    resized.kind = HostEventKind::Resized;
    app.Post(resized);
}

PixelSize WindowPixels(App& app) { return app.GetWindow().Size(); }

void BoardHarness::Resize(PixelSize size) { ResizeWindow(*mApp, size); }

}  // namespace sol::soak
