#pragma once
/// The clock as one frame sees it. Times are seconds in 32-bit floats, as on the device; game
/// time is real time times the time scale, so a time scale of 0 stops game time only.
#include <cstdint>

namespace sol {

struct FrameTime {
    /// The fixed step of physics-like work (FixedUpdate, routines waiting for the fixed step).
    static constexpr float kFixedStep = 0.02f;

    float delta = 0;          // game seconds since the last frame (the fixed step inside FixedUpdate)
    float unscaledDelta = 0;  // real seconds since the last frame
    float time = 0;           // game seconds since the scene began
    float unscaledTime = 0;   // real seconds since the scene began
    float timeScale = 1;
    std::uint64_t frame = 0;       // frames stepped so far; the first frame is 1
    std::uint64_t fixedSteps = 0;  // fixed steps run so far
};

}  // namespace sol
