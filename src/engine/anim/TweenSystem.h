#pragma once
/// Owns and steps the tweens of a scene, after Update, routines and timers. Tweens made by a
/// tween's own callback start moving in the next frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/scene/Scene.h"

namespace sol {

class TweenSystem : public SceneSystem {
public:
    template <class T, class... A>
    T& Make(A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        T& out = *made;
        out.mSystem = this;
        mTweens.push_back(std::move(made));
        return out;
    }
    /// Takes a tween out of the top level, for a sequence to own.
    std::unique_ptr<Tween> Release(Tween& tween);

    /// Tweens whose target is this object; each answers how many it touched.
    int Kill(const Object& target, bool complete = false);
    int Pause(const Object& target);
    int Play(const Object& target);
    bool IsTweening(const Object& target) const;
    std::size_t Count() const;

    /// The seed of shakes and other random tweens, so a run repeats exactly.
    void SetSeed(std::uint64_t seed) { mRandom = seed; }
    /// A number in 0..1 from the seeded sequence.
    float Random();

    void Tick(Scene& scene) override;

private:
    std::vector<std::unique_ptr<Tween>> mTweens;
    std::uint64_t mRandom = 0x2545f4914f6cdd1dULL;
    int mDepth = 0;
};

}  // namespace sol
