#pragma once
/// Where named animation data comes from for one scene: skeletons by name, as layouts name
/// them, which the host (or the resource layer) looks up; and the seeds of the scene's
/// particle systems, drawn from the host's seed so a run with a seed repeats exactly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/scene/Scene.h"

namespace sol {

class AnimSystem : public SceneSystem {
public:
    static AnimSystem& Of(Scene& scene) { return scene.System<AnimSystem>(); }
    using SkeletonLookup = std::function<std::shared_ptr<const SkeletonData>(std::string_view)>;
    void SetSkeletons(SkeletonLookup lookup) { mSkeletons = std::move(lookup); }
    std::shared_ptr<const SkeletonData> FindSkeleton(std::string_view name) const {
        return mSkeletons ? mSkeletons(name) : nullptr;
    }

    /// The seed the particle seeds come from; it restarts their sequence.
    void SetSeed(std::uint64_t seed) {
        mSeed = seed;
        mDrawn = 0;
    }
    /// A seed for the next particle system that starts, different for each but the same
    /// sequence on every run from the same seed.
    std::uint64_t NextSeed() {
        // splitmix64 of the seed and a counter: neighbouring counters give unrelated seeds.
        std::uint64_t z = mSeed + 0x9e3779b97f4a7c15ULL * ++mDrawn;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    SkeletonLookup mSkeletons;
    std::uint64_t mSeed = 1;
    std::uint64_t mDrawn = 0;
};

}  // namespace sol
