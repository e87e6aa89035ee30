/*
 * Produces repeatable pseudo-random numbers from four words of state. Seed fills that state, and
 * the integer and float ranges both draw from NextBits, so every draw moves the one sequence on
 * and the order of calls matters for repeating a run. Nothing here locks, so threads sharing a
 * generator must synchronise.
 */
#include "base/Random.h"

namespace sol {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances the seed through its reference, so the four words differ and even seed 0
    // avoids the all-zero state, which xoshiro could never leave.
    for (auto& word : mState)
        word = SplitMix(seed);
}

std::uint64_t Random::NextBits() {
    // xoshiro256**: fast, well distributed and fully specified, unlike the std engines' maps.
    std::uint64_t result = Rotl(mState[1] * 5, 7) * 9;
    // Must be taken before mState[1] changes below.
    std::uint64_t t = mState[1] << 17;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = Rotl(mState[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can exceed int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % span);
    std::uint64_t bits = NextBits();
    // limit is a multiple of span, so each remainder comes from equally many draws.
    while (bits >= limit)
        bits = NextBits();
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::FloatRange(float min, float max) {
    // 2^24 + 1 equally likely steps, so that both ends can come up.
    constexpr std::uint64_t kSteps = (1u << 24) + 1;
    std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % kSteps);
    std::uint64_t bits = NextBits();
    while (bits >= limit)
        bits = NextBits();
    float t = static_cast<float>(bits % kSteps) / static_cast<float>(1u << 24);
    float value = min + (max - min) * t;
    // Returns max itself, since min + (max - min) can round to a neighbour.
    return t >= 1.0f ? max : value;
}

Random& Random::Shared() {
    static Random shared(0x5eed);
    return shared;
}

}  // namespace sol
