// Kept apart from the board's code: the window's header and the UI's name the orientation
// alike.
#include "BoardHarness.h"
#include "engine/host/Window.h"

namespace sol::soak {

void BoardHarness::Resize(PixelSize size) {
    mApp->GetWindow().Resize(size);
    HostEvent resized;
    resized.kind = HostEventKind::Resized;
    mApp->Post(resized);
}

}  // namespace sol::soak
