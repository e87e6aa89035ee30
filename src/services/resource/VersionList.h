#pragma once
/// The version list of the resources: every file with its variant, groups, length and SHA-256.
/// The server's list says what the current resource version holds; the local list says what
/// has been downloaded and checked.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Record.h"

namespace sol {

struct ResourceEntry {
    std::string Name;
    /// Empty for a file that every variant uses.
    std::string Variant;
    std::vector<std::string> Groups;
    std::int64_t Length = 0;
    std::string Sha256;
    static constexpr auto Fields() {
        return std::tuple{Field{"Name", &ResourceEntry::Name}, Field{"Variant", &ResourceEntry::Variant},
                          Field{"Groups", &ResourceEntry::Groups}, Field{"Length", &ResourceEntry::Length},
                          Field{"Sha256", &ResourceEntry::Sha256}};
    }
    bool InGroup(const std::string& group) const;
};

struct VersionList {
    int InternalResourceVersion = 0;
    std::vector<ResourceEntry> Resources;
    static constexpr auto Fields() {
        return std::tuple{Field{"InternalResourceVersion", &VersionList::InternalResourceVersion},
                          Field{"Resources", &VersionList::Resources}};
    }
    const ResourceEntry* Find(const std::string& name) const;
};

/// Whether a served name may become a path below the resource folder: relative, and without
/// ".." anywhere, so that it cannot climb out.
bool IsSafeResourceName(const std::string& name);
/// The 32-bit hash code of a version list as the version record carries it: the first four
/// bytes of its SHA-256, big-endian, as a signed number.
std::int32_t VersionListHashCode(const std::string& content);

}  // namespace sol
