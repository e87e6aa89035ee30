#pragma once
/// Where the running game's files are, for components that name files in layouts, and the
/// one rule for such names: a name is a path below its folder, never above it or absolute.
#include <filesystem>
#include <string_view>

#include "engine/scene/Scene.h"

namespace sol {

class ContentFolders : public SceneSystem {
public:
    static ContentFolders& Of(Scene& scene) { return scene.System<ContentFolders>(); }
    std::filesystem::path content;  // the built content, read-only
    std::filesystem::path data;     // the player's own files
};

/// folder/name+extension; throws KeyError for an empty name, an absolute one, or one that
/// climbs out of the folder with "..".
std::filesystem::path ContentPath(const std::filesystem::path& folder, std::string_view name,
                                  std::string_view extension = {});

}  // namespace sol
