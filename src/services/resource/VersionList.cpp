/*
 * Answers questions about a version list: group membership, lookup by name, whether a name may be
 * used, and the list's hash code.
 */
#include "services/resource/VersionList.h"

#include <algorithm>

#include "base/Crypto.h"

namespace sol {

bool ResourceEntry::InGroup(const std::string& group) const {
    // An empty group matches every entry, even one without groups.
    return group.empty() || std::find(Groups.begin(), Groups.end(), group) != Groups.end();
}

// The first of duplicate names wins; the pointer goes stale once Resources reallocates.
const ResourceEntry* VersionList::Find(const std::string& name) const {
    for (auto& entry : Resources) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

bool IsSafeResourceName(const std::string& name) {
    // Refuses "a..b" too, since ".." is sought anywhere.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find("..") != std::string::npos) return false;
    if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return false;
    return name.find('\0') == std::string::npos;
}

std::int32_t VersionListHashCode(const std::string& content) {
    auto digest = Crypto::Sha256(content);
    // Digest bytes FF FF FF FE give 0xFFFFFFFE, returned as -2.
    std::uint32_t code = (std::uint32_t{digest[0]} << 24) | (std::uint32_t{digest[1]} << 16) |
                         (std::uint32_t{digest[2]} << 8) | std::uint32_t{digest[3]};
    return static_cast<std::int32_t>(code);
}

}  // namespace sol
