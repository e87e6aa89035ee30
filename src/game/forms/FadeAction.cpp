/*
 * Moves a canvas group's alpha by a fixed step per Update until it reaches the target, then
 * returns to Normal and runs the callback. DoOpen and DoClose only set the direction and replace
 * any pending callback, which then never runs.
 */
#include "game/forms/FadeAction.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace sol::game {

void FadeAction::Awake() {
    mCanvas = Handle<CanvasGroup>(&Owner().GetOrAdd<CanvasGroup>());
    mCanvas->SetAlpha(mAlpha0);
    mIsShow = UIFade::Normal;
}

void FadeAction::OnEnable() {
    if (mCanvas) mCanvas->SetAlpha(mAlpha0);
}

void FadeAction::DoOpen(std::function<void()> callbreak) {
    mCanvas->SetAlpha(0);
    mCallbreak = std::move(callbreak);
    mIsShow = UIFade::Show;
}

void FadeAction::DoClose(std::function<void()> callbreak) {
    mCallbreak = std::move(callbreak);
    mIsShow = UIFade::Hide;
}

void FadeAction::Update() {
    if (mIsShow == UIFade::Normal || !mCanvas) return;
    bool showing = mIsShow == UIFade::Show;
    float target = showing ? mAlpha1 : mAlpha0;
    float alpha = mCanvas->Alpha() + (showing ? ShowStep : -HideStep);
    mCanvas->SetAlpha(alpha);
    // A step that passes the target counts as arriving, or a fade between uneven alphas would
    // step over it and never end.
    bool passed = showing ? alpha >= target : alpha <= target;
    // From 0 to 1 at 0.04 a step, the 24th update leaves 0.96, and the 25th arrives.
    if (!passed && std::fabs(alpha - target) > Arrived) return;
    mIsShow = UIFade::Normal;
    mCanvas->SetAlpha(target);
    // Moved out first, so the callback can start another fade with its own callback.
    auto callbreak = std::move(mCallbreak);
    mCallbreak = nullptr;
    if (callbreak) callbreak();
}

}  // namespace sol::game
