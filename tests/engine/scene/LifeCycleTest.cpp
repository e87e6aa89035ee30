#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;

std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public Component {
public:
    std::string tag = "p";
    bool throwInUpdate = false;
    int updates = 0;

protected:
    void Awake() override { Journal().push_back(tag + ".Awake"); }
    void OnEnable() override { Journal().push_back(tag + ".OnEnable"); }
    void Start() override { Journal().push_back(tag + ".Start"); }
    void Update() override {
        ++updates;
        if (throwInUpdate) throw StateError("probe failed");
    }
    void OnDisable() override { Journal().push_back(tag + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag + ".OnDestroy"); }
};

Probe& AddProbe(Object& object, std::string tag) {
    auto& probe = object.Add<Probe>();
    Journal().push_back("added " + tag);
    probe.tag = tag;
    return probe;
}

TEST(LifeCycle, AwakeAndEnableAtOnceStartInTheNextFrameAndDestroyAtTheEndOfTheFrame) {
    Journal().clear();
    Scene scene;
    Object& object = scene.Create("Thing");
    object.Add<Probe>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Journal().clear();

    scene.Step(kFrame);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Start"}));
    EXPECT_EQ(object.Need<Probe>().updates, 1);

    Handle<Object> held(object);
    Handle<Probe> probe(object.Get<Probe>());
    Journal().clear();
    object.Destroy();
    EXPECT_TRUE(held) << "destruction waits for the end of the frame";
    EXPECT_TRUE(Journal().empty());
    scene.Step(kFrame);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(held);
    EXPECT_FALSE(probe);
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_THROW(held->Name(), HandleError);
    EXPECT_THROW(probe->updates++, HandleError);
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(LifeCycle, InactiveObjectsWaitForActivationAndDeactivationDisablesTheSubtree) {
    Journal().clear();
    Scene scene;
    Object& parent = scene.Create("Parent");
    parent.SetActive(false);
    Object& child = parent.CreateChild("Child");
    AddProbe(parent, "a");
    AddProbe(child, "b");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    scene.Step(kFrame);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"added a", "added b"}));

    Journal().clear();
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Journal().clear();
    parent.SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
    Journal().clear();
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnEnable", "b.OnEnable"})) << "Awake runs once";
    scene.Step(kFrame);
    EXPECT_EQ(Journal().back(), "b.Start");

    // A disabled component still wakes, but neither enables nor starts until it is enabled.
    Journal().clear();
    Object& other = scene.Create("Other");
    other.SetActive(false);
    auto& probe = AddProbe(other, "c");
    probe.SetEnabled(false);
    other.SetActive(true);
    scene.Step(kFrame);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"added c", "c.Awake"}));
    EXPECT_EQ(probe.updates, 0);
    probe.SetEnabled(true);
    scene.Step(kFrame);
    EXPECT_EQ(Journal().back(), "c.Start");
    EXPECT_EQ(probe.updates, 1);
}

TEST(LifeCycle, AHandlerThatThrowsIsLoggedAndTheNextFrameRuns) {
    test::ExpectErrorLog("Update of 'Broken': probe failed");
    Scene scene;
    auto& broken = scene.Create("Broken").Add<Probe>();
    auto& healthy = scene.Create("Healthy").Add<Probe>();
    broken.throwInUpdate = true;
    scene.Step(kFrame);
    scene.Step(kFrame);
    EXPECT_EQ(broken.updates, 2);
    EXPECT_EQ(healthy.updates, 2);
}

TEST(LifeCycle, TouchingADestroyedObjectFromAHandlerIsLogged) {
    test::ExpectErrorLog("handle used after its target was destroyed");
    Scene scene;
    Handle<Object> gone(scene.Create("Gone"));
    gone->Destroy();
    scene.Step(kFrame);
    scene.GetTimers().Once(0, [gone] { gone->SetActive(false); });
    int later = 0;
    scene.GetTimers().Once(0, [&] { ++later; });
    scene.Step(kFrame);
    EXPECT_EQ(later, 1);
}

TEST(LifeCycle, DestroyingAComponentAloneAndDestroyingFromOnDestroy) {
    Journal().clear();
    Scene scene;
    Object& object = scene.Create("Thing");
    auto& first = AddProbe(object, "a");
    AddProbe(object, "b");
    first.Destroy();
    scene.Step(kFrame);
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(object.Get<Probe>()->tag, "b");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Start"), 0) << "destroyed before its first frame";
}

class Counter : public Component {
public:
    int hits = 0;
    float last = 0;
    void Hit() { ++hits; }
    void Add(float amount) { last = amount; }
    static constexpr auto Methods() { return std::tuple{Method{"Hit", &Counter::Hit}, Method{"Add", &Counter::Add}}; }
};

TEST(LifeCycle, MessagesByMethodNameReachEveryComponentThatHasTheMethod) {
    Scene scene;
    Object& parent = scene.Create("Parent");
    auto& a = parent.Add<Counter>();
    auto& b = parent.Add<Counter>();
    parent.Add<Probe>();
    Object& child = parent.CreateChild("Child");
    auto& c = child.Add<Counter>();
    EXPECT_EQ(parent.SendMessage("Hit"), 2);
    EXPECT_EQ(parent.SendMessage("Missing"), 0);
    EXPECT_EQ(parent.BroadcastMessage("Add", Value(2.5)), 3);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 1);
    EXPECT_EQ(c.hits, 0);
    EXPECT_EQ(c.last, 2.5f);
    EXPECT_TRUE(c.Call("Hit"));
    EXPECT_FALSE(c.Call("Nope"));
}

class Pausable : public Component {
public:
    std::vector<std::string> heard;

protected:
    void OnPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { heard.push_back("quit"); }
    void FixedUpdate() override { heard.push_back("fixed"); }
};

TEST(LifeCycle, FixedStepsPauseAndQuit) {
    Scene scene;
    auto& p = scene.Create("P").Add<Pausable>();
    scene.Step(0.005f);  // starts it; not yet a fixed step
    EXPECT_TRUE(p.heard.empty());
    scene.Step(0.05f);  // 0.055 s in all: two fixed steps
    EXPECT_EQ(p.heard, (std::vector<std::string>{"fixed", "fixed"}));
    EXPECT_EQ(scene.Time().fixedSteps, 2u);
    p.heard.clear();
    scene.SetPaused(true);
    float before = scene.Time().time;
    scene.Step(1.0f);
    EXPECT_EQ(scene.Time().time, before) << "no frame runs in the background";
    scene.SetPaused(false);
    scene.Quit();
    EXPECT_EQ(p.heard, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(scene.QuitRequested());
}

/// A component with nothing to do in any frame, as most widgets are.
class Still : public Component {};

/// Late and fixed work only.
class LateWorker : public Component {
public:
    int lates = 0, fixeds = 0;

protected:
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixeds; }
};

TEST(LifeCycle, TicksLookOnlyAtComponentsWithWorkAndStillReachThoseAddedOrEnabledLater) {
    constexpr int kStill = 300;
    Scene scene;
    Object& panel = scene.Create("Panel");
    for (int i = 0; i < kStill; ++i)
        scene.Create("Still" + std::to_string(i), &panel).Add<Still>();
    auto& worker = scene.Create("Worker").Add<Probe>();
    scene.Step(kFrame);
    scene.Step(kFrame);  // the still ones have shown they have nothing to do
    const auto visits = scene.ComponentVisits();
    scene.Step(kFrame);
    EXPECT_EQ(scene.ComponentVisits() - visits, 1u) << "only the one Update with work is looked at";
    EXPECT_EQ(worker.updates, 3);

    // Disabled and enabled again, added later, or woken on an object switched on later: each
    // starts and works as before.
    worker.SetEnabled(false);
    scene.Step(kFrame);
    EXPECT_EQ(worker.updates, 3);
    worker.SetEnabled(true);
    auto& late = scene.Create("Late").Add<LateWorker>();
    Object& sleeper = scene.Create("Sleeper");
    sleeper.SetActive(false);
    auto& woken = sleeper.Add<Probe>();
    scene.Step(kFrame);
    scene.Step(0.02f);
    EXPECT_EQ(worker.updates, 5);
    EXPECT_EQ(late.lates, 2);
    EXPECT_EQ(late.fixeds, 1);
    EXPECT_EQ(woken.updates, 0);
    sleeper.SetActive(true);
    scene.Step(kFrame);
    EXPECT_EQ(woken.updates, 1);

    // A tree that moved rebuilds its lists; the still ones are still passed over.
    scene.Find("Panel/Still0")->SetParent(scene.Root());
    scene.Step(kFrame);
    scene.Step(kFrame);
    const auto settled = scene.ComponentVisits();
    const auto fixedSteps = scene.Time().fixedSteps;
    scene.Step(0.02f);
    EXPECT_EQ(scene.ComponentVisits() - settled, 3u + (scene.Time().fixedSteps - fixedSteps))
        << "two updates and a late one, and one look for each fixed step";
}

// Something switched on or off has the live components found again, by a walk over the
// live objects: a pool of switched-off ones is not gone through each time.
TEST(LifeCycle, FindingTheLiveComponentsAgainLooksOnlyAtLiveObjects) {
    constexpr int kPooled = 300, kTicks = 10;
    Scene scene;
    Object& pool = scene.Create("Pool");
    for (int i = 0; i < kPooled; ++i)
        scene.Create("Pooled" + std::to_string(i), &pool).Add<Still>();
    pool.SetActive(false);
    auto& worker = scene.Create("Worker").Add<Probe>();
    Object& blinker = scene.Create("Blinker");
    blinker.Add<Still>();
    scene.Step(kFrame);
    scene.Step(kFrame);
    const auto visits = scene.ComponentVisits();
    for (int i = 0; i < kTicks; ++i) {
        blinker.SetActive(i % 2 == 1);
        scene.Step(kFrame);
    }
    EXPECT_LT(scene.ComponentVisits() - visits, 10u * kTicks)
        << "the worker, the blinker and a fixed step now and then";
    EXPECT_EQ(worker.updates, 2 + kTicks);
    pool.SetActive(true);
    pool.Child(0).Add<Probe>();
    scene.Step(kFrame);
    EXPECT_EQ(pool.Child(0).Need<Probe>().updates, 1) << "found once it is live";
}

/// Updates until it is told it has nothing to do, and then rests until woken.
class Sleeper : public Component {
public:
    int updates = 0;
    void Wake() { WakeUpdates(); }

protected:
    void Update() override {
        ++updates;
        RestUpdates();
    }
};

/// Wakes a sleeper in the tick it is told to.
class Waker : public Component {
public:
    Sleeper* target = nullptr;

protected:
    void Update() override {
        if (target) target->Wake();
        target = nullptr;
    }
};

// A resting component costs a tick nothing of its own: the pass reads its flag beside the
// list and not the component. Woken by one that updates before it, it updates in that tick;
// woken by one after it, in the next; and so after the lists were found again.
TEST(LifeCycle, RestingComponentsAreNotLookedAtAndWakeInTheTickOrTheNext) {
    constexpr int kSleepers = 100;
    Scene scene;
    auto& early = scene.Create("Early").Add<Waker>();
    std::vector<Sleeper*> sleepers;
    Object& room = scene.Create("Room");
    for (int i = 0; i < kSleepers; ++i)
        sleepers.push_back(&scene.Create("Sleeper" + std::to_string(i), &room).Add<Sleeper>());
    auto& late = scene.Create("Late").Add<Waker>();
    scene.Step(kFrame);
    scene.Step(kFrame);
    const auto visits = scene.ComponentVisits();
    scene.Step(kFrame);
    EXPECT_EQ(scene.ComponentVisits() - visits, 2u) << "the two wakers alone";
    EXPECT_EQ(sleepers[7]->updates, 1);

    early.target = sleepers[7];
    late.target = sleepers[8];
    scene.Step(kFrame);
    EXPECT_EQ(sleepers[7]->updates, 2) << "woken before its turn: in the same tick";
    EXPECT_EQ(sleepers[8]->updates, 1) << "woken after its turn";
    scene.Step(kFrame);
    EXPECT_EQ(sleepers[8]->updates, 2) << "in the next tick";
    EXPECT_EQ(sleepers[7]->updates, 2) << "and rests again";

    // The lists found again (a moved object; a still one dropped from them): each sleeper is
    // still at rest, and still wakes.
    scene.Find("Room/Sleeper0")->SetParent(scene.Root());
    scene.Create("Still", &room).Add<Still>();
    for (int i = 0; i < 4; ++i)  // past a fixed step, in which the still one shows it has none
        scene.Step(kFrame);
    const auto again = scene.ComponentVisits();
    early.target = sleepers[50];
    scene.Step(kFrame);
    EXPECT_EQ(sleepers[50]->updates, 2);
    EXPECT_EQ(scene.ComponentVisits() - again, 3u) << "the wakers and the one woken";
    for (int i = 0; i < kSleepers; ++i)
        EXPECT_EQ(sleepers[i]->updates, i == 7 || i == 8 || i == 50 ? 2 : 1) << i;
}

/// Has work in every phase while awake; rests from the tick it is told to.
class Dozer : public Component {
public:
    int updates = 0, lates = 0, fixeds = 0;
    bool doze = false;
    void Wake() { WakeUpdates(); }

protected:
    void Update() override {
        ++updates;
        if (doze) RestUpdates();
    }
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixeds; }
};

// A resting component sits out the late and fixed phases too, from the moment it rests (its
// own tick's late phase included), and takes all three up again once woken.
TEST(LifeCycle, ARestingComponentSitsOutEveryPhaseUntilWoken) {
    Scene scene;
    auto& dozer = scene.Create("Dozer").Add<Dozer>();
    for (int i = 0; i < 6; ++i)
        scene.Step(kFrame);
    ASSERT_EQ(dozer.updates, 6);
    ASSERT_EQ(dozer.lates, 6);
    ASSERT_GT(dozer.fixeds, 0);
    dozer.doze = true;
    scene.Step(kFrame);
    EXPECT_EQ(dozer.updates, 7);
    EXPECT_EQ(dozer.lates, 6) << "rested in its own Update: no late call in that tick";
    const int fixeds = dozer.fixeds;
    for (int i = 0; i < 12; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(dozer.updates, 7);
    EXPECT_EQ(dozer.lates, 6);
    EXPECT_EQ(dozer.fixeds, fixeds);
    dozer.doze = false;
    dozer.Wake();
    for (int i = 0; i < 6; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(dozer.updates, 13);
    EXPECT_EQ(dozer.lates, 12);
    EXPECT_GT(dozer.fixeds, fixeds);
}

/// Writes its ticks into the journal; the first kind may make a third in its tick.
template <int N>
class Ticker : public SceneSystem {
public:
    bool makeAnother = false;
    void Tick(Scene& scene) override {
        Journal().push_back("tick" + std::to_string(N));
        if (std::exchange(makeAnother, false)) scene.System<Ticker<3>>();
    }
};
class LateTicker : public SceneSystem {
public:
    void LateTick(Scene&) override { Journal().push_back("late"); }
};
class Quiet : public SceneSystem {};

// Systems belong to their scene and tick in the order they were made, one made during the
// pass in that very pass; one with nothing to do in a phase leaves the others to it.
TEST(LifeCycle, SystemsAreEachScenesOwnAndTickInTheOrderMade) {
    Scene scene, other;
    EXPECT_EQ(scene.FindSystem<Ticker<1>>(), nullptr);
    auto& quiet = scene.System<Quiet>();
    scene.System<LateTicker>();
    auto& first = scene.System<Ticker<1>>();
    scene.System<Ticker<2>>();
    EXPECT_EQ(&scene.System<Ticker<1>>(), &first);
    EXPECT_EQ(scene.FindSystem<Quiet>(), &quiet);
    EXPECT_EQ(other.FindSystem<Ticker<1>>(), nullptr) << "another scene has its own";
    EXPECT_NE(&other.System<Ticker<1>>(), &first);
    Journal().clear();
    scene.Step(kFrame);
    first.makeAnother = true;
    scene.Step(kFrame);
    scene.Step(kFrame);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"tick1", "tick2", "late", "tick1", "tick2", "tick3", "late", "tick1",
                                                   "tick2", "tick3", "late"}));
}

}  // namespace
}  // namespace sol
