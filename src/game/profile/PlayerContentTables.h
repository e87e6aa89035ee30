#pragma once
/// Fills the player profile's content lookups from the loaded role and gift tables, so that
/// the profile answers paths and offers from the shipped rows.
#include "game/profile/PlayerManager.h"

namespace sol {
class DataTableComponent;
}

namespace sol::game {

/// The lookups over the tables of this component, which must outlive them. Remote gift
/// settings come from the remote configuration; assets are looked up in the resource manager.
PlayerContentSource PlayerContentFromTables(const DataTableComponent& tables);

}  // namespace sol::game
