/*
 * Switches components on and off and passes their other requests to the scene that holds the
 * owner. Life-cycle steps run from here go through CallOut, so a throwing handler is logged and
 * the flags set before it stay set.
 */
#include "engine/scene/Component.h"

#include "base/Log.h"
#include "engine/scene/CallOut.h"
#include "engine/scene/Object.h"
#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"

namespace sol {

Component::~Component() = default;

Scene& Component::GetScene() const { return mOwner->GetScene(); }
const std::string& Component::Name() const { return mOwner->Name(); }
const FrameTime& Component::Time() const { return mOwner->GetScene().Time(); }

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    ++GetScene().mActivityVersion;
    GetScene().MarkChanged();
    // On an inactive object only the flag changes; no step runs here.
    if (!mOwner->ActiveInHierarchy() || mDestroying) return;
    if (enabled) {
        if (!mAwoken) {
            // Set before the call, so that Awake runs once even if it throws or switches the
            // component itself.
            mAwoken = true;
            detail::CallOut("Awake", *mOwner, [&] { Awake(); });
        }
        // Awake may have disabled the component or deactivated its object, so both are asked
        // again; OnEnable is then left out, and so is its OnDisable.
        if (mEnabled && !mEnableCalled && mOwner->ActiveInHierarchy()) {
            mEnableCalled = true;
            if (!mStarted) GetScene().mStartsWaiting = true;
            detail::CallOut("OnEnable", *mOwner, [&] { OnEnable(); });
        }
    } else if (mEnableCalled) {
        mEnableCalled = false;
        detail::CallOut("OnDisable", *mOwner, [&] { OnDisable(); });
    }
}

void Component::SetRestsUpdate(bool rests) {
    if (mRestsUpdate == rests) return;
    mRestsUpdate = rests;
    GetScene().NoteRests(*this);
}

bool Component::IsActiveAndEnabled() const { return mEnabled && !mDestroying && mOwner->ActiveInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    // A routine cannot run on an inactive object: it would end at once anyway.
    if (!mOwner->ActiveInHierarchy()) {
        Log::Warning("routine not started: " + mOwner->Path() + " is inactive");
        return {};
    }
    return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { GetScene().Routines().Stop(id); }
void Component::StopAllRoutines() { GetScene().Routines().StopOwnedBy(*this); }
bool Component::IsRunning(RoutineId id) const { return GetScene().Routines().IsRunning(id); }

detail::RoutineAwait Component::WaitFor(RoutineId id) const {
    // The condition holds a plain pointer to this component, which must still exist whenever it is
    // checked.
    return WaitUntil([this, id] { return !IsRunning(id); });
}

void Component::Destroy() { GetScene().QueueDestroy(*this); }

bool Component::Call(std::string_view method, const Value& argument) {
    const auto* entry = mType->FindMethod(method);
    if (!entry) return false;
    // Unlike the life-cycle steps this call is not guarded: what the method throws reaches the
    // caller.
    entry->call(*this, argument);
    return true;
}

}  // namespace sol
