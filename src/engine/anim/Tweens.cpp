/*
 * Builds each tween from two closures: one reads the start value when the tween begins, the other
 * writes an absolute value for the eased progress. The closures share the start value through a
 * shared_ptr, as each holds its own copy of the captures. Since every write is computed from the
 * start value and not from the previous write, progress may jump or run backwards without drift.
 */
#include "engine/anim/Tweens.h"

#include <cmath>
#include <memory>
#include <vector>

namespace sol::Tweens {
namespace {

using detail::Lerp;

Tween& Make(Object& object, float seconds, std::function<void()> begin, std::function<void(float)> set) {
    return Of(object.GetScene()).Make<ValueTween>(Handle<Object>(object), seconds, std::move(begin), std::move(set));
}

/// Shake offsets: one random direction per shake, eased between, fading out if asked.
struct ShakePath {
    std::vector<Vec3> points;
    bool fadeOut = true;
    void Make(TweenSystem& system, float seconds, Vec3 strength, int vibrato) {
        // Half a second at vibrato 10 gives 5 random points, with fades 1, 0.8, 0.6, 0.4 and 0.2.
        // The zero points before and after them make 7 points, so 6 stretches.
        int count = std::max(1, static_cast<int>(std::round(seconds * static_cast<float>(std::max(vibrato, 1)))));
        points.assign(1, Vec3{});
        for (int i = 0; i < count; ++i) {
            float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
            Vec3 d{system.Random() * 2 - 1, system.Random() * 2 - 1, system.Random() * 2 - 1};
            points.push_back({d.x * strength.x * fade, d.y * strength.y * fade, d.z * strength.z * fade});
        }
        points.push_back(Vec3{});
    }
    // Needs Make to have run first. With 7 points, t = 0.25 gives place 1.5, halfway between
    // points 1 and 2. At t = 1 the index is held at 5 and the remainder is 1, which lands on the
    // closing zero point.
    Vec3 At(float t) const {
        float place = t * static_cast<float>(points.size() - 1);
        auto index = std::min(static_cast<std::size_t>(place), points.size() - 2);
        return Lerp(points[index], points[index + 1], place - static_cast<float>(index));
    }
};

Tween& Shake(Object& object, float seconds, Vec3 strength, int vibrato, bool fadeOut, std::function<Vec3()> get,
             std::function<void(Vec3)> set) {
    auto start = std::make_shared<Vec3>();
    auto path = std::make_shared<ShakePath>();
    path->fadeOut = fadeOut;
    TweenSystem& system = Of(object.GetScene());
    // The path is drawn when the tween begins, not when it is made, so the order in which shakes
    // start decides which random numbers each one gets.
    Tween& tween = Make(
        object, seconds,
        [start, path, get, &system, seconds, strength, vibrato] {
            *start = get();
            path->Make(system, seconds, strength, vibrato);
        },
        [start, path, set](float t) { set(*start + path->At(t)); });
    tween.SetEase(Ease::Linear);
    return tween;
}

}  // namespace

// Both ends are fixed at the call, so there is no start value to read, and with an empty handle no
// kill or pause by object reaches this tween.
Tween& Float(Scene& scene, float from, float to, float seconds, std::function<void(float)> set) {
    return Of(scene).Make<ValueTween>(Handle<Object>(), seconds, nullptr,
                                      [from, to, set](float t) { set(Lerp(from, to, t)); });
}

Tween& Delay(Scene& scene, float seconds, std::function<void()> callback) {
    Tween& tween = Of(scene).Make<ValueTween>(Handle<Object>(), seconds, nullptr, nullptr);
    // The callback takes the OnComplete slot, so setting OnComplete on the returned tween replaces
    // it.
    tween.SetEase(Ease::Linear).OnComplete(std::move(callback));
    return tween;
}

Tween& Move(Object& object, Vec3 to, float seconds) {
    auto from = std::make_shared<Vec3>();
    Handle<Object> target(object);
    return Make(
        object, seconds, [from, target] { *from = target->WorldPosition(); },
        [from, target, to](float t) { target->SetWorldPosition(Lerp(*from, to, t)); });
}

Tween& LocalMove(Object& object, Vec3 to, float seconds) {
    auto from = std::make_shared<Vec3>();
    Handle<Object> target(object);
    return Make(
        object, seconds, [from, target] { *from = target->LocalPosition(); },
        [from, target, to](float t) { target->SetLocalPosition(Lerp(*from, to, t)); });
}

Tween& LocalMoveX(Object& object, float to, float seconds) {
    auto from = std::make_shared<float>();
    Handle<Object> target(object);
    return Make(
        object, seconds, [from, target] { *from = target->LocalPosition().x; },
        [from, target, to](float t) {
            // Reads the position afresh and changes x alone, so a LocalMoveY on the same object
            // can run at the same time.
            Vec3 p = target->LocalPosition();
            p.x = Lerp(*from, to, t);
            target->SetLocalPosition(p);
        });
}

Tween& LocalMoveY(Object& object, float to, float seconds) {
    auto from = std::make_shared<float>();
    Handle<Object> target(object);
    return Make(
        object, seconds, [from, target] { *from = target->LocalPosition().y; },
        [from, target, to](float t) {
            Vec3 p = target->LocalPosition();
            p.y = Lerp(*from, to, t);
            target->SetLocalPosition(p);
        });
}

Tween& Scale(Object& object, Vec3 to, float seconds) {
    auto from = std::make_shared<Vec3>();
    Handle<Object> target(object);
    return Make(
        object, seconds, [from, target] { *from = target->LocalScale(); },
        [from, target, to](float t) { target->SetLocalScale(Lerp(*from, to, t)); });
}

Tween& Scale(Object& object, float to, float seconds) {
    auto from = std::make_shared<Vec3>();
    Handle<Object> target(object);
    return Make(
        object, seconds, [from, target] { *from = target->LocalScale(); },
        [from, target, to](float t) {
            // Writes z back at its start value each time, so another tween of z would be
            // overwritten.
            target->SetLocalScale({Lerp(from->x, to, t), Lerp(from->y, to, t), from->z});
        });
}

Tween& Rotate(Object& object, float toZ, float seconds) {
    auto from = std::make_shared<float>();
    Handle<Object> target(object);
    return Make(
        object, seconds, [from, target] { *from = target->WorldRotationZ(); },
        [from, target, toZ](float t) {
            Vec3 local = target->LocalRotation();
            // What the parents add to the rotation, measured on each write so that a parent
            // turning meanwhile is made up for. With world 30 and local 10 it is 20, so reaching
            // world 90 sets local z to 70.
            float above = target->WorldRotationZ() - local.z;
            local.z = Lerp(*from, toZ, t) - above;
            target->SetLocalRotation(local);
        });
}

Tween& Jump(Object& object, Vec3 to, float power, int jumps, float seconds, bool local) {
    auto from = std::make_shared<Vec3>();
    Handle<Object> target(object);
    jumps = std::max(jumps, 1);
    Tween& tween = Make(
        object, seconds, [from, target, local] { *from = local ? target->LocalPosition() : target->WorldPosition(); },
        [from, target, to, power, jumps, local](float t) {
            Vec3 p = Lerp(*from, to, t);
            // The whole part counts finished hops and the fraction is the place within the current
            // one. With 2 jumps, t = 0.25 gives phase 0.5, where 4 * 0.5 * 0.5 = 1 adds the full
            // power to y; each hop starts and ends with nothing added.
            float hop = t * static_cast<float>(jumps);
            float phase = hop - std::floor(hop);
            if (t >= 1) phase = 0;
            p.y += power * 4 * phase * (1 - phase);
            if (local) {
                target->SetLocalPosition(p);
            } else {
                target->SetWorldPosition(p);
            }
        });
    tween.SetEase(Ease::Linear);
    return tween;
}

Tween& ShakePosition(Object& object, float seconds, Vec3 strength, int vibrato, bool fadeOut) {
    Handle<Object> target(object);
    return Shake(
        object, seconds, strength, vibrato, fadeOut, [target] { return target->LocalPosition(); },
        [target](Vec3 v) { target->SetLocalPosition(v); });
}

Tween& PunchScale(Object& object, Vec3 punch, float seconds, int vibrato) {
    auto from = std::make_shared<Vec3>();
    Handle<Object> target(object);
    // Counts quarter waves over the whole tween, whatever its length in seconds, unlike the
    // shakes' vibrato.
    float swings = static_cast<float>(std::max(vibrato, 1));
    Tween& tween = Make(
        object, seconds, [from, target] { *from = target->LocalScale(); },
        [from, target, punch, swings](float t) {
            // A damped spring: full punch at the start, nothing at the end.
            float amount = std::sin(t * 3.14159265f * swings / 2) * (1 - t);
            if (t >= 1) amount = 0;
            target->SetLocalScale(*from + punch * amount);
        });
    tween.SetEase(Ease::Linear);
    return tween;
}

Sequence& NewSequence(Scene& scene) { return Of(scene).Make<Sequence>(); }

}  // namespace sol::Tweens
