#pragma once
/// The device id of a desktop installation: random, made on the first start and kept in the
/// data folder, so that it names this installation and nothing about the machine or its user.
#include <string>

namespace sol::DesktopDeviceId {

/// The file below the data folder that keeps it.
inline constexpr const char* FileName = "device-id";

/// The kept id, or a new one written there first; a kept file that is not an id is replaced.
/// When the new id cannot be written it still serves this run, with a warning.
std::string LoadOrCreate(const std::string& dataFolder);

}  // namespace sol::DesktopDeviceId
