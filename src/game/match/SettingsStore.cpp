/*
 * Looks the store up on each call and keeps no copy of it.
 */
#include "game/match/SettingsStore.h"

#include "base/Error.h"

namespace sol::game {

SettingComponent& MatchSettings() {
    if (!GameEntryBase::Setting) throw StateError("no settings store is registered");
    return *GameEntryBase::Setting;
}

}  // namespace sol::game
