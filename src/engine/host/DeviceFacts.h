#pragma once
/// What the game may know of the device it runs on. The host reads it once at start; tests
/// and tools make one by hand, so that every run can be repeated on any machine.
#include <string>

#include "engine/render/Pixels.h"

namespace sol {

struct DeviceFacts {
    /// The display in pixels.
    PixelSize screen{1080, 1920};
    /// Pixels per window point (2 on a typical high-density laptop screen).
    float pixelDensity = 1;
    /// The user's preferred language as a tag such as "en", "ru" or "zh-Hans".
    std::string language = "en";
    /// Main memory in megabytes.
    int memoryMegabytes = 4096;
    /// Notch or rounded-corner insets in pixels; none on the desktop.
    float safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;

    /// Reads the facts of this machine; the video subsystem must be up for the screen size.
    static DeviceFacts Read();
};

}  // namespace sol
