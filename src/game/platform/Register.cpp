#include "game/platform/Register.h"

#include "engine/scene/Register.h"
#include "game/platform/GamePlatform.h"

namespace sol::game {

void RegisterPlatformComponents() { RegisterComponent<GamePlatform>("GamePlatform"); }

}  // namespace sol::game
