/*
 * Edits and searches an ordered list of device records; the search needs an exact name, and list
 * order decides between duplicates.
 */
#include "game/entry/DeviceModelConfig.h"

namespace sol::game {

bool DeviceModelConfig::RemoveDeviceModelAt(std::size_t index) {
    if (index >= m_DeviceModels.size()) return false;
    // Later records move down one index, so references to them no longer hold.
    m_DeviceModels.erase(m_DeviceModels.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

int DeviceModelConfig::GetDefaultQualityLevel(std::string_view runningModelName) const {
    for (const auto& model : m_DeviceModels)
        if (model.ModelName() == runningModelName) return static_cast<int>(model.QualityLevel());
    return 0;
}

}  // namespace sol::game
