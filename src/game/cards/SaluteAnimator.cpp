#include "game/cards/SaluteAnimator.h"

#include "base/Log.h"
#include "game/match/GameSettings.h"

namespace sol::game {

void SaluteAnimator::Show(int) {
    if (GameSettings::Instance().isEffectSet) Log::Debug(">>> 放牌粒子");
}

}  // namespace sol::game
