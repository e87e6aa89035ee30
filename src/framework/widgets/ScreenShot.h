#pragma once
/// Saves a capture of the whole screen to the PNG file named in the layout, at the end of
/// the frame in which Shot is called.
#include <functional>
#include <string>

#include "engine/anim/Ease.h"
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

/// What a stored open-animation setting offers the panel that plays it.
class IAnimationConfig {
public:
    virtual ~IAnimationConfig() = default;
    virtual void Init() = 0;
    virtual void Open(Object& tran) = 0;
    virtual void Close() = 0;
};

/// The stored settings of an open animation: its length and ease. Nothing plays them here.
class SimpleTweenAnimation : public IAnimationConfig {
public:
    float time = 0.5f;  // seconds
    Ease ease = Ease::OutBack;
    void Init() override {}
    /// Writes a gated line; it moves nothing.
    void Open(Object& tran) override;
    void Close() override {}
};

}  // namespace sol
