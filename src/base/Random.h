#pragma once
/// A seeded pseudo-random source. The same seed gives the same draws on every machine and
/// standard library, so a test run with a seed repeats exactly. The host seeds the shared one.
#include <cstdint>

namespace sol {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    /// A uniform integer from `min` up to but not including `max`; `min` when max <= min.
    int Range(int min, int max);
    int Range(int max) { return Range(0, max); }
    /// A uniform float from `min` to `max`, both ends included.
    float FloatRange(float min, float max);
    float FloatRange(float max) { return FloatRange(0, max); }
    /// A uniform double in [0, 1).
    std::uint64_t NextBits();

    /// The process-wide generator that the game's random picks use.
    static Random& Shared();

private:
    std::uint64_t mState[4] = {};
};

}  // namespace sol
