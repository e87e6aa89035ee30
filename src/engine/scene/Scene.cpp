#include "engine/scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "base/Log.h"
#include "engine/scene/CallOut.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/RoutineRunner.h"

namespace sol {
namespace {
// A long stall (a debugger, a slow load) runs at most this much fixed-step work in one frame.
constexpr float kMaxFixedDebt = 0.34f;
}  // namespace

namespace detail {
std::size_t NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
}  // namespace detail

Scene::Scene() : mRoutines(std::make_unique<RoutineRunner>()) {
    mRoot.reset(new Object(*this, ""));
    mRoot->mActiveInHierarchy = true;
}

Scene::~Scene() {
    // The last calls run as for any destroyed object, so components can let go of things.
    mRoutines->StopAll();
    Tear(*mRoot);
    mRoot.reset();
    mRoutines.reset();
    mSystems.clear();
}

Object& Scene::Create(std::string name, Object* parent) {
    Object* under = parent ? parent : mRoot.get();
    std::unique_ptr<Object> made(new Object(*this, std::move(name)));
    Object& out = *made;
    under->Adopt(std::move(made));
    StructureChanged();
    out.RefreshActive();
    return out;
}

void Scene::MarkMoved(Object& object) {
    mChanged = true;
    object.mMovedAt = ++mChangeSerial;
    if (!object.mChildren.empty()) mBranchMovedAt = mChangeSerial;
    if (!mMovesOnly) return;
    const auto held = mMoves.begin() + static_cast<std::ptrdiff_t>(mMoveCount);
    if (std::find(mMoves.begin(), held, &object) != held) return;
    if (mMoveCount == mMoves.size()) {
        mMovesOnly = false;
        return;
    }
    mMoves[mMoveCount++] = &object;
}

bool Scene::MovedSince(const Object& object, std::uint64_t serial) const {
    // Nothing at all marked since: no need to climb the tree, which at rest is most asks.
    if (serial >= mChangeSerial) return false;
    if (mOtherChangeAt > serial) return true;
    // Only objects with no children moved since: of this one's line, only it can have moved
    // (a child added since is a change of another kind).
    if (mBranchMovedAt <= serial) return object.mMovedAt > serial;
    for (const Object* at = &object; at; at = at->mParent)
        if (at->mMovedAt > serial) return true;
    return false;
}

void Scene::SetTimeScale(float scale) { mTime.timeScale = std::max(scale, 0.0f); }

void Scene::CollectComponents(std::vector<Component*>& out) const {
    out.clear();
    // An explicit stack, so that a deep tree does not need a deep call stack.
    std::vector<Object*> stack{mRoot.get()};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        for (auto& component : at->mComponents)
            out.push_back(component.get());
        for (auto it = at->mChildren.rbegin(); it != at->mChildren.rend(); ++it)
            stack.push_back(it->get());
    }
}

void Scene::RefreshOrder() {
    if (mOrderVersion != mStructureVersion) {
        CollectComponents(mOrder);
        mOrderVersion = mStructureVersion;
        mListsActivity = ~mActivityVersion;
    }
    if (mListsActivity == mActivityVersion) return;
    mListsActivity = mActivityVersion;
    mFixedUpdaters.clear();
    mUpdaters.clear();
    mLateUpdaters.clear();
    // The live components in the order of the whole list, found by a walk over the active
    // objects alone: most of the tree lies under switched-off objects (pools, closed screens),
    // and a card turning over switches something on or off many times a deal.
    std::vector<Object*> stack{mRoot.get()};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        if (!at->mActiveInHierarchy) continue;
        mComponentVisits += at->mComponents.size();
        for (auto& held : at->mComponents) {
            Component* component = held.get();
            if (!component->mEnabled) continue;
            if (!component->mSkipsFixedUpdate) mFixedUpdaters.push_back(component);
            if (!component->mSkipsUpdate) mUpdaters.push_back(component);
            if (!component->mSkipsLateUpdate) mLateUpdaters.push_back(component);
        }
        for (auto it = at->mChildren.rbegin(); it != at->mChildren.rend(); ++it)
            stack.push_back(it->get());
    }
    NumberUpdaters();
}

void Scene::NumberUpdaters() {
    auto number = [](const std::vector<Component*>& list, std::vector<unsigned char>& rests,
                     std::uint32_t Component::*slot) {
        rests.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->*slot = static_cast<std::uint32_t>(i);
            rests[i] = list[i]->mRestsUpdate;
        }
    };
    number(mFixedUpdaters, mFixedRests, &Component::mFixedSlot);
    number(mUpdaters, mUpdaterRests, &Component::mUpdateSlot);
    number(mLateUpdaters, mLateRests, &Component::mLateSlot);
}

void Scene::DropIdle(Pass pass) {
    if (mPassDepth > 0) return;  // an outer pass may be walking the list
    auto drop = [](std::vector<Component*>& list, bool Component::*skips) {
        list.erase(std::remove_if(list.begin(), list.end(), [skips](const Component* c) { return c->*skips; }),
                   list.end());
    };
    switch (pass) {
        case Pass::Fixed: drop(mFixedUpdaters, &Component::mSkipsFixedUpdate); break;
        case Pass::Update: drop(mUpdaters, &Component::mSkipsUpdate); break;
        case Pass::Late: drop(mLateUpdaters, &Component::mSkipsLateUpdate); break;
        case Pass::All: return;
    }
    NumberUpdaters();
}

template <class F>
void Scene::ForEachLive(F&& step, Pass pass) {
    // A pass started from inside another (a quit from an Update) walks a copy, so that the
    // outer pass's list stays as it was.
    std::vector<Component*> nested;
    if (mPassDepth == 0) RefreshOrder();
    if (mPassDepth > 0) {
        CollectComponents(nested);
    }
    const std::vector<Component*>& order = mPassDepth > 0         ? nested
                                           : pass == Pass::Fixed  ? mFixedUpdaters
                                           : pass == Pass::Update ? mUpdaters
                                           : pass == Pass::Late   ? mLateUpdaters
                                                                  : mOrder;
    // The resting flags beside the list; a nested pass walks a copy and reads none.
    const unsigned char* rests = mPassDepth > 0         ? nullptr
                                 : pass == Pass::Fixed  ? mFixedRests.data()
                                 : pass == Pass::Update ? mUpdaterRests.data()
                                 : pass == Pass::Late   ? mLateRests.data()
                                                        : nullptr;
    ++mPassDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{mPassDepth};
    // Components added during this pass wait for the next one; none is freed before the
    // frame ends, so the pointers stay good. The list and its flags keep their length until
    // the pass ends; a component woken during it sets its flag, read when the pass gets there.
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read beside the list: a resting component is not touched at all.
        if (rests && rests[i]) continue;
        ++mComponentVisits;
        Component* component = order[i];
        Object* owner = component->mOwner;
        if (!component->mEnabled || component->mDestroying || owner->mDestroying || !owner->mActiveInHierarchy) {
            continue;
        }
        step(*component);
    }
}

void Scene::StartPending() {
    // Most ticks enable nothing new: the walk over every component is spared them.
    if (!std::exchange(mStartsWaiting, false)) return;
    ForEachLive([](Component& c) {
        if (c.mStarted || !c.mEnableCalled) return;
        c.mStarted = true;
        detail::CallOut("Start", *c.mOwner, [&] { c.Start(); });
    });
}

void Scene::Step(float realSeconds) {
    if (mPaused) return;
    if (!(realSeconds > 0)) realSeconds = 0;  // also a clock that answered nonsense (NaN)
    ++mTime.frame;
    mTime.unscaledDelta = realSeconds;
    mTime.delta = realSeconds * mTime.timeScale;
    mTime.time += mTime.delta;
    mTime.unscaledTime += realSeconds;

    const float frameDelta = mTime.delta;
    mFixedDebt = std::min(mFixedDebt + frameDelta, kMaxFixedDebt);
    while (mFixedDebt >= FrameTime::kFixedStep) {
        mFixedDebt -= FrameTime::kFixedStep;
        ++mTime.fixedSteps;
        mTime.delta = FrameTime::kFixedStep;
        bool idle = false;
        ForEachLive(
            [&idle](Component& c) {
                if (c.mStarted && !c.mSkipsFixedUpdate)
                    detail::CallOut("FixedUpdate", *c.mOwner, [&] { c.FixedUpdate(); });
                idle = idle || c.mSkipsFixedUpdate;
            },
            Pass::Fixed);
        if (idle) DropIdle(Pass::Fixed);
        mRoutines->SetClock(mTime.time, mTime.unscaledTime, mTime.frame, mTime.fixedSteps);
        mRoutines->Resume(RoutineRunner::Phase::Fixed);
    }
    mTime.delta = frameDelta;
    mRoutines->SetClock(mTime.time, mTime.unscaledTime, mTime.frame, mTime.fixedSteps);

    StartPending();
    bool idle = false;
    ForEachLive(
        [&idle](Component& c) {
            if (c.mStarted && !c.mSkipsUpdate) detail::CallOut("Update", *c.mOwner, [&] { c.Update(); });
            idle = idle || c.mSkipsUpdate;
        },
        Pass::Update);
    if (idle) DropIdle(Pass::Update);
    mRoutines->Resume(RoutineRunner::Phase::Frame);
    mTimers.Tick(mTime.time, mTime.unscaledTime);
    TickSystems(mTickers, false);
    idle = false;
    ForEachLive(
        [&idle](Component& c) {
            if (c.mStarted && !c.mSkipsLateUpdate) detail::CallOut("LateUpdate", *c.mOwner, [&] { c.LateUpdate(); });
            idle = idle || c.mSkipsLateUpdate;
        },
        Pass::Late);
    if (idle) DropIdle(Pass::Late);
    TickSystems(mLateTickers, true);
    mRoutines->Resume(RoutineRunner::Phase::EndOfFrame);
    DestroyQueued();
}

void Scene::TickSystems(std::vector<SceneSystem*>& systems, bool late) {
    // By index: a system made during the walk is appended and ticks in it, as one made before.
    bool idle = false;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        SceneSystem* system = systems[i];
        if (late) {
            Guarded("scene system", [&] { system->LateTick(*this); });
            idle = idle || system->mSkipsLateTick;
        } else {
            Guarded("scene system", [&] { system->Tick(*this); });
            idle = idle || system->mSkipsTick;
        }
    }
    if (idle) std::erase_if(systems, [late](const SceneSystem* s) { return late ? s->mSkipsLateTick : s->mSkipsTick; });
}

void Scene::SetPaused(bool paused) {
    if (mPaused == paused) return;
    mPaused = paused;
    ForEachLive([paused](Component& c) { detail::CallOut("OnPause", *c.mOwner, [&] { c.OnPause(paused); }); });
}

void Scene::Quit() {
    if (mQuit) return;
    mQuit = true;
    ForEachLive([](Component& c) { detail::CallOut("OnQuit", *c.mOwner, [&] { c.OnQuit(); }); });
}

RoutineId Scene::StartRoutine(Routine routine) { return mRoutines->Start(nullptr, std::move(routine)); }

void Scene::QueueDestroy(Object& object) {
    if (&object == mRoot.get()) throw StateError("the scene root cannot be destroyed");
    if (object.mDestroying) return;
    object.mDestroying = true;
    mDoomedObjects.emplace_back(object);
    MarkChanged();
}

void Scene::QueueDestroy(Component& component) {
    if (component.mDestroying) return;
    component.mDestroying = true;
    mDoomedComponents.emplace_back(component);
    MarkChanged();
}

void Scene::Tear(Object& object) {
    for (std::size_t i = 0; i < object.mComponents.size(); ++i) {
        Component* component = object.mComponents[i].get();
        mRoutines->StopOwnedBy(*component);
        if (component->mEnableCalled) {
            component->mEnableCalled = false;
            detail::CallOut("OnDisable", object, [&] { component->OnDisable(); });
        }
        if (component->mAwoken) {
            component->mAwoken = false;
            detail::CallOut("OnDestroy", object, [&] { component->OnDestroy(); });
        }
    }
    object.mActiveInHierarchy = false;
    for (std::size_t i = 0; i < object.mChildren.size(); ++i)
        Tear(*object.mChildren[i]);
}

void Scene::DestroyQueued() {
    // OnDestroy may destroy more; that goes in this frame too.
    while (!mDoomedComponents.empty() || !mDoomedObjects.empty()) {
        auto components = std::move(mDoomedComponents);
        mDoomedComponents.clear();
        for (auto& handle : components) {
            Component* component = handle.Get();
            if (!component) continue;
            Object& owner = *component->mOwner;
            mRoutines->StopOwnedBy(*component);
            if (component->mEnableCalled) {
                component->mEnableCalled = false;
                detail::CallOut("OnDisable", owner, [&] { component->OnDisable(); });
            }
            if (component->mAwoken) {
                component->mAwoken = false;
                detail::CallOut("OnDestroy", owner, [&] { component->OnDestroy(); });
            }
            if (owner.mRect == component) owner.mRect = nullptr;
            std::erase_if(owner.mComponents, [&](const auto& c) { return c.get() == component; });
            ComponentsChanged();
        }
        auto objects = std::move(mDoomedObjects);
        mDoomedObjects.clear();
        for (auto& handle : objects) {
            Object* object = handle.Get();
            if (!object) continue;  // went with an ancestor
            Tear(*object);
            auto owned = object->Detach();
            ComponentsChanged();
            owned.reset();
        }
    }
}

}  // namespace sol
