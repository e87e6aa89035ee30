/*
 * Sets the popup's text from the scoring mode, activates its object and starts a routine that
 * deactivates it after kShowSeconds.
 */
#include "game/cards/ScoreEffect.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/match/GameSettings.h"

namespace sol::game {

void ScoreEffect::Show() {
    if (scoreText) scoreText->SetValue(GameSettings::Instance().isVegasSet ? "+5" : "+2");
    Owner().SetActive(true);
    StartRoutine(HideLater());
}

Routine ScoreEffect::HideLater() {
    co_await Wait(kShowSeconds);
    Owner().SetActive(false);
}

}  // namespace sol::game
