#pragma once
/// Where named animation data comes from for one scene: skeletons by name, as layouts name
/// them. The host (or the resource layer) sets the lookup.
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

private:
    SkeletonLookup mSkeletons;
};

}  // namespace sol
