/*
 * Joins a name to its folder by checking the path's text alone, never the disk.
 */
#include "engine/app/ContentPath.h"

#include <string>

#include "base/Error.h"

namespace sol {

std::filesystem::path ContentPath(const std::filesystem::path& folder, std::string_view name,
                                  std::string_view extension) {
    const std::filesystem::path relative{std::string(name)};
    bool climbs = false;
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would
    // end inside the folder.
    for (const auto& part : relative)
        climbs = climbs || part == "..";
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || climbs)
        throw KeyError("'" + std::string(name) + "' is not a name inside " + folder.string());
    return folder / (std::string(name) + std::string(extension));
}

}  // namespace sol
