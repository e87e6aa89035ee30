#pragma once
/// The contact sheet of a tour: every picture it wrote, small, in a grid on the ink of the
/// palette, each with its name below it, so that all screens can be judged at one glance.
#include <filesystem>
#include <string>
#include <vector>

namespace sol::tour {

struct SheetEntry {
    std::string name;
    std::filesystem::path picture;
};

/// Writes the sheet as a PNG; false (with the reason in error) when a picture cannot be read
/// or the sheet cannot be written.
bool WriteContactSheet(const std::vector<SheetEntry>& entries, const std::filesystem::path& file, std::string& error);

}  // namespace sol::tour
