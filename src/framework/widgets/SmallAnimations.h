#pragma once
/// Small per-frame behaviours of the game's screens: a label that shrinks until it fits, a
/// constant spin, a left-to-right fill that marks a choice, and a flight along two curves.
#include <functional>

#include "base/Vec.h"
#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"

namespace sol {

class Image;
class Text;

/// Lowers the font one point a frame until the text's rectangle fits fixedWidth x fixedHeight,
/// never below minFontSize. The rectangle must follow the text's preferred size.
class ChangeTextSize : public Component {
public:
    float fixedWidth = 0, fixedHeight = 0;
    int minFontSize = 0;
    void CheckChange();
    bool IsNeedChangeSize() const { return isNeedChangeSize; }
    int OriginFontSize() const { return originFontSize; }
    static constexpr auto Fields() {
        return std::tuple{Field{"FixedWidth", &ChangeTextSize::fixedWidth},
                          Field{"FixedHeight", &ChangeTextSize::fixedHeight},
                          Field{"MinFontSize", &ChangeTextSize::minFontSize}};
    }

protected:
    void Start() override;
    void Update() override;

private:
    bool TooLarge() const;
    int originFontSize = 0;
    bool isNeedChangeSize = false;
};

/// Turns its object 120 degrees a second, clockwise on the screen, while it is active.
class RotationAnimation : public Component {
public:
    float AngleZ() const { return angleZ; }

protected:
    void Start() override { angleZ = 0; }
    void Update() override;

private:
    float angleZ = 0;
};

/// Fills the image on its object from the left over mActionTime seconds of fixed steps.
class SelectAnimation : public Component {
public:
    float mActionTime = 0.4f;
    void AnimationAction();
    static constexpr auto Fields() { return std::tuple{Field{"ActionTime", &SelectAnimation::mActionTime}}; }

protected:
    void Awake() override { beginAction = false; }
    void FixedUpdate() override;

private:
    bool beginAction = false;
    float mActionTimeCd = 0;
};

}  // namespace sol

namespace sol::Solitaire {

/// Flies its object from where it stands toward an end position along two designer curves,
/// which carry the direction of travel, then calls back.
class CurveAnimation : public Component {
public:
    Curve mAniCurveX, mAniCurveY;
    int speed = 1;  // curve time units per second
    bool ChangeXY = false;
    void StartAnimation(Vec3 endPos, std::function<void()> callback);
    bool IsFlying() const { return mStartAni; }
    static constexpr auto Fields() {
        return std::tuple{Field{"CurveX", &CurveAnimation::mAniCurveX}, Field{"CurveY", &CurveAnimation::mAniCurveY},
                          Field{"Speed", &CurveAnimation::speed}, Field{"ChangeXY", &CurveAnimation::ChangeXY}};
    }

protected:
    void Update() override;

private:
    Vec3 startPos, endPos;
    bool mStartAni = false;
    float mcdTime = 0;
    std::function<void()> callback;
};

}  // namespace sol::Solitaire
