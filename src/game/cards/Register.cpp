#include "game/cards/Register.h"

#include "engine/scene/Register.h"
#include "game/cards/CardTable.h"

namespace sol::game {

void RegisterCardComponents() { RegisterComponent<CardTable>("CardTable"); }

}  // namespace sol::game
