#include "engine/anim/SkeletonData.h"

namespace sol {

int SkeletonData::BoneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const SkeletonData> SkeletonData::Read(std::string_view json) {
    auto data = std::make_shared<SkeletonData>(FromJson<SkeletonData>(json));
    for (std::size_t i = 0; i < data->bones.size(); ++i) {
        const auto& bone = data->bones[i];
        if (bone.parent.empty()) continue;
        int parent = data->BoneIndex(bone.parent);
        if (parent < 0 || parent >= static_cast<int>(i)) {
            throw ParseError("bone '" + bone.name + "' has parent '" + bone.parent + "' missing or after it");
        }
    }
    for (const auto& slot : data->slots) {
        if (data->BoneIndex(slot.bone) < 0)
            throw ParseError("slot '" + slot.name + "' is on no bone '" + slot.bone + "'");
    }
    for (const auto& [name, animation] : data->animations) {
        for (const auto& [bone, timeline] : animation.bones) {
            (void)timeline;
            if (data->BoneIndex(bone) < 0) throw ParseError("animation '" + name + "' moves no bone '" + bone + "'");
        }
    }
    return data;
}

}  // namespace sol
