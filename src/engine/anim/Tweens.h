#pragma once
/// Short calls that make tweens of an object's pose and of any value:
///
///     Tweens::Scale(card, 1.1f, 0.1f).SetLoops(2, LoopType::Yoyo);
///     auto& s = Tweens::NewSequence(scene);
///     s.Append(Tweens::LocalMove(card, a, 0.2f)).Join(Tweens::Scale(card, 1.2f, 0.2f)).AppendCallback(done);
///
/// Each answers the new tween, which starts in the next tween step of the frame.
#include <functional>

#include "base/Vec.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace sol::Tweens {

inline TweenSystem& Of(Scene& scene) { return scene.System<TweenSystem>(); }

namespace detail {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace detail

/// Any value of the target from what get answers at the start to `to`.
template <class V>
Tween& To(Object& target, std::function<V()> get, std::function<void(V)> set, V to, float seconds) {
    auto from = std::make_shared<V>();
    return Of(target.GetScene())
        .Make<ValueTween>(
            Handle<Object>(target), seconds, [from, get] { *from = get(); },
            [from, set, to](float t) { set(detail::Lerp(*from, to, t)); });
}

/// A value with no target object (it lives until it ends or is killed).
Tween& Float(Scene& scene, float from, float to, float seconds, std::function<void(float)> set);
/// Calls back after a delay, as a tween (so it can be put in sequences, paused and killed).
Tween& Delay(Scene& scene, float seconds, std::function<void()> callback);

Tween& Move(Object& object, Vec3 to, float seconds);
Tween& LocalMove(Object& object, Vec3 to, float seconds);
Tween& LocalMoveX(Object& object, float to, float seconds);
Tween& LocalMoveY(Object& object, float to, float seconds);
Tween& Scale(Object& object, Vec3 to, float seconds);
/// x and y to `to`; z stays.
Tween& Scale(Object& object, float to, float seconds);
/// World rotation about z, in degrees.
Tween& Rotate(Object& object, float toZ, float seconds);
/// Hops to a place: `jumps` arcs of height `power` on the way.
Tween& Jump(Object& object, Vec3 to, float power, int jumps, float seconds, bool local = false);
/// Shakes about the start position and returns to it. `vibrato` is shakes per second; the
/// directions come from the system's seed.
Tween& ShakePosition(Object& object, float seconds, Vec3 strength, int vibrato = 10, bool fadeOut = true);
/// Overshoots to start + punch and springs back.
Tween& PunchScale(Object& object, Vec3 punch, float seconds, int vibrato = 10);

Sequence& NewSequence(Scene& scene);

/// Every tween whose target is this object: kill (with or without completion), pause, play.
inline int Kill(Object& target, bool complete = false) { return Of(target.GetScene()).Kill(target, complete); }
inline int Pause(Object& target) { return Of(target.GetScene()).Pause(target); }
inline int Play(Object& target) { return Of(target.GetScene()).Play(target); }
inline bool IsTweening(Object& target) { return Of(target.GetScene()).IsTweening(target); }

}  // namespace sol::Tweens
