#pragma once
/// A value that moves over time: a position, a scale, an alpha, anything with a getter and a
/// setter. The scene's TweenSystem owns every tween; code keeps a Handle<Tween>. A tween with a
/// target object dies quietly when the target is destroyed. The start value is read when the
/// tween (or its step in a sequence) starts, after any delay, not when it is made.
///
///     Tweens::LocalMove(card, slot, 0.2f).SetEase(Ease::OutQuad).OnComplete([this] { Land(); });
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/scene/Handle.h"

namespace sol {

class Object;

enum class LoopType { Restart, Yoyo };

class Tween : public Tracked {
public:
    Tween() = default;
    ~Tween() override = default;

    Tween& SetEase(Ease ease) {
        mEase = ease;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        mDelay = mDelayLeft = seconds;
        return *this;
    }
    /// Plays loops times in all (-1: for ever). Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        mLoops = loops;
        mLoopType = type;
        return *this;
    }
    /// Ties the tween to an object: it is killed, pausable and playable with that object's
    /// tweens, and it dies quietly with the object (a sequence linked to a form, say).
    Tween& SetTarget(Object& target);
    Tween& OnStart(std::function<void()> callback) {
        mOnStart = std::move(callback);
        return *this;
    }
    Tween& OnUpdate(std::function<void()> callback) {
        mOnUpdate = std::move(callback);
        return *this;
    }
    Tween& OnStepComplete(std::function<void()> callback) {
        mOnStepComplete = std::move(callback);
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        mOnComplete = std::move(callback);
        return *this;
    }

    void Pause() { mPaused = true; }
    void Play() { mPaused = false; }
    bool IsPlaying() const { return !mPaused && !mKilled && !mFinished; }
    /// Ends the tween; with complete, it first jumps to its end and calls OnComplete. Safe
    /// from inside its own callbacks.
    void Kill(bool complete = false);
    /// Jumps to the end, calls OnComplete, and ends.
    void Complete() { Kill(true); }
    bool IsKilled() const { return mKilled; }

    /// One loop, without the delay.
    float Duration() const { return mDuration; }
    float Elapsed() const { return mElapsed; }
    const Handle<Object>& Target() const { return mTarget; }

    /// Moves the tween on by seconds; the system (or an enclosing sequence) calls this.
    void Advance(float seconds);

protected:
    friend class TweenSystem;
    friend class Sequence;
    /// Reads start values.
    virtual void Begin() {}
    /// Shows the tween at linear progress p in 0..1 of the current loop (already mirrored
    /// for a backwards yoyo loop).
    virtual void Set(float p) { (void)p; }
    /// A new loop begins.
    virtual void Restart() {}
    void Finish(bool callComplete);
    void Rewind();
    void Call(const std::function<void()>& callback);
    void SetAt(float p);

    Handle<Object> mTarget;
    bool mHasTarget = false;
    Ease mEase = Ease::OutQuad;
    float mDuration = 0;
    float mDelay = 0;
    float mDelayLeft = 0;
    float mElapsed = 0;
    int mLoops = 1;
    int mLoopsDone = 0;
    LoopType mLoopType = LoopType::Restart;
    bool mPaused = false;
    bool mStarted = false;
    bool mFinished = false;  // played out (a step of a sequence stays until the sequence ends)
    bool mKilled = false;
    bool mInSequence = false;
    class TweenSystem* mSystem = nullptr;  // the owner, which outlives every tween it holds
    std::function<void()> mOnStart, mOnUpdate, mOnStepComplete, mOnComplete;
};

/// A tween made of a getter read at the start and a setter given the eased progress.
class ValueTween : public Tween {
public:
    ValueTween(Handle<Object> target, float seconds, std::function<void()> begin, std::function<void(float)> set);

protected:
    void Begin() override;
    void Set(float p) override;

private:
    std::function<void()> mBegin;
    std::function<void(float)> mSet;
};

/// Steps on a time line: appended one after another, joined to run together with the last
/// appended step, inserted at a time, intervals and callbacks. Each step reads its start
/// values when the sequence reaches it. A looped sequence replays its steps from their first
/// start values (a yoyo sequence replays forwards too).
class Sequence : public Tween {
public:
    Sequence() { mEase = Ease::Linear; }
    Sequence& Append(Tween& step);
    Sequence& Join(Tween& step);
    Sequence& Insert(float at, Tween& step);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

protected:
    void Set(float p) override;
    void Restart() override;

private:
    struct Step {
        float at = 0;
        std::unique_ptr<Tween> tween;  // or a callback
        std::function<void()> callback;
        float fed = 0;  // seconds given to the tween so far in this loop
        bool called = false;
    };
    static float Length(const Tween& tween);
    Sequence& Place(float at, Tween& step);
    std::vector<Step> mSteps;
    float mLastStart = 0;
};

}  // namespace sol
