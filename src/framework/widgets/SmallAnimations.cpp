/*
 * Three of these behaviours wait for a call that arms them, then advance a little in each engine
 * update until they disarm themselves. The spin needs no arming and runs while its object is
 * active. Progress is kept in each component's own fields.
 */
#include "framework/widgets/SmallAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sol {

namespace {
constexpr float kTurnPerSecond = -120;  // degrees; negative turns clockwise on the screen
}

void ChangeTextSize::Start() {
    isNeedChangeSize = false;
    if (auto* text = Get<Text>()) originFontSize = static_cast<int>(text->FontSize());
}

bool ChangeTextSize::TooLarge() const {
    auto* rect = Owner().Rect();
    if (!rect) return false;
    Vec2 size = rect->Size();
    return size.x > fixedWidth || size.y > fixedHeight;
}

// Only arms the shrinking; Update does the work and clears the flag.
void ChangeTextSize::CheckChange() {
    if (TooLarge()) isNeedChangeSize = true;
}

void ChangeTextSize::Update() {
    if (!isNeedChangeSize) return;
    auto* text = Get<Text>();
    if (!text || !TooLarge()) {
        isNeedChangeSize = false;
        return;
    }
    // From 21 with a minimum of 20, this sets 20 and stops, even if the text is still too large.
    int size = static_cast<int>(text->FontSize()) - 1;
    if (size <= minFontSize) {
        size = minFontSize;
        isNeedChangeSize = false;
    }
    text->SetFontSize(static_cast<float>(size));
}

void RotationAnimation::Update() {
    if (!Owner().ActiveInHierarchy()) return;
    angleZ += Time().delta * kTurnPerSecond;
    Owner().SetLocalRotation({0, 0, angleZ});
}

void SelectAnimation::AnimationAction() {
    beginAction = true;
    if (auto* image = Get<Image>()) {
        image->SetType(ImageType::Filled);
        image->SetFillMethod(FillMethod::Horizontal);
        image->SetFillOrigin(0);
        image->SetFillAmount(0);
    }
}

void SelectAnimation::FixedUpdate() {
    auto* image = Get<Image>();
    if (!image || !beginAction) return;
    mActionTimeCd += Time().delta;
    // 0.1 s of a 0.4 s fill gives 0.25; the clamp makes an overshooting last step exactly 1.
    float amount = std::clamp(mActionTimeCd / mActionTime, 0.0f, 1.0f);
    image->SetFillAmount(amount);
    if (amount >= 1) {
        beginAction = false;
        mActionTimeCd = 0;
    }
}

}  // namespace sol

namespace sol::Solitaire {

void CurveAnimation::StartAnimation(Vec3 end, std::function<void()> done) {
    mcdTime = 0;
    mStartAni = true;
    startPos = Owner().LocalPosition();
    endPos = end;
    callback = std::move(done);
}

void CurveAnimation::Update() {
    if (!mStartAni) return;
    // At speed 2 the flight reaches time 1 after half a second.
    mcdTime += Time().delta * static_cast<float>(speed);
    float x = mAniCurveX.Empty() ? 0 : startPos.x + mAniCurveX.Evaluate(mcdTime) * std::abs(endPos.x - startPos.x);
    float y = mAniCurveY.Empty() ? 0 : startPos.y + mAniCurveY.Evaluate(mcdTime) * std::abs(endPos.y - startPos.y);
    Owner().SetLocalPosition({x, y, 0});
    if (mcdTime >= 1) {
        // Flag and callback are both cleared before the call, so the callback can start another
        // flight without losing it.
        mStartAni = false;
        if (callback) std::exchange(callback, {})();
    }
}

}  // namespace sol::Solitaire
