#include "game/cards/Register.h"

#include "engine/scene/Register.h"
#include "game/cards/BezierAction.h"
#include "game/cards/CardTable.h"

namespace sol::game {

void RegisterCardComponents() {
    RegisterComponent<CardTable>("CardTable");
    RegisterComponent<BezierAction>("BezierAction");
}

}  // namespace sol::game
