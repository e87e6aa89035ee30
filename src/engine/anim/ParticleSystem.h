#pragma once
/// Particles: sprites born at a rate (and in a burst at the start), flying out in a cone,
/// pulled by gravity, growing or shrinking and changing colour over their life. They sort by
/// their own sorting order among the canvases. A system that has played out rests: it
/// changes nothing and so draws nothing new. The random numbers come from a seed (one set
/// here, else one drawn from the scene's seed when the system wakes), so a run repeats exactly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"

namespace sol {

class ParticleSystem : public Drawable {
public:
    void Play();
    /// Stops emitting; the particles alive fly on unless clear.
    void Stop(bool clear = false);
    /// Emitting, or particles still alive.
    bool IsAlive() const { return mEmitting || !mParticles.empty(); }
    std::size_t ParticleCount() const { return mParticles.size(); }
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order);
    void SetSeed(std::uint64_t seed) {
        mRandom = seed ? seed : 1;
        mSeeded = true;
    }
    /// Emits count particles now.
    void Emit(int count);

    void Draw(DrawContext& context) override;

    static constexpr auto Fields() {
        return std::tuple{Field{"Duration", &ParticleSystem::mDuration},
                          Field{"Looping", &ParticleSystem::mLooping},
                          Field{"PlayOnAwake", &ParticleSystem::mPlayOnAwake},
                          Field{"Lifetime", &ParticleSystem::mLifetime},
                          Field{"Speed", &ParticleSystem::mSpeed},
                          Field{"Direction", &ParticleSystem::mDirection},
                          Field{"Spread", &ParticleSystem::mSpread},
                          Field{"StartSize", &ParticleSystem::mStartSize},
                          Field{"EndSize", &ParticleSystem::mEndSize},
                          Field{"StartColor", &ParticleSystem::mStartColor},
                          Field{"EndColor", &ParticleSystem::mEndColor},
                          Field{"Gravity", &ParticleSystem::mGravity},
                          Field{"Rate", &ParticleSystem::mRate},
                          Field{"Burst", &ParticleSystem::mBurst},
                          Field{"MaxParticles", &ParticleSystem::mMaxParticles},
                          Field{"Sprite", &ParticleSystem::mSprite},
                          Field{"SortingOrder", &ParticleSystem::mSortingOrder},
                          Field{"WorldSpace", &ParticleSystem::mWorldSpace}};
    }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        Vec2 position;  // local, or world with WorldSpace
        Vec2 velocity;
        float age = 0;
        float life = 1;
    };
    float Random();
    float mDuration = 1;
    bool mLooping = true;
    bool mPlayOnAwake = true;
    float mLifetime = 1;
    float mSpeed = 100;
    float mDirection = 90;  // degrees; 90 is up
    float mSpread = 360;    // degrees of the cone
    float mStartSize = 20;
    float mEndSize = 0;
    Color mStartColor;
    Color mEndColor{1, 1, 1, 0};
    Vec2 mGravity;
    float mRate = 10;  // particles per second
    int mBurst = 0;
    int mMaxParticles = 200;
    std::string mSprite;
    int mSortingOrder = 0;
    bool mWorldSpace = false;

    bool mEmitting = false;
    float mPlayed = 0;
    float mDebt = 0;
    std::uint64_t mRandom = 0x9e3779b97f4a7c15ULL;
    bool mSeeded = false;
    std::vector<Particle> mParticles;
    Mesh mMesh;
};

}  // namespace sol
