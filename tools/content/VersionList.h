#pragma once
/// The version list of the built tree: every file the game loads with its length, SHA-256 and
/// resource groups, plus the version record that names the list by length and checksum. Also
/// the two copies made from a built tree: an update root and a package.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Step.h"

namespace content {

inline constexpr const char* kVersionListFile = "GameResourceVersion.json";
inline constexpr const char* kVersionRecordFile = "versionInfo.json";
inline constexpr const char* kBaseGroup = "Base";

struct VersionSettings {
    std::string gameVersion = "1.0.0";  ///< three numbers joined by '.'
    int resourceVersion = 1;
    std::string updateUrl;  ///< the update root the version record names; may be empty
};

class VersionListStep final : public Step {
public:
    explicit VersionListStep(VersionSettings settings) : mSettings(std::move(settings)) {}
    std::string Name() const override { return "version list"; }
    void Plan(BuildContext& context) override;
    int Phase() const override { return 2; }

private:
    VersionSettings mSettings;
};

/// The hash code the version record carries: the first four bytes of the SHA-256 of the
/// bytes, big-endian, as a signed 32-bit number (the resource manager checks the same).
std::int32_t HashCode(const std::string& bytes);
std::string Sha256Hex(const std::string& bytes);
/// gzip with no file name and no time stamp, so the same list always gives the same bytes.
std::string Gzip(const std::string& bytes);

/// The groups of each file below Assets/, read from the role and gift tables; a file no row
/// names belongs to the base group.
std::map<std::string, std::set<std::string>> GroupsOf(BuildContext& context);

/// The update root for any static web server: <root>/versionInfo.json and, below
/// <root>/<a_b_c_resource>/Android/, the version list, its gzip and every file.
void WriteUpdateRoot(const fs::path& builtTree, const fs::path& root, const VersionSettings& settings);

/// A copy of the built tree without the files that only the left-out groups need; its version
/// list names only the files it holds.
void WritePackage(const fs::path& builtTree, const fs::path& target, const std::set<std::string>& leaveOut);

/// "1.0.0" and 7 give "1_0_0_7"; a version that is not three numbers throws.
std::string ResourceVersionName(const std::string& gameVersion, int resourceVersion);

}  // namespace content
