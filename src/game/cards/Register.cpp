/*
 * Ties eight component classes to the text names they are registered under, each name spelled like
 * its class. CardItem is not in the list: DressCardView adds it to a card's object in code, as it
 * does CardImage and CardShadow.
 */
#include "game/cards/Register.h"

#include "engine/scene/Register.h"
#include "game/cards/BeatEffect.h"
#include "game/cards/BezierAction.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/cards/SaluteAnimator.h"
#include "game/cards/ScoreEffect.h"
#include "game/cards/dance/DanceIniter.h"
#include "game/cards/dance/DanceManager.h"

namespace sol::game {

void RegisterCardComponents() {
    RegisterComponent<CardTable>("CardTable");
    RegisterComponent<CardHasChild>("CardHasChild");
    RegisterComponent<BezierAction>("BezierAction");
    RegisterComponent<ScoreEffect>("ScoreEffect");
    RegisterComponent<BeatEffect>("BeatEffect");
    RegisterComponent<SaluteAnimator>("SaluteAnimator");
    RegisterComponent<DanceIniter>("DanceIniter");
    RegisterComponent<DanceManager>("DanceManager");
}

}  // namespace sol::game
