#include "framework/widgets/ScreenShot.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Scene.h"

namespace sol {

namespace {
const std::string kPng = ".png";
}

void ScreenShot::Shot() {
    if (Path.empty()) {
        Log::Error("Path IsNullOrEmpty");
        return;
    }
    // Compared case-sensitively on purpose: "a.PNG" becomes "a.PNG.png", as stored paths expect.
    if (Path.size() < kPng.size() || Path.compare(Path.size() - kPng.size(), kPng.size(), kPng) != 0) Path += kPng;
    // The scene runs the wait, not this object: a panel hidden in the click that took the
    // shot would otherwise stop it, and the shot asked for would never be written.
    GetScene().StartRoutine(CaptureAtEndOfFrame(Path, SuperSize));
}

Routine ScreenShot::CaptureAtEndOfFrame(std::string file, int superSize) {
    // A pass draws after its ticks, so the host reads the frame once it is drawn.
    co_await EndOfFrame();
    // A run without a screen (a tool, a test) has nothing to capture.
    if (sCapture) sCapture(file, superSize);
}

std::filesystem::path ScreenShot::WriteFrame(const Pixels& frame, const std::string& file, int superSize,
                                             const std::filesystem::path& folder) {
    // Held to 8: at 8 a capture of a phone's screen already takes over a gigabyte while written.
    const int factor = std::clamp(superSize, 1, 8);
    Pixels picture = frame;
    if (factor > 1) {
        picture = Pixels::Make(frame.width * factor, frame.height * factor);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.Set(x, y, frame.At(x / factor, y / factor));
    }
    std::filesystem::path target(file);
    if (target.is_relative()) target = folder / target;
    if (target.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
    }
    picture.SavePng(target, true);
    return target;
}

}  // namespace sol
