/*
 * Animates a dialog panel and the dimming background behind it, with routines that fade alphas and
 * one tween sequence that scales the panel or delays a callback. DoOpen and DoClose first stop
 * what is running and hide the background, then branch on the mode. Fade and scale closings end in
 * CheckEnd, which watches the alphas and runs the caller's callback; a clip closing stores it
 * until OnAniComplated. An opening that cuts into a running CheckEnd stops it, so that closing
 * does not call back.
 */
#include "game/forms/OpenAction.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIExtensionBase.h"
#include "game/forms/UIExtension.h"

namespace sol::game {

namespace {
constexpr float kFadeOpenSeconds = 0.2f;
constexpr float kSlowFadeSeconds = 0.3f;
// Counted from the call, not from the end of the fade: the callback comes 0.3 s after the 0.2 s
// fade is over.
constexpr float kFadeCallbackDelay = 0.5f;
constexpr float kBounceIn = 0.1f, kBounceOut = 0.1f, kBounceSettle = 0.05f;
constexpr float kShrinkStep = 0.2f;
const Color kBlack{0, 0, 0, 1};
}  // namespace

// Read before an opening sets the scale to 0; read later, a value from mid-bounce could become the
// size to return to.
void OpenAction::Awake() { originalScale = Owner().LocalScale(); }

void OpenAction::OnEnable() {
    if (mAuto) {
        DoOpen({});
        return;
    }
    // Without the automatic opening the panel takes its open look in one step, and its scale is
    // left alone.
    if (Object* bg = mBgImage.Get()) {
        bg->SetActive(true);
        if (Image* image = BgImage()) image->SetColor(kBlack.WithAlpha(DimAlpha));
    }
    if (CanvasGroup* group = Group()) group->SetAlpha(1);
}

Image* OpenAction::BgImage() const { return mBgImage ? mBgImage->Get<Image>() : nullptr; }

CanvasGroup* OpenAction::Group() const { return Get<CanvasGroup>(); }

void OpenAction::StopRunning() {
    StopAllRoutines();
    if (mSequence) mSequence->Kill();
    mSequence.Reset();
}

// Only the newest sequence is held, so StopRunning must come first, or an earlier one would play
// on out of reach.
Sequence& OpenAction::NewSequence() {
    Sequence& sequence = Tweens::NewSequence(GetScene());
    sequence.SetTarget(Owner());
    mSequence = Handle<Tween>(&sequence);
    return sequence;
}

void OpenAction::FadeIn(float seconds) {
    if (Object* bg = mBgImage.Get()) {
        bg->SetActive(true);
        if (Image* image = BgImage()) StartRoutine(UIExtension::ImageFadeToAlpha(*image, DimAlpha, seconds));
    }
    if (CanvasGroup* group = Group()) {
        group->SetAlpha(0);
        StartRoutine(UIExtensionBase::FadeToAlpha(*group, 1, seconds));
    }
}

void OpenAction::FadeOut(float seconds) {
    if (Object* bg = mBgImage.Get()) {
        bg->SetActive(true);
        if (Image* image = BgImage()) StartRoutine(UIExtension::ImageFadeToAlpha(*image, 0, seconds));
    }
    if (CanvasGroup* group = Group()) {
        group->SetAlpha(1);
        StartRoutine(UIExtensionBase::FadeToAlpha(*group, 0, seconds));
    }
}

void OpenAction::DoOpen(std::function<void()> callbreak) {
    StopRunning();
    // The modes that fade switch it on again below; with Move and ClipAni it stays hidden.
    if (Object* bg = mBgImage.Get()) bg->SetActive(false);
    switch (mOpenMode) {
        case OpenMode::Fade:
            FadeIn(kFadeOpenSeconds);
            if (callbreak) NewSequence().AppendInterval(kFadeCallbackDelay).AppendCallback(std::move(callbreak));
            break;
        case OpenMode::Scale: {
            Object& panel = Owner();
            panel.SetLocalScale({0, 0, 0});
            if (CanvasGroup* group = Group()) group->SetAlpha(1);
            Handle<OpenAction> self(this);
            // With the default offset and a scale of 1 the panel goes 0, 0.9, 1.1, 1 in 0.25 s;
            // the background's 0.3 s fade ends slightly later.
            NewSequence()
                .Append(Tweens::Scale(panel, originalScale - mOffset, kBounceIn))
                .Append(Tweens::Scale(panel, originalScale + mOffset, kBounceOut))
                .Append(Tweens::Scale(panel, originalScale, kBounceSettle))
                .OnComplete([self, callbreak = std::move(callbreak)] {
                    // The panel can be destroyed while the sequence plays; the handle then reads
                    // empty, where a captured this would dangle.
                    if (!self) return;
                    self->Owner().SetLocalScale(self->originalScale);
                    if (callbreak) callbreak();
                });
            if (Object* bg = mBgImage.Get()) {
                bg->SetActive(true);
                if (Image* image = BgImage()) {
                    image->SetColor(kBlack.WithAlpha(0));
                    StartRoutine(UIExtension::ImageFadeToAlpha(*image, DimAlpha, kSlowFadeSeconds));
                }
            }
            break;
        }
        case OpenMode::CloseFade: FadeIn(kSlowFadeSeconds); break;
        case OpenMode::Move:
        case OpenMode::ClipAni: break;
    }
}

void OpenAction::DoClose(std::function<void()> callbreak) {
    StopRunning();
    if (Object* bg = mBgImage.Get()) bg->SetActive(false);
    switch (mOpenMode) {
        case OpenMode::Fade:
        case OpenMode::CloseFade:
            FadeOut(kSlowFadeSeconds);
            // FadeOut goes first because it puts the group back to 1; a check made before that
            // could take an alpha left at 0 for a finished fade.
            StartRoutine(CheckEnd(std::move(callbreak)));
            break;
        case OpenMode::Scale: {
            if (CanvasGroup* group = Group()) StartRoutine(UIExtensionBase::FadeToAlpha(*group, 0, kSlowFadeSeconds));
            if (Object* bg = mBgImage.Get()) {
                bg->SetActive(true);
                if (Image* image = BgImage()) StartRoutine(UIExtension::ImageFadeToAlpha(*image, 0, kSlowFadeSeconds));
            }
            Object& panel = Owner();
            Handle<OpenAction> self(this);
            // From a scale of 1 the panel swells to 1.05, then shrinks to 0.8, 0.4 s in all. The
            // fades take 0.3 s, so CheckEnd, started only afterwards, should find the alphas
            // already at 0.
            NewSequence()
                .Append(Tweens::Scale(panel, originalScale + mOffset * 0.5f, kShrinkStep))
                .Append(Tweens::Scale(panel, originalScale - mOffset * 2.0f, kShrinkStep))
                .OnComplete([self, callbreak = std::move(callbreak)] {
                    if (!self) return;
                    self->Owner().SetLocalScale(self->originalScale);
                    self->StartRoutine(self->CheckEnd(callbreak));
                });
            break;
        }
        case OpenMode::ClipAni: mAniCallbreak = std::move(callbreak); break;
        case OpenMode::Move: break;
    }
}

void OpenAction::OnAniComplated() {
    if (mAniCallbreak) mAniCallbreak();
}

// With both a background and a panel group it ends at the first of them to reach 0, calling
// back only when both are there; with one of them it waits for that one; with neither it
// ends at once. The two fades of a close land on 0 in the same step, so it calls back.
Routine OpenAction::CheckEnd(std::function<void()> callbreak) {
    Handle<Image> image(BgImage());
    Handle<CanvasGroup> group(Group());
    // Remembered from the start, so that a handle found empty later means a destroyed object,
    // which ends the wait without a callback.
    const bool hasImage = static_cast<bool>(image), hasGroup = static_cast<bool>(group);
    if (!hasImage && !hasGroup) co_return;
    while (true) {
        if ((hasImage && !image) || (hasGroup && !group)) co_return;
        bool imageDone = hasImage && image->Alpha() <= 0;
        bool groupDone = hasGroup && group->Alpha() <= 0;
        if (hasImage && hasGroup) {
            if (imageDone || groupDone) {
                if (imageDone && groupDone && callbreak) callbreak();
                co_return;
            }
        } else if (imageDone || groupDone) {
            if (callbreak) callbreak();
            co_return;
        }
        co_await EndOfFrame();
    }
}

}  // namespace sol::game
