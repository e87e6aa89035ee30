/*
 * Builds a keyed list from the two parsed reward columns and answers lookups by key or by
 * position, throwing when nothing matches.
 */
#include "game/data/CFActivityInfo.h"

#include "base/Error.h"

namespace sol::game {

// The whole list is assigned anew, so calling this again adds no duplicates.
void CFActivityInfo::GeneratePropertyArray() { m_RewardId = {{6, mRewardId6}, {12, mRewardId12}}; }

int CFActivityInfo::GetRewardId(int id) const {
    for (auto& [key, reward] : m_RewardId)
        if (key == id) return reward;
    throw KeyError("GetRewardId with invalid id '" + std::to_string(id) + "'.");
}

int CFActivityInfo::GetRewardIdAt(int index) const {
    if (index < 0 || index >= RewardIdCount())
        throw IndexError("GetRewardIdAt with invalid index '" + std::to_string(index) + "'.");
    return m_RewardId[static_cast<std::size_t>(index)].second;
}

}  // namespace sol::game
