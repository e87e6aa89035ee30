#pragma once
/// A list of device models with the quality level each should run at, and the level for the
/// device the game runs on. The desktop game makes none; it is kept for a phone build.
#include <string_view>
#include <vector>

#include "framework/data/QXModelBase.h"

namespace sol::game {

class DeviceModelConfig {
public:
    std::vector<DeviceModel>& GetDeviceModels() { return m_DeviceModels; }
    /// Appends an empty record and answers it.
    DeviceModel& NewDeviceModel() { return m_DeviceModels.emplace_back(); }
    /// False for an index outside the list.
    bool RemoveDeviceModelAt(std::size_t index);
    /// The level of the first record for this model name; 0 when none matches.
    int GetDefaultQualityLevel(std::string_view runningModelName) const;

private:
    std::vector<DeviceModel> m_DeviceModels;
};

}  // namespace sol::game
