#pragma once
/// Saves a capture of the whole screen to the PNG file named in the layout, at the end of
/// the frame in which Shot is called.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Pixels.h"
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
    /// Writes a drawn frame to a PNG file the way the host's capture does: a factor above 1
    /// repeats every pixel that many times across and down. The frame is not drawn again at
    /// the higher resolution, because a drawing of the canvas alone would leave out the
    /// camera's image effects (a screen blur) that the screen shows. A relative file lies under
    /// `folder`. Returns the file written; throws IoError when it cannot be.
    static std::filesystem::path WriteFrame(const Pixels& frame, const std::string& file, int superSize,
                                            const std::filesystem::path& folder);

    static constexpr auto Fields() {
        return std::tuple{Field{"Path", &ScreenShot::Path}, Field{"SuperSize", &ScreenShot::SuperSize}};
    }
    /// A layout binds a button to the shot.
    static constexpr auto Methods() { return std::tuple{Method{"Shot", &ScreenShot::Shot}}; }

private:
    static Routine CaptureAtEndOfFrame(std::string file, int superSize);
    inline static Capture sCapture;
};

}  // namespace sol
