#pragma once
/// What the forms know of the screen: its size in pixels, whether it is turned upside down,
/// and whether it has a notch. The host sets them; tests set them by hand.
#include <functional>

#include "base/Vec.h"

namespace sol {

class UIScreen {
public:
    static Vec2 Size() { return sSize; }
    static void SetSize(Vec2 pixels) { sSize = pixels; }
    static void SetUpsideDown(bool on) { sUpsideDown = on; }
    /// Upright portrait: at least as tall as wide (a square counts), and not upside down.
    static bool IsUprightPortrait() { return sSize.y >= sSize.x && !sUpsideDown; }
    static bool IsLandscape() { return sSize.y < sSize.x; }
    /// Whether the screen has a notch; asks the platform component unless a test replaced it.
    static bool HasNotch();
    static void SetNotchQuery(std::function<bool()> query) { sNotchQuery = std::move(query); }

private:
    inline static Vec2 sSize{1080, 1920};
    inline static bool sUpsideDown = false;
    inline static std::function<bool()> sNotchQuery;
};

}  // namespace sol
