/*
 * Clones a coin under its target, shifts it a little and lets curves or a plain tween carry it to
 * the target's origin.
 */
#include "game/dialogs/CoinFlight.h"

#include "base/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "framework/widgets/SmallAnimations.h"

namespace sol::game {

void CoinFlight::Launch(Object& source, Object& target, std::function<void(Object& coin)> landed) {
    // Measured in the target's space because the copy becomes its child; the flight then simply
    // ends at local zero.
    const Vec3 from = target.ToLocal(source.WorldPosition());
    Object& coin = source.Clone(&target);
    coin.SetName("FlyCoin");
    coin.SetActive(true);
    coin.SetLocalScale({1, 1, 1});
    coin.SetLocalRotation({0, 0, 0});
    auto& random = Random::Shared();
    const float dx = static_cast<float>(random.Range(kOffsetMin, kOffsetEnd));
    const float dy = static_cast<float>(random.Range(kOffsetMin, kOffsetEnd));
    coin.SetLocalPosition({from.x + dx, from.y + dy, 0});
    // The handle keeps `landed` from running on a coin destroyed in flight.
    auto arrive = [alive = Handle<Object>(coin), landed = std::move(landed)] {
        if (Object* flown = alive.Get(); flown && landed) landed(*flown);
    };
    if (auto* curve = coin.Get<Solitaire::CurveAnimation>()) {
        curve->StartAnimation({0, 0, 0}, arrive);
        return;
    }
    Tweens::LocalMove(coin, {0, 0, 0}, kGlideSeconds).SetEase(Ease::InQuad).OnComplete(arrive);
}

}  // namespace sol::game
