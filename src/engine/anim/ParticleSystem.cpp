/*
 * Emits, moves and draws short-lived square particles. Awake seeds the random state before it
 * calls Play, since Emit draws from it; Update ages the particles and adds new ones, and Draw
 * turns the living ones into one mesh and one command.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace sol {
namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// This is xorshift64*: the top 24 bits of the product over 2^24, so the result is at least 0 and
// below 1 and fits a float exactly. The state must not be 0, which the shifts would leave at 0.
float ParticleSystem::Random() {
    mRandom ^= mRandom >> 12;
    mRandom ^= mRandom << 25;
    mRandom ^= mRandom >> 27;
    return static_cast<float>((mRandom * 0x2545f4914f6cdd1dULL) >> 40) / static_cast<float>(1ULL << 24);
}

void ParticleSystem::Awake() {
    if (!mSeeded) SetSeed(AnimSystem::Of(GetScene()).NextSeed());
    if (mPlayOnAwake) Play();
}

void ParticleSystem::Play() {
    mEmitting = true;
    mPlayed = 0;
    mDebt = 0;
    if (mBurst > 0) Emit(mBurst);
    GetScene().MarkChanged();
}

void ParticleSystem::Stop(bool clear) {
    mEmitting = false;
    if (clear) mParticles.clear();
    GetScene().MarkChanged();
}

void ParticleSystem::SetSortingOrder(int order) {
    mSortingOrder = order;
    GetScene().MarkChanged();
}

void ParticleSystem::Emit(int count) {
    Vec2 origin = mWorldSpace ? Owner().WorldPosition().XY() : Vec2{};
    for (int i = 0; i < count && static_cast<int>(mParticles.size()) < mMaxParticles; ++i) {
        // Half the spread goes to either side: direction 90 with spread 30 gives angles from 75 to
        // 105 degrees.
        float angle = (mDirection + (Random() - 0.5f) * mSpread) * kDegreesToRadians;
        Particle p;
        p.position = origin;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * mSpeed;
        // The floor keeps Draw, which divides by the life, from dividing by zero.
        p.life = std::max(mLifetime, 0.001f);
        mParticles.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (!IsAlive()) return;  // at rest
    const float dt = Time().delta;
    if (dt <= 0) return;
    for (auto& p : mParticles) {
        p.age += dt;
        p.velocity += mGravity * dt;
        p.position += p.velocity * dt;
    }
    // Removed before emitting, which frees room under mMaxParticles; particles emitted below start
    // unmoved at age 0.
    std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.life; });
    if (mEmitting) {
        mPlayed += dt;
        mDebt += mRate * dt;
        // The fraction is carried over: at a rate of 25 and dt 0.1, a debt of 2.5 emits 2 and
        // keeps 0.5, so the next frame emits 3.
        int count = static_cast<int>(mDebt);
        mDebt -= static_cast<float>(count);
        Emit(count);
        if (mPlayed >= mDuration) {
            if (mLooping) {
                mPlayed -= mDuration;
                if (mBurst > 0) Emit(mBurst);
            } else {
                mEmitting = false;
            }
        }
    }
    GetScene().MarkChanged();
}

void ParticleSystem::Draw(DrawContext& context) {
    mMesh.Clear();
    if (mParticles.empty()) return;
    auto* ui = GetScene().FindSystem<UiSystem>();
    SpriteSource* sprites = ui ? ui->Sprites() : nullptr;
    auto sprite = sprites && !mSprite.empty() ? sprites->Find(mSprite) : nullptr;
    Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    // World-space particles already hold world positions; the others are relative to the object
    // and follow it.
    const Matrix world = mWorldSpace ? Matrix{} : context.world;
    for (const auto& p : mParticles) {
        float t = p.age / p.life;
        float half = (mStartSize + (mEndSize - mStartSize) * t) / 2;
        Color color = Mix(mStartColor, mEndColor, t);
        color.a *= context.alpha;
        auto vertex = [&](float x, float y, float u, float v) {
            Vertex out;
            out.position = world.Apply({p.position.x + x, p.position.y + y, 0});
            out.color = color;
            out.uv0 = {u, v};
            return out;
        };
        mMesh.AddQuad(vertex(-half, -half, uv.x, uv.y), vertex(-half, half, uv.x, uv.YMax()),
                      vertex(half, half, uv.XMax(), uv.YMax()), vertex(half, -half, uv.XMax(), uv.y));
    }
    DrawCommand command;
    // The command points at mMesh, which is a member so that it outlives this call; the next Draw
    // refills it.
    command.mesh = &mMesh;
    command.texture = sprite ? sprite->texture : nullptr;
    command.clip = context.clip;
    command.sortOrder = mSortingOrder;  // its own order, among the canvases'
    context.out->push_back(std::move(command));
}

}  // namespace sol
