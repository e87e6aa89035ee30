#pragma once
/// The uniform random source of the rules: tap targets with several places, hint picks and
/// shuffles draw from it. Every source is seeded; a process-wide seed sequence hands each new
/// source its own seed, so a run started from one seed repeats exactly.
#include <cstdint>

namespace sol::rules {

class Random {
public:
    /// A source seeded with the next seed of the process-wide sequence.
    Random();
    explicit Random(std::uint64_t seed);

    /// A uniform integer from min up to but not including max; min itself when max <= min.
    int Range(int min, int max);

    /// Restarts the process-wide seed sequence (tests and tools call this first).
    static void SeedSequence(std::uint64_t seed);

private:
    std::uint64_t Next();
    std::uint64_t mState;
};

}  // namespace sol::rules
