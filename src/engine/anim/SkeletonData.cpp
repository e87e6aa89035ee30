/*
 * Turns skeleton JSON into checked data and answers lookups on it. Read parses the text, rejects
 * broken references between bones, slots and animations, and then works out the spans in which an
 * animation's keys change. MovesBetween searches those spans, so it depends on Read having filled
 * them.
 */
#include "engine/anim/SkeletonData.h"

namespace sol {

// A linear search; with duplicate names the first bone is found, and -1 means none.
int SkeletonData::BoneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

/// Adds the spans between neighbouring keys whose values differ.
template <class Differ>
void AddMoving(const std::vector<BoneKey>& keys, Differ differ, std::vector<std::pair<float, float>>& out) {
    // Starts at the second key, so a timeline with fewer than two keys adds no span.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (differ(keys[i - 1], keys[i])) out.emplace_back(keys[i - 1].time, keys[i].time);
}

}  // namespace

bool SkeletonAnimationData::MovesBetween(float from, float to) const {
    for (const auto& [start, end] : moving)
        if (from <= end && to >= start) return true;
    return false;
}

std::shared_ptr<const SkeletonData> SkeletonData::Read(std::string_view json) {
    auto data = std::make_shared<SkeletonData>(FromJson<SkeletonData>(json));
    for (std::size_t i = 0; i < data->bones.size(); ++i) {
        const auto& bone = data->bones[i];
        if (bone.parent.empty()) continue;
        int parent = data->BoneIndex(bone.parent);
        // Demanding a smaller index also rules out a bone that is its own parent and any cycle,
        // and lets a pose be built in one forward pass.
        if (parent < 0 || parent >= static_cast<int>(i)) {
            throw ParseError("bone '" + bone.name + "' has parent '" + bone.parent + "' missing or after it");
        }
    }
    for (const auto& slot : data->slots) {
        if (data->BoneIndex(slot.bone) < 0)
            throw ParseError("slot '" + slot.name + "' is on no bone '" + slot.bone + "'");
    }
    auto pointMoves = [](const BoneKey& a, const BoneKey& b) { return a.x != b.x || a.y != b.y; };
    auto turnMoves = [](const BoneKey& a, const BoneKey& b) { return a.value != b.value; };
    for (auto& [name, animation] : data->animations) {
        for (const auto& [bone, timeline] : animation.bones) {
            if (data->BoneIndex(bone) < 0) throw ParseError("animation '" + name + "' moves no bone '" + bone + "'");
            // The spans of all bones and channels share one unsorted list and may overlap.
            AddMoving(timeline.translate, pointMoves, animation.moving);
            AddMoving(timeline.rotate, turnMoves, animation.moving);
            AddMoving(timeline.scale, pointMoves, animation.moving);
        }
    }
    return data;
}

}  // namespace sol
