/*
 * Moves the owner around a stored start pose along a sine. OnEnable stores the pose and resets the
 * counters, Update advances the cycles, and BackToStart restores the pose at the end or on
 * disabling.
 */
#include "framework/widgets/ShakeCamera.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Object.h"

namespace sol {

namespace {
constexpr float kZeroSquared = 1e-10f;
bool IsZero(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < kZeroSquared; }
}  // namespace

void ShakeCamera::Reset() {
    mCurrentTime = 0;
    mCurCycle = 0;
    mCurPositonShake = mPositionShake;
    mCurAngleShake = mAngleShake;
    // Rounding half to even, as the settings' other users expect.
    if (mFCycleCount > 0) mCycleCount = static_cast<int>(std::nearbyint(mFCycleCount));
}

void ShakeCamera::OnEnable() {
    mStartPosition = Owner().LocalPosition();
    mStartAngles = Owner().LocalRotation();
    Reset();
}

void ShakeCamera::Restart() {
    if (!Enabled()) {
        SetEnabled(true);
        return;
    }
    // The owner may be in mid-shake here, so the stored pose is kept and not read again.
    Reset();
    BackToStart();
}

void ShakeCamera::BackToStart() {
    Owner().SetLocalPosition(mStartPosition);
    Owner().SetLocalRotation(mStartAngles);
}

void ShakeCamera::Update() {
    if (mCurCycle >= mCycleCount) {
        if (mAutoDisable) SetEnabled(false);
        return;
    }
    mCurrentTime += mUnscaleTime ? Time().unscaledDelta : Time().delta;
    // A long frame can finish several cycles: with 0.2 seconds a cycle, 0.5 counts two and leaves
    // 0.1.
    while (mCurrentTime >= mCycleTime) {
        mCurrentTime -= mCycleTime;
        ++mCurCycle;
        if (mCurCycle >= mCycleCount) {
            BackToStart();
            return;
        }
        if (!mFixShake) {
            // With 6 cycles the amplitude is 5/6 after the first and 1/6 after the fifth.
            float share = static_cast<float>(mCycleCount - mCurCycle) / static_cast<float>(mCycleCount);
            if (!IsZero(mPositionShake)) mCurPositonShake = mPositionShake * share;
            if (!IsZero(mAngleShake)) mCurAngleShake = mAngleShake * share;
        }
    }
    // A full turn swings to both sides of the start pose; half a turn stays on one side.
    float k = mBothDir ? 2 * std::numbers::pi_v<float> : std::numbers::pi_v<float>;
    float s = std::sin(mCurrentTime * k / mCycleTime);
    if (!IsZero(mPositionShake)) Owner().SetLocalPosition(mStartPosition + mCurPositonShake * s);
    if (!IsZero(mAngleShake)) Owner().SetLocalRotation(mStartAngles + mCurAngleShake * s);
}

void ShakeCamera::OnDisable() { BackToStart(); }

}  // namespace sol
