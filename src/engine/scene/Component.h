#pragma once
/// A piece of behaviour or data on a scene object. The object owns it; everything else holds
/// a Handle. The engine calls the life-cycle steps below; each call is guarded, so an
/// exception ends that one call and is logged.
///
/// Order: Awake and then OnEnable run at once when the object is (or becomes) active; Start
/// runs before the component's first Update, in the next frame; OnDisable when it or its
/// object goes inactive; OnDestroy at the end of the frame in which it was destroyed.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Value.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FrameTime.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace sol {

class Object;
class Scene;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    Object& Owner() const { return *mOwner; }
    Scene& GetScene() const;
    /// The owner's name, for messages.
    const std::string& Name() const;
    const ComponentType& Type() const { return *mType; }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    /// Another component on the same object (nullptr when none), or one that must be there.
    template <class T>
    T* Get() const;
    template <class T>
    T& Need() const;

    const FrameTime& Time() const;

    /// Starts a routine owned by this component (see Routine.h).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRunning(RoutineId id) const;
    /// Inside a routine: waits until another routine has ended (checked from the next frame).
    ///     co_await WaitFor(StartRoutine(FlyCard()));
    detail::RoutineAwait WaitFor(RoutineId id) const;

    /// Removes the component at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return mDestroying; }

    /// Calls a method listed in Methods() by name; false when this type has no such method.
    bool Call(std::string_view method, const Value& argument = {});

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that keeps these as they are has nothing to do in them: the first call says so,
    // and the scene calls them no more, which spares every tick a call on every component.
    virtual void Update() { mSkipsUpdate = true; }
    virtual void LateUpdate() { mSkipsLateUpdate = true; }
    virtual void FixedUpdate() { mSkipsFixedUpdate = true; }
    /// For a type whose updates have nothing to do until something sets it going: the ticks
    /// pass this one by in Update (touching nothing of it), LateUpdate and FixedUpdate until
    /// WakeUpdates. Woken during a tick by a component that updates before it, it updates in
    /// that same tick, as if it never rested.
    void RestUpdates() { SetRestsUpdate(true); }
    void WakeUpdates() { SetRestsUpdate(false); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The application went to the background (true) or came back (false).
    virtual void OnPause(bool paused) { (void)paused; }
    virtual void OnQuit() {}
    /// A copy (Object::Clone) takes what the original holds beyond its listed fields, which
    /// are copied before this runs (handles in the listed fields are remapped afterwards;
    /// handles copied here are kept as they are).
    virtual void CopyState(const Component& original) { (void)original; }

private:
    friend class Object;
    friend class Scene;
    void SetRestsUpdate(bool rests);
    Object* mOwner = nullptr;
    const ComponentType* mType = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnableCalled = false;  // OnEnable ran and OnDisable has not
    bool mStarted = false;
    bool mDestroying = false;
    bool mSkipsUpdate = false, mSkipsLateUpdate = false, mSkipsFixedUpdate = false;
    bool mRestsUpdate = false;
    // Where the scene's lists of fixed, frame and late updaters keep this one's resting flag
    // (see Scene::ForEachLive); stale once a list was rebuilt without it, which the scene checks.
    std::uint32_t mFixedSlot = ~std::uint32_t{0}, mUpdateSlot = ~std::uint32_t{0}, mLateSlot = ~std::uint32_t{0};
};

}  // namespace sol
