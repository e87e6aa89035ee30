/*
 * Runs tweens: Advance spends the given seconds on the delay first and then on the rounds, passing
 * a progress between 0 and 1 to Set and running the callbacks in between. ValueTween hands the
 * eased progress to a setter, while Sequence owns other tweens and drives them through their own
 * Advance. Callbacks may kill the tween that runs them, so mKilled is tested again after they
 * return.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/anim/TweenSystem.h"
#include "engine/scene/Object.h"

namespace sol {

Tween& Tween::SetTarget(Object& target) {
    mTarget = Handle<Object>(target);
    mHasTarget = true;
    return *this;
}

void Tween::Call(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback;  // the callback may replace itself
    Guarded("tween callback", copy);
}

void Tween::SetAt(float p) {
    // In a yoyo, rounds with an odd count of finished loops run backwards: p 0.25 is set as 0.75.
    bool backwards = mLoopType == LoopType::Yoyo && mLoopsDone % 2 == 1;
    // A setter that fails (its object is gone, say) ends the tween rather than failing each frame.
    if (!Guarded("tween", [&] { Set(backwards ? 1 - p : p); })) mKilled = true;
}

void Tween::Advance(float seconds) {
    if (mKilled || mFinished || mPaused) return;
    if (mHasTarget && !mTarget) {
        mKilled = true;
        return;
    }
    if (mDelayLeft > 0) {
        mDelayLeft -= seconds;
        if (mDelayLeft > 0) return;
        // Time beyond the delay goes to the animation: with 0.1 of delay left and a step of 0.3,
        // 0.2 is played.
        seconds = -mDelayLeft;
        mDelayLeft = 0;
    }
    // Begin waits until the delay is over. Rewind leaves mStarted set, so a repeat does not run
    // Begin again.
    if (!mStarted) {
        mStarted = true;
        if (!Guarded("tween start", [&] { Begin(); })) {
            mKilled = true;
            return;
        }
        Call(mOnStart);
        if (mKilled) return;
    }
    mElapsed += seconds;
    // One step may cover several rounds: duration 1 and elapsed 2.3 complete two, then set
    // progress 0.3, unless the loop count ends it earlier.
    while (true) {
        if (mDuration > 0 && mElapsed < mDuration) {
            SetAt(mElapsed / mDuration);
            if (!mKilled) Call(mOnUpdate);
            return;
        }
        SetAt(1);
        if (mKilled) return;
        Call(mOnUpdate);
        if (mKilled) return;
        ++mLoopsDone;
        Call(mOnStepComplete);
        if (mKilled) return;
        // A negative mLoops repeats without end; 0 plays one round, like 1, because the count has
        // already been raised here.
        if (mLoops >= 0 && mLoopsDone >= mLoops) {
            Finish(true);
            return;
        }
        mElapsed = mDuration > 0 ? mElapsed - mDuration : 0;
        Restart();
        if (mDuration <= 0) return;  // a loop of no length plays once a frame
    }
}

void Tween::Finish(bool callComplete) {
    mFinished = true;
    // A step inside a sequence stays unkilled, so that Rewind can make it playable again when the
    // sequence loops.
    if (!mInSequence) mKilled = true;  // before the callback, so a Kill inside it does nothing
    if (callComplete) Call(mOnComplete);
}

void Tween::Kill(bool complete) {
    if (mKilled) return;
    if (complete && !mFinished) {
        if (!mStarted) {
            mStarted = true;
            Guarded("tween start", [&] { Begin(); });
        }
        mDelayLeft = 0;
        // Selects the last round so that a yoyo ends on the right side: with two loops mLoopsDone
        // becomes 1, and SetAt(1) sets 0.
        if (mLoops > 0) mLoopsDone = mLoops - 1;
        SetAt(1);
        mFinished = true;
        mKilled = true;
        Call(mOnComplete);
    }
    mKilled = true;
}

void Tween::Rewind() {
    mElapsed = 0;
    mLoopsDone = 0;
    mDelayLeft = mDelay;
    mFinished = false;
}

ValueTween::ValueTween(Handle<Object> target, float seconds, std::function<void()> begin,
                       std::function<void(float)> set)
    : mBegin(std::move(begin)), mSet(std::move(set)) {
    mTarget = target;
    // An empty handle here means a tween without a target; otherwise Advance would take it for a
    // lost target and kill the tween.
    mHasTarget = static_cast<bool>(target);
    mDuration = std::max(seconds, 0.0f);
}

void ValueTween::Begin() {
    if (mBegin) mBegin();
}

void ValueTween::Set(float p) {
    if (mSet) mSet(Evaluate(mEase, p));
}

float Sequence::Length(const Tween& tween) {
    // The delay counts once, not per loop: delay 0.5, duration 1 and 3 loops make 3.5.
    return tween.mDelay + tween.mDuration * static_cast<float>(std::max(tween.mLoops, 1));
}

Sequence& Sequence::Place(float at, Tween& step) {
    if (&step == this) throw StateError("a sequence cannot hold itself");
    if (step.mInSequence) throw StateError("a tween can be in one sequence only");
    // Ownership moves from the system to the sequence, which from now on advances the step itself.
    // The tests above come first, so a refused step stays with its owner.
    std::unique_ptr<Tween> owned = mSystem ? mSystem->Release(step) : nullptr;
    if (!owned) throw StateError("the tween is not one of this scene's tweens");
    step.mInSequence = true;
    // A looping step plays through its loops; one that loops for ever plays once.
    if (step.mLoops < 0) step.mLoops = 1;
    mDuration = std::max(mDuration, at + Length(step));
    mSteps.push_back({at, std::move(owned), nullptr, 0, false});
    return *this;
}

Sequence& Sequence::Append(Tween& step) {
    // Noted before Place extends mDuration, so a following Join starts together with this step.
    mLastStart = mDuration;
    return Place(mDuration, step);
}

Sequence& Sequence::Join(Tween& step) { return Place(mLastStart, step); }

Sequence& Sequence::Insert(float at, Tween& step) { return Place(std::max(at, 0.0f), step); }

Sequence& Sequence::AppendInterval(float seconds) {
    mDuration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(mDuration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    mSteps.push_back({std::max(at, 0.0f), nullptr, std::move(callback), 0, false});
    mDuration = std::max(mDuration, at);
    return *this;
}

void Sequence::Set(float p) {
    const float time = mDuration > 0 ? Evaluate(mEase, p) * mDuration : 0;
    const bool end = p >= 1;
    for (std::size_t i = 0; i < mSteps.size() && !mKilled; ++i) {
        Step& step = mSteps[i];
        if (!step.tween) {
            if (!step.called && (time >= step.at || end)) {
                step.called = true;
                Call(step.callback);
            }
            continue;
        }
        Tween& tween = *step.tween;
        if (tween.mKilled || tween.mFinished) continue;
        float local = time - step.at;
        if (local < 0 && !end) continue;
        // fed is the time the step has already received, so it gets just the difference: for a
        // step at 1, sequence times 1.2 and 1.5 feed 0.2 and then 0.3. If easing runs backwards,
        // the difference is cut to 0.
        float delta = std::max(local - step.fed, 0.0f);
        step.fed = std::max(local, step.fed);
        tween.Advance(delta);
        // Rounding must not leave a step a hair short of its end when the sequence ends.
        if (end && !tween.mFinished && !tween.mKilled) tween.Advance(Length(tween) + 1);
    }
}

// Without this, finished steps and called callbacks would be skipped in the sequence's next round.
void Sequence::Restart() {
    for (auto& step : mSteps) {
        step.called = false;
        step.fed = 0;
        if (step.tween) step.tween->Rewind();
    }
}

}  // namespace sol
