#pragma once
/// Saves a capture of the whole screen to the PNG file named in the layout, at the end of
/// the frame in which Shot is called.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace sol {

class ScreenShot : public Component {
public:
    std::string Path;
    int SuperSize = 0;  // 0 and 1 mean the screen's own resolution

    /// How the host captures the screen: into a file, at a resolution factor.
    using Capture = std::function<void(const std::string& file, int superSize)>;
    static void SetCapture(Capture capture) { sCapture = std::move(capture); }
    void Shot();

    static constexpr auto Fields() {
        return std::tuple{Field{"Path", &ScreenShot::Path}, Field{"SuperSize", &ScreenShot::SuperSize}};
    }

private:
    Routine CaptureAtEndOfFrame(std::string file, int superSize);
    inline static Capture sCapture;
};

}  // namespace sol
