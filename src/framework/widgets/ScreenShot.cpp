#include "framework/widgets/ScreenShot.h"

#include "base/Log.h"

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
    StartRoutine(CaptureAtEndOfFrame(Path, SuperSize));
}

Routine ScreenShot::CaptureAtEndOfFrame(std::string file, int superSize) {
    co_await EndOfFrame();
    if (sCapture) sCapture(file, superSize);
}

}  // namespace sol
