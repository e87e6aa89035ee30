/*
 * Picks the page a drag heads for and moves the scroll view to it. A snap only records its target;
 * SmoothTowardsTarget, called each frame by the derived pager, does the moving. The derived pager
 * must fill posList first, as without it there are no pages to snap to.
 */
#include "game/forms/PagerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"

namespace sol::game {

namespace {
// Below this the smoothing time is treated as this, so that the spring stays finite.
constexpr float kShortestSmoothTime = 0.0001f;
}  // namespace

// The decay approximates exp(-x). From 0 to 1 at rest, with smoothTime 0.3 and a 0.03 s frame, x
// is 0.2, decay about 0.819, and the result about 0.017 with velocity 1.09.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(kShortestSmoothTime, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Past the target, as 1.02 on the way from 0 to 1, it lands on the target and the velocity
    // becomes 0.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

ScrollView* PagerBase::rect() const { return Get<ScrollView>(); }

float PagerBase::Horizontal() const {
    ScrollView* view = rect();
    return view ? view->NormalizedPosition().x : 0;
}

void PagerBase::SetHorizontal(float h) {
    if (ScrollView* view = rect()) view->SetNormalizedPosition({h, view->NormalizedPosition().y});
}

// With pages 0.25 apart, a drag from 0.25 to 0.35 at sensitivity 1 aims at 0.45 and picks page 2;
// at sensitivity 0 it stays on page 1. Without pages the 0 returned is no valid index.
int PagerBase::NearestPage() const {
    if (posList.empty()) return 0;
    float h = Horizontal();
    float p = std::clamp(h + (h - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    int best = 0;
    for (int i = 1; i < static_cast<int>(posList.size()); ++i) {
        if (std::fabs(posList[i] - p) < std::fabs(posList[best] - p)) best = i;
    }
    return best;
}

void PagerBase::SetPageIndex(int index) {
    if (index == currentPageIndex) return;
    // Stored before the report, so a listener reads the new page and setting it again does
    // nothing.
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void PagerBase::pageTo(int index) {
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    // The pagers' updates halve this late in a snap; left short, the next snap would jump.
    smoothTime = SnapSmoothTime;
    targethorizontal = posList[index];
    startTime = 0;
    isAutoMove = true;
    WakeUpdates();  // a pager resting on its page moves again
    SetPageIndex(index);
}

void PagerBase::SmoothTowardsTarget(float deltaTime) {
    SetHorizontal(SmoothDamp(Horizontal(), targethorizontal, xVelocity, smoothTime, deltaTime));
}

}  // namespace sol::game
