#pragma once
/// The world of objects and the frame that moves it. The host steps it once a frame with the
/// real seconds that passed; tests step it with a fixed amount, so a run repeats exactly.
///
/// One frame: fixed steps (every 0.02 s of game time, FixedUpdate, routines waiting for the
/// fixed step), Start of new components, Update, routines, timers, systems (tweens,
/// particles), LateUpdate, late systems (layout, drawing), routines waiting for the end of the
/// frame, and last the destruction of what was destroyed during the frame.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/FrameTime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Timers.h"

namespace sol {

class RoutineRunner;

/// A service of the scene that runs every frame (tweens, particles, layout, drawing).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // A type that keeps these as they are has nothing to do in them: after the first call the
    // scene calls them no more, as for a component's Update.
    /// After Update, routines and timers.
    virtual void Tick(Scene&) { mSkipsTick = true; }
    /// After LateUpdate.
    virtual void LateTick(Scene&) { mSkipsLateTick = true; }

private:
    friend class Scene;
    bool mSkipsTick = false, mSkipsLateTick = false;
};

namespace detail {
/// Each system type's place in a scene's table of systems, handed out on first use, so that
/// finding a system, which many components do every tick, is one look in a table.
std::size_t NextSystemSlot();
template <class S>
std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
}
}  // namespace detail

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The object above every other; always active, never destroyed.
    Object& Root() { return *mRoot; }
    /// A new active object, last under parent (under the root when null).
    Object& Create(std::string name, Object* parent = nullptr);
    /// An object at a path from the root, or nullptr.
    Object* Find(std::string_view path) const { return mRoot->Find(path); }

    /// Runs one frame in which realSeconds passed.
    void Step(float realSeconds);
    const FrameTime& Time() const { return mTime; }
    void SetTimeScale(float scale);
    float TimeScale() const { return mTime.timeScale; }

    /// The application went to the background (no frames run until it comes back) or returned.
    /// Every component hears OnPause.
    void SetPaused(bool paused);
    bool Paused() const { return mPaused; }
    /// Every component hears OnQuit; the host then ends the loop.
    void Quit();
    bool QuitRequested() const { return mQuit; }

    Timers& GetTimers() { return mTimers; }
    RoutineRunner& Routines() { return *mRoutines; }
    /// A routine that belongs to no component (it ends when done or stopped).
    RoutineId StartRoutine(Routine routine);

    /// The system of a type, made on first use; systems tick in the order they were made.
    template <class S>
    S& System();
    template <class S>
    S* FindSystem() const;

    /// Whether anything that can be seen changed since the last TakeChanged. A frame in which
    /// nothing changed draws nothing.
    void MarkChanged() {
        mChanged = true;
        mMovesOnly = false;
        mOtherChangeAt = ++mChangeSerial;
    }
    bool Changed() const { return mChanged; }
    bool TakeChanged() {
        mMovesOnly = true;
        mMoveCount = 0;
        return std::exchange(mChanged, false);
    }
    /// An object's pose changed and nothing else did: a change like any other, and also noted,
    /// so that the draw list may find that everything it draws is still on its pixel. Past a
    /// few objects it counts as a change of unknown kind.
    void MarkMoved(Object& object);
    /// The objects moved since the last TakeChanged when moves were all that changed; empty
    /// otherwise. Valid until the next change: a destroyed object is a change of another kind.
    std::span<Object* const> OnlyMoves() const {
        return mChanged && mMovesOnly ? std::span<Object* const>(mMoves.data(), mMoveCount)
                                      : std::span<Object* const>();
    }
    /// Counts the changes marked, of any kind. With MovedSince, something that follows the place
    /// of another object can tell whether it needs to look again.
    std::uint64_t ChangeSerial() const { return mChangeSerial; }
    /// Whether the object may stand elsewhere in the world than it did at that serial: it or an
    /// object above it moved since, or something else changed (a size, the tree), which may
    /// have moved it too. Climbs the parents and nothing more, so a tick may ask every frame.
    bool MovedSince(const Object& object, std::uint64_t serial) const;
    /// Components the frames' passes have looked at so far (called or passed over), and those
    /// looked at to find which are live after something was switched on or off: a tick in
    /// which no component has work looks at none. A component resting its updates is not
    /// looked at: the scene keeps its flag beside the list.
    std::uint64_t ComponentVisits() const { return mComponentVisits; }
    /// Layout rectangles' sizes worked out from their fields so far, each one of them also
    /// working out its parent's: a walk over the tree need not climb it again for each child.
    std::uint64_t RectSizesWorkedOut() const { return mRectSizesWorkedOut; }
    /// While a hold lasts (the draw walk, which moves nothing), each rectangle keeps the size
    /// it was last worked out at until a rectangle or the tree changes; outside one, sizes are
    /// worked out afresh each time, as fields may be written directly (layout loading).
    class RectSizeHold {
    public:
        explicit RectSizeHold(Scene& scene) : mScene(scene) { mScene.mRectSizeEpoch = ++mScene.mRectSizeEpochs; }
        ~RectSizeHold() { mScene.mRectSizeEpoch = 0; }
        RectSizeHold(const RectSizeHold&) = delete;
        RectSizeHold& operator=(const RectSizeHold&) = delete;

    private:
        Scene& mScene;
    };
    /// Counts objects and components switched on or off.
    std::uint64_t ActivityVersion() const { return mActivityVersion; }
    /// Counts changes to the tree (objects and components added, removed or moved).
    std::uint64_t StructureVersion() const { return mStructureVersion; }
    /// Counts changes to the set of components in the tree: added or removed, alone or with
    /// their objects. Moving objects about changes the structure only.
    std::uint64_t ComponentVersion() const { return mComponentVersion; }

private:
    friend class Object;
    friend class Component;
    friend class LayoutRect;
    void StructureChanged() {
        ++mStructureVersion;
        MarkChanged();
        RectsChanged();
    }
    /// Sizes held are stale: a new epoch, when a hold is on.
    void RectsChanged() {
        if (mRectSizeEpoch) mRectSizeEpoch = ++mRectSizeEpochs;
    }
    void ComponentsChanged() {
        ++mComponentVersion;
        StructureChanged();
    }
    void QueueDestroy(Object& object);
    void QueueDestroy(Component& component);
    void DestroyQueued();
    void Tear(Object& object);
    /// Every component of the tree, in pre-order, into out.
    void CollectComponents(std::vector<Component*>& out) const;
    void RefreshOrder();
    /// The components a pass visits: every one, or those of a phase that has work in it.
    enum class Pass { All, Fixed, Update, Late };
    template <class F>
    void ForEachLive(F&& step, Pass pass = Pass::All);
    /// Drops from a phase's list the components that showed they have nothing to do in it.
    void DropIdle(Pass pass);
    /// The lists of updaters and the resting flags beside them, each updater told its place.
    void NumberUpdaters();
    /// A component rested or woke: its flags beside the lists follow, where it is listed.
    void NoteRests(const Component& component) {
        auto note = [&component](const std::vector<Component*>& list, std::vector<unsigned char>& rests,
                                 std::size_t slot) {
            if (slot < list.size() && list[slot] == &component) rests[slot] = component.mRestsUpdate;
        };
        note(mFixedUpdaters, mFixedRests, component.mFixedSlot);
        note(mUpdaters, mUpdaterRests, component.mUpdateSlot);
        note(mLateUpdaters, mLateRests, component.mLateSlot);
    }
    void StartPending();
    void TickSystems(std::vector<SceneSystem*>& systems, bool late);

    std::unique_ptr<Object> mRoot;
    std::unique_ptr<RoutineRunner> mRoutines;
    Timers mTimers;
    std::vector<std::unique_ptr<SceneSystem>> mSystems;  // in the order they were made
    std::vector<SceneSystem*> mSystemsBySlot;            // by detail::SystemSlot, null where none
    // Of mSystems, those that may still have work in Tick and in LateTick.
    std::vector<SceneSystem*> mTickers, mLateTickers;
    FrameTime mTime;
    float mFixedDebt = 0;
    bool mPaused = false;
    bool mQuit = false;
    bool mChanged = true;
    // Whether every change since the last TakeChanged was a move of the objects in mMoves.
    // Held in place, so that a tick that moves an ornament allocates nothing.
    static constexpr std::size_t kMostMoves = 16;
    bool mMovesOnly = false;
    std::array<Object*, kMostMoves> mMoves{};
    std::size_t mMoveCount = 0;
    std::uint64_t mChangeSerial = 0;
    std::uint64_t mOtherChangeAt = 0;  // the serial of the last change that was not a move
    // The serial of the last move of an object with children. Until the next one, a move
    // (a hopping icon) moved nothing but itself, and asking after any other object climbs
    // no tree.
    std::uint64_t mBranchMovedAt = 0;
    bool mCloning = false;
    int mPassDepth =
        0;  // passes over the components under way  // components of a copy keep their copied anchored positions
    std::uint64_t mStructureVersion = 1;
    std::uint64_t mComponentVersion = 1;
    std::uint64_t mOrderVersion = 0;
    std::uint64_t mComponentVisits = 0;
    std::uint64_t mRectSizesWorkedOut = 0;
    // The epoch of the sizes held, 0 while no hold is on; the epochs handed out so far.
    std::uint64_t mRectSizeEpoch = 0, mRectSizeEpochs = 0;
    std::vector<Component*> mOrder;  // every component, pre-order; rebuilt when the tree changed
    // Of mOrder, the live ones that may still have work in FixedUpdate, Update and LateUpdate.
    // A tree of hundreds of widgets and hidden forms has a handful of each: a tick walks these
    // rather than all. Rebuilt when the tree changed or something was switched on or off.
    std::vector<Component*> mFixedUpdaters, mUpdaters, mLateUpdaters;
    // Beside each list, whether each of its components rests: the pass over a board of
    // resting cards reads these bytes rather than each card, which after a sleep between ticks
    // is a miss of the cache.
    std::vector<unsigned char> mFixedRests, mUpdaterRests, mLateRests;
    std::uint64_t mActivityVersion = 0;  // objects or components switched on or off
    std::uint64_t mListsActivity = ~std::uint64_t{0};
    bool mStartsWaiting = false;  // a component was enabled that has not started yet
    std::vector<Handle<Object>> mDoomedObjects;
    std::vector<Handle<Component>> mDoomedComponents;
};

template <class S>
S& Scene::System() {
    if (S* found = FindSystem<S>()) return *found;
    auto made = std::make_unique<S>();
    S& out = *made;
    const std::size_t slot = detail::SystemSlot<S>();
    if (slot >= mSystemsBySlot.size()) mSystemsBySlot.resize(slot + 1, nullptr);
    mSystemsBySlot[slot] = made.get();
    mTickers.push_back(made.get());
    mLateTickers.push_back(made.get());
    mSystems.push_back(std::move(made));
    return out;
}

template <class S>
S* Scene::FindSystem() const {
    const std::size_t slot = detail::SystemSlot<S>();
    return slot < mSystemsBySlot.size() ? static_cast<S*>(mSystemsBySlot[slot]) : nullptr;
}

}  // namespace sol
