#pragma once
/// Shakes its own object in position and rotation for a number of sine cycles, the amplitude
/// fading cycle by cycle unless fixed; the object is back at its start pose when it ends.
#include "base/Vec.h"
#include "engine/scene/Component.h"

namespace sol {

class ShakeCamera : public Component {
public:
    Vec3 mPositionShake;
    Vec3 mAngleShake;
    float mCycleTime = 0.2f;  // seconds per cycle
    int mCycleCount = 6;
    bool mFixShake = false;
    bool mUnscaleTime = false;
    bool mBothDir = true;
    float mFCycleCount = 0;  // when above 0, rounded half to even, it replaces mCycleCount
    bool mAutoDisable = true;

    /// Plays the full count again from the start pose.
    void Restart();
    int CurrentCycle() const { return mCurCycle; }

    static constexpr auto Fields() {
        return std::tuple{Field{"PositionShake", &ShakeCamera::mPositionShake},
                          Field{"AngleShake", &ShakeCamera::mAngleShake},
                          Field{"CycleTime", &ShakeCamera::mCycleTime},
                          Field{"CycleCount", &ShakeCamera::mCycleCount},
                          Field{"FixShake", &ShakeCamera::mFixShake},
                          Field{"UnscaleTime", &ShakeCamera::mUnscaleTime},
                          Field{"BothDir", &ShakeCamera::mBothDir},
                          Field{"FCycleCount", &ShakeCamera::mFCycleCount},
                          Field{"AutoDisable", &ShakeCamera::mAutoDisable}};
    }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Reset();
    void BackToStart();
    float mCurrentTime = 0;
    int mCurCycle = 0;
    Vec3 mCurPositonShake;
    Vec3 mCurAngleShake;
    Vec3 mStartPosition;
    Vec3 mStartAngles;
};

}  // namespace sol
