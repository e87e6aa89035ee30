#include "game/cards/Register.h"

#include "engine/scene/Register.h"
#include "game/cards/BezierAction.h"
#include "game/cards/CardTable.h"
#include "game/cards/ScoreEffect.h"

namespace sol::game {

void RegisterCardComponents() {
    RegisterComponent<CardTable>("CardTable");
    RegisterComponent<BezierAction>("BezierAction");
    RegisterComponent<ScoreEffect>("ScoreEffect");
}

}  // namespace sol::game
