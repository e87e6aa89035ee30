/*
 * Logs one fixed line per call while isEffectSet is on, and otherwise does nothing.
 */
#include "game/cards/SaluteAnimator.h"

#include "framework/core/QXDebug.h"
#include "game/match/GameSettings.h"

namespace sol::game {

void SaluteAnimator::Show(int) {
    if (GameSettings::Instance().isEffectSet) QXDebug::Log(">>> 放牌粒子", QXDebug::blackTheme);
}

}  // namespace sol::game
