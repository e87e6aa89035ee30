#pragma once
/// Files on disk. A whole file is read or written at once; an atomic write never leaves a
/// half-written file behind: it writes a temporary file beside the target, syncs it and
/// renames it over the target, so a reader sees the old content or the new, never a mix.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"

namespace sol::File {

/// The whole file; throws IoError when it cannot be read.
std::string Read(const std::string& path);
/// The whole file, or nothing when it is missing or unreadable.
std::optional<std::string> TryRead(const std::string& path);
/// Replaces the file atomically (see above) and syncs its folder; throws IoError, leaving the
/// old file as it was, when any step fails.
void WriteAtomic(const std::string& path, std::string_view data);
/// Creates or replaces the file in place, without the atomic steps; throws IoError.
void Write(const std::string& path, std::string_view data);
/// Appends to the file, creating it; throws IoError.
void Append(const std::string& path, std::string_view data);

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
std::optional<std::uint64_t> Size(const std::string& path);
/// Creates the folder and its parents; throws IoError.
void CreateDirectories(const std::string& path);
/// Removes a file; false when it was not there. Throws IoError when it is there but stays.
bool Remove(const std::string& path);
/// Removes a folder with everything below it; the number of entries removed.
std::uintmax_t RemoveAll(const std::string& path);
/// Renames, replacing the target; throws IoError.
void Rename(const std::string& from, const std::string& to);
/// Every file below a folder (recursively), as full paths, in the file system's order.
std::vector<std::string> ListFiles(const std::string& folder, bool recursive = true);
/// The folder part and the name part of a path.
std::string Parent(const std::string& path);
std::string Name(const std::string& path);

}  // namespace sol::File
