#pragma once
/// A skeleton as data, read from JSON: bones in a tree with their rest poses, slots that hang a
/// picture on a bone, and named animations with key frames per bone and named events.
///
///     {"bones": [{"name": "root"}, {"name": "wand", "parent": "root", "y": 40}],
///      "slots": [{"name": "wand", "bone": "wand", "sprite": "fx/wand", "width": 60, "height": 200}],
///      "animations": {"wait_1": {"duration": 1, "bones": {"wand": {"rotate": [{"time": 0, "value": 0},
///                     {"time": 1, "value": 360}]}}, "events": [{"time": 0.5, "name": "spark"}]}}}
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Record.h"

namespace sol {

struct BoneData {
    std::string name;
    std::string parent;  // empty for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    static constexpr auto Fields() {
        return std::tuple{Field{"name", &BoneData::name},
                          Field{"parent", &BoneData::parent},
                          Field{"x", &BoneData::x},
                          Field{"y", &BoneData::y},
                          Field{"rotation", &BoneData::rotation},
                          Field{"scaleX", &BoneData::scaleX},
                          Field{"scaleY", &BoneData::scaleY}};
    }
};

struct SlotData {
    std::string name;
    std::string bone;
    std::string sprite;
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"name", &SlotData::name},     Field{"bone", &SlotData::bone},
                          Field{"sprite", &SlotData::sprite}, Field{"x", &SlotData::x},
                          Field{"y", &SlotData::y},           Field{"rotation", &SlotData::rotation},
                          Field{"width", &SlotData::width},   Field{"height", &SlotData::height}};
    }
};

/// One key: translate and scale read x and y, rotate reads value (degrees).
struct BoneKey {
    float time = 0;
    float x = 0, y = 0, value = 0;
    static constexpr auto Fields() {
        return std::tuple{Field{"time", &BoneKey::time}, Field{"x", &BoneKey::x}, Field{"y", &BoneKey::y},
                          Field{"value", &BoneKey::value}};
    }
};

struct BoneTimeline {
    std::vector<BoneKey> translate, rotate, scale;
    static constexpr auto Fields() {
        return std::tuple{Field{"translate", &BoneTimeline::translate}, Field{"rotate", &BoneTimeline::rotate},
                          Field{"scale", &BoneTimeline::scale}};
    }
};

struct SkeletonEventKey {
    float time = 0;
    std::string name;
    static constexpr auto Fields() {
        return std::tuple{Field{"time", &SkeletonEventKey::time}, Field{"name", &SkeletonEventKey::name}};
    }
};

struct SkeletonAnimationData {
    float duration = 0;
    std::map<std::string, BoneTimeline> bones;
    std::vector<SkeletonEventKey> events;
    /// The spans of time (seconds, from and to) in which some bone moves, made when read:
    /// outside them the pose holds still, and a playing animation need not be posed anew.
    std::vector<std::pair<float, float>> moving;
    /// Whether any bone moves between two times of the animation (from before to).
    bool MovesBetween(float from, float to) const;
    static constexpr auto Fields() {
        return std::tuple{Field{"duration", &SkeletonAnimationData::duration},
                          Field{"bones", &SkeletonAnimationData::bones},
                          Field{"events", &SkeletonAnimationData::events}};
    }
};

struct SkeletonData {
    std::vector<BoneData> bones;  // a parent comes before its children
    std::vector<SlotData> slots;  // in draw order
    std::map<std::string, SkeletonAnimationData> animations;
    static constexpr auto Fields() {
        return std::tuple{Field{"bones", &SkeletonData::bones}, Field{"slots", &SkeletonData::slots},
                          Field{"animations", &SkeletonData::animations}};
    }

    /// Reads and checks a skeleton; a parent or bone that is not there, or a bone before its
    /// parent, throws ParseError.
    static std::shared_ptr<const SkeletonData> Read(std::string_view json);
    int BoneIndex(std::string_view name) const;
};

}  // namespace sol
