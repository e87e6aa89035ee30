#pragma once
/// The settings store that the match state reads and writes: the one the game entry
/// registered. Match code has no store of its own, so a missing registration is a fault.
#include "framework/core/GameEntryBase.h"
#include "services/setting/SettingComponent.h"

namespace sol::game {

/// Throws StateError when no store is registered.
SettingComponent& MatchSettings();

}  // namespace sol::game
