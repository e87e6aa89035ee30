#include "rules/Random.h"

#include <atomic>

namespace sol::rules {
namespace {

std::atomic<std::uint64_t> gSeedSequence{0x5eed5eed12345678ull};

// SplitMix64: small, fast, and every seed (0 included) gives a full-period stream.
std::uint64_t Mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random() {
    std::uint64_t sequence = gSeedSequence.fetch_add(0x9e3779b97f4a7c15ull);
    mState = Mix(sequence);
}

Random::Random(std::uint64_t seed) : mState(seed) {}

void Random::SeedSequence(std::uint64_t seed) { gSeedSequence = seed; }

std::uint64_t Random::Next() { return Mix(mState); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t value = Next();
    while (value >= limit)
        value = Next();
    return static_cast<int>(min + static_cast<std::int64_t>(value % span));
}

}  // namespace sol::rules
