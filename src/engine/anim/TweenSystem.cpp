/*
 * Steps the scene's tweens once per tick and finds them by target object. Tween callbacks may add,
 * release or kill tweens while the list is being walked, so during a tick slots are emptied rather
 * than erased, and the list is compacted after the loop. Code walking the list must therefore
 * expect null and killed entries.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>

namespace sol {

// Null when the tween is not at the top level, as when a sequence already owns it.
std::unique_ptr<Tween> TweenSystem::Release(Tween& tween) {
    auto it = std::find_if(mTweens.begin(), mTweens.end(), [&](const auto& t) { return t.get() == &tween; });
    if (it == mTweens.end()) return nullptr;
    auto owned = std::move(*it);
    if (mDepth > 0) {
        it->reset();  // erased after the tick, so the tick's indexes stay good
    } else {
        mTweens.erase(it);
    }
    return owned;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    int count = 0;
    // Walks by index and rereads the size, because a completion callback may make tweens and so
    // move the vector's storage.
    for (std::size_t i = 0; i < mTweens.size(); ++i) {
        Tween* tween = mTweens[i].get();
        if (tween && !tween->IsKilled() && tween->Target().Get() == &target) {
            tween->Kill(complete);
            ++count;
        }
    }
    return count;
}

int TweenSystem::Pause(const Object& target) {
    int count = 0;
    for (auto& tween : mTweens) {
        if (tween && !tween->IsKilled() && tween->Target().Get() == &target) {
            tween->Pause();
            ++count;
        }
    }
    return count;
}

int TweenSystem::Play(const Object& target) {
    int count = 0;
    for (auto& tween : mTweens) {
        if (tween && !tween->IsKilled() && tween->Target().Get() == &target) {
            tween->Play();
            ++count;
        }
    }
    return count;
}

bool TweenSystem::IsTweening(const Object& target) const {
    return std::any_of(mTweens.begin(), mTweens.end(), [&](const auto& t) {
        return t && !t->IsKilled() && t->IsPlaying() && t->Target().Get() == &target;
    });
}

std::size_t TweenSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(mTweens.begin(), mTweens.end(), [](const auto& t) { return t && !t->IsKilled(); }));
}

float TweenSystem::Random() {
    // xorshift64*: small, and the same on every machine.
    mRandom ^= mRandom >> 12;
    mRandom ^= mRandom << 25;
    mRandom ^= mRandom >> 27;
    std::uint64_t value = mRandom * 0x2545f4914f6cdd1dULL;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(value >> 40) / static_cast<float>(1ULL << 24);
}

void TweenSystem::Tick(Scene& scene) {
    // Most ticks at rest run no tween: a look at the list and nothing else.
    if (mTweens.empty()) return;
    const FrameTime& time = scene.Time();
    ++mDepth;
    // Fixed before the loop, so tweens added by callbacks wait for the next tick.
    const std::size_t count = mTweens.size();
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = mTweens[i].get();
        if (!tween || tween->IsKilled()) continue;
        any = true;
        tween->Advance(time.delta);
    }
    --mDepth;
    if (any || count != mTweens.size()) {
        std::erase_if(mTweens, [](const auto& t) { return !t || t->IsKilled(); });
    }
}

}  // namespace sol
