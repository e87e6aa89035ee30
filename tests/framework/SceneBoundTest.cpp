/*
 * Runs the scene-bound parts of the framework against small scenes built in memory: delayed tasks,
 * group controls read from layouts, awaitable loads and the game entry. Time moves only when a
 * test calls Step on its scene, and loads and events move only when their component's Update is
 * called, so each test decides what has happened before it checks. GameEntryBase keeps its parts
 * in static fields that all tests of the process share, so a test that sets them puts them back at
 * its end. Layout tests register the framework components first, then instantiate, change or clone
 * objects and compare the references they hold.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/Register.h"
#include "framework/data/Controls.h"
#include "framework/util/QXTimeUtils.h"
#include "framework/util/QXVantorExtension.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

// The delays below are chosen around this step: 5 steps are about 0.083 s, just short of a 0.1 s
// delay, and 10 steps are about 0.167 s, well past a 0.05 s one.
constexpr float kFrame = 1.0f / 60;

struct Holder : Component {};

/// A routine some other code starts on the holder.
Routine CountAfter(float seconds, int& runs) {
    // The counter is held by reference across the wait, so it has to outlive the routine. The
    // delay is a by-value parameter and is kept in the coroutine's own frame.
    co_await Wait(seconds);
    ++runs;
}

TEST(DateTimer, ScheduleRunsOnceAfterTheDelayAndNeverOnAnInactiveObject) {
    Scene scene;
    auto& object = scene.Create("holder");
    auto& holder = object.Add<Holder>();
    int runs = 0;
    // Due after 0.1 s: the first 5 steps reach about 0.083 s and must not run it, while the next
    // 10 bring the total to 0.25 s and must run it exactly once.
    Date::Timer::Schedule(holder, 0.1f, [&] { ++runs; });
    EXPECT_EQ(Date::Timer::behaviour.Get(), &holder);
    for (int i = 0; i < 5; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(runs, 0);
    for (int i = 0; i < 10; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(runs, 1);
    // The delay is game time: a paused game holds the task back.
    scene.SetTimeScale(0);
    Date::Timer::Schedule(holder, 0.05f, [&] { ++runs; });
    for (int i = 0; i < 10; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(runs, 1);
    // Drops the task that is still pending from the paused stretch. Left in place, it would run
    // once the time scale is back at 1 and raise the count that later checks expect to stay at 1.
    Date::Timer::StopSchedule(holder);
    scene.SetTimeScale(1);
    auto& hidden = scene.Create("hidden");
    hidden.SetActive(false);
    auto& quiet = hidden.Add<Holder>();
    // A task given to an inactive object is dropped, not postponed: even with no delay it has not
    // run after the object is activated below and five frames have passed.
    Date::Timer::Schedule(quiet, 0, [&] { ++runs; });
    EXPECT_EQ(Date::Timer::behaviour.Get(), &quiet) << "recorded even when the task is dropped";
    Date::Timer::StopSchedule(holder);
    EXPECT_EQ(Date::Timer::behaviour.Get(), &holder) << "a stop records its component too";
    hidden.SetActive(true);
    for (int i = 0; i < 5; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(runs, 1);
    Date::Timer::Schedule(holder, 0.05f, [&] { ++runs; });
    holder.StartRoutine(CountAfter(0.05f, runs));
    Date::Timer::StopSchedule(holder);  // stops the routine started by other code as well
    for (int i = 0; i < 10; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(runs, 1);
    // The alarm goes off only when the summed time exceeds the limit. With a limit of 1, ticks of
    // 0.5 give 0.5, then 1.0, which is not enough, then 1.5, which fires. The next tick starts a
    // new round and returns false.
    Date::Timer timer(1);
    EXPECT_FALSE(timer.Tick(0.5f));
    EXPECT_FALSE(timer.Tick(0.5f));
    EXPECT_TRUE(timer.Tick(0.5f));
    EXPECT_FALSE(timer.Tick(0.5f));
    // A new alarm and a clear both start the count again.
    timer.SetTimer(0.75f);
    EXPECT_FALSE(timer.Tick(0.5f));
    EXPECT_TRUE(timer.Tick(0.5f));
    EXPECT_FALSE(timer.Tick(0.5f));
    // One tick of 0.5 is already counted at this point. Without the restart the next tick would
    // reach 1.0, pass 0.75 and fire at once; after it, two ticks are needed again.
    timer.Clear();
    EXPECT_FALSE(timer.Tick(0.5f));
    EXPECT_TRUE(timer.Tick(0.5f));
}

TEST(QXVantorExtension, TrySetActiveChangesOnlyTheOwnState) {
    Scene scene;
    auto& parent = scene.Create("parent");
    auto& child = scene.Create("child", &parent);
    parent.SetActive(false);
    // The call sets the child's own flag and leaves the inactive parent alone, so the child is
    // active in itself but still not active in the hierarchy.
    QXVantorExtension::TrySetActive(child, true);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    std::map<int, float> sums;
    // AddExt creates a missing key with the given amount and adds to one that exists: 0.5, then
    // 0.5 + 0.25 = 0.75. These values are exact in binary, so comparing with EXPECT_EQ is sound.
    QXVantorExtension::AddExt(sums, 1, 0.5f);
    QXVantorExtension::AddExt(sums, 1, 0.25f);
    EXPECT_EQ(sums[1], 0.75f);
}

TEST(Controls, GroupsByPositionAndKey) {
    Scene scene;
    auto& object = scene.Create("controls");
    auto& array = object.Add<QXArrayControl>();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_THROW(array[0], IndexError);
    auto& a = scene.Create("a");
    array.Value().push_back(Hold(a));
    EXPECT_EQ(array[0], &a);
    EXPECT_THROW(array[-1], IndexError);
    EXPECT_THROW(array[1], IndexError) << "the count itself is past the end";
    auto& dictionary = object.Add<QXDictionaryControl>();
    auto& map = dictionary.Dictionary();
    // Keys and values are parallel lists matched by position. The repeated key pairs "row" first
    // with a list of one and then with a list of three; the later pair replaces the earlier,
    // leaving one entry of three.
    map.m_keys = std::vector<std::string>{"row", "row"};
    map.m_values.emplace(2);
    (*map.m_values)[0].data = {Hold(a)};
    (*map.m_values)[1].data = {Hold(a), Hold(a), Hold(a)};
    map.OnAfterDeserialize();
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(dictionary.ListCount("row"), 3);
    EXPECT_EQ(dictionary.ListCount("other"), 0);
    EXPECT_FALSE(dictionary.ContainsKey("other"));
    EXPECT_THROW(dictionary["other"], KeyError);
    // Writing rebuilds the lists from the live entries, so the two wrappers that were read shrink
    // to one. The duplicate that lost does not come back.
    map.OnBeforeSerialize();
    ASSERT_EQ(map.m_values->size(), 1u) << "written: one wrapper per entry, holding its list";
    EXPECT_EQ((*map.m_values)[0].data.size(), 3u);
}

TEST(Controls, ALayoutSetsTheGroupsAndACopyKeepsItsOwn) {
    // Makes the framework's component types known by name, which the layout elements below depend
    // on. Several tests repeat the call within one process, so registering again must do no harm.
    RegisterFrameworkComponents();
    Scene scene;
    LayoutLibrary layouts;
    // Semicolons separate entries and commas separate the members of one group, so this reads as
    // Row = A, then Col = B, then Row = A, B, C. The controls name objects that are declared after
    // them, so names can be resolved only once those objects exist.
    layouts.Add("Groups", R"(<Layout><Object name="Root">
        <QXDictionaryControl Keys="Row;Col;Row" Groups="A;B;A, B, C"/>
        <QXArrayControl mValue="A;C"/>
        <Object name="A"/><Object name="B"/><Object name="C"/>
        </Object></Layout>)");
    layouts.Add("Empty", R"(<Layout><Object name="Root"><QXArrayControl/><QXDictionaryControl/></Object></Layout>)");
    Object& root = layouts.Instantiate("Groups", scene.Root());
    auto& groups = root.Need<QXDictionaryControl>();
    EXPECT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.ListCount("Row"), 3) << "the group given last";
    EXPECT_EQ(groups["Col"][0].Get(), root.Find("B"));
    EXPECT_EQ(groups.ListCount("Other"), 0);
    EXPECT_EQ(root.Need<QXArrayControl>()[1], root.Find("C"));
    // Cloning has to redirect references inside the copied tree to the copy's own children.
    // Otherwise the copy's controls would go on steering the original's objects.
    Object& copy = root.Clone(&scene.Root());
    EXPECT_EQ(copy.Need<QXDictionaryControl>()["Row"][2].Get(), copy.Find("C")) << "a copy points at its own objects";
    EXPECT_EQ(copy.Need<QXArrayControl>()[1], copy.Find("C")) << "a copy's array too";
    Object& empty = layouts.Instantiate("Empty", scene.Root());
    EXPECT_EQ(empty.Need<QXArrayControl>().Count(), 0);
    EXPECT_THROW(empty.Need<QXArrayControl>()[0], IndexError);
    EXPECT_EQ(empty.Need<QXDictionaryControl>().Count(), 0);
}

TEST(Controls, ACopyCarriesTheGroupsTheOriginalHoldsNow) {
    RegisterFrameworkComponents();
    Scene scene;
    LayoutLibrary layouts;
    layouts.Add("Groups", R"(<Layout><Object name="Root">
        <QXDictionaryControl Keys="Row;Col" Groups="A, B;C"/>
        <Object name="A"/><Object name="B"/><Object name="C"/>
        </Object></Layout>)");
    Object& root = layouts.Instantiate("Groups", scene.Root());
    auto& groups = root.Need<QXDictionaryControl>().Dictionary();
    // Changes the live groups after the layout was read. A clone that read the layout's attributes
    // again would bring back Col and miss Extra; the expected two keys are Row and Extra.
    groups.Remove("Col");
    groups.Set("Extra", {Hold(*root.Find("C"))});
    Object& copy = root.Clone(&scene.Root());
    auto& copied = copy.Need<QXDictionaryControl>();
    EXPECT_EQ(copied.Count(), 2);
    EXPECT_FALSE(copied.ContainsKey("Col")) << "a key removed from the original stays removed";
    ASSERT_EQ(copied.ListCount("Extra"), 1);
    EXPECT_EQ(copied["Extra"][0].Get(), copy.Find("C")) << "a group added in code points at the copy's object";
    EXPECT_EQ(copied["Row"][1].Get(), copy.Find("B"));

    auto& bare = scene.Create("bare");
    auto& inside = scene.Create("inside", &bare);
    // This control has no layout attributes behind it, so the copy can get the group only from the
    // live dictionary. The reference must still move to the copied child.
    bare.Add<QXDictionaryControl>().Dictionary().Set("Only", {Hold(inside)});
    Object& bareCopy = bare.Clone();
    ASSERT_EQ(bareCopy.Need<QXDictionaryControl>().ListCount("Only"), 1) << "a control filled only in code";
    EXPECT_EQ(bareCopy.Need<QXDictionaryControl>()["Only"][0].Get(), bareCopy.Find("inside"));
}

TEST(Controls, GroupsGivenByAStyleAndAgainByTheElementAreTheElements) {
    RegisterFrameworkComponents();
    Scene scene;
    LayoutLibrary layouts;
    // Both the style and the element set the same lists, with different lengths. The element's
    // lists replace the style's instead of being appended: R holds 3 members, not 1 + 3 = 4, and
    // the array holds 6, not 7.
    layouts.Add("Styled", R"(<Layout>
        <Style name="groups" Keys="R;S" Groups="A;B"/><Style name="list" mValue="A"/>
        <Object name="Root">
        <QXDictionaryControl style="groups" Keys="R;S;T" Groups="A, B, C;C;A, B, C, A, B, C"/>
        <QXArrayControl style="list" mValue="C;B;A;C;B;A"/>
        <Object name="A"/><Object name="B"/><Object name="C"/>
        </Object></Layout>)");
    Object& root = layouts.Instantiate("Styled", scene.Root());
    auto& groups = root.Need<QXDictionaryControl>();
    EXPECT_EQ(groups.Count(), 3);
    EXPECT_EQ(groups.ListCount("R"), 3);
    EXPECT_EQ(groups.ListCount("T"), 6);
    EXPECT_EQ(groups["S"][0].Get(), root.Find("C"));
    auto& array = root.Need<QXArrayControl>();
    ASSERT_EQ(array.Count(), 6);
    EXPECT_EQ(array[0], root.Find("C"));
    EXPECT_EQ(array[5], root.Find("A"));

    // The same when a layout overrides the lists inside a piece.
    layouts.Add("Inner", R"(<Layout><Object name="Box"><QXDictionaryControl Keys="R" Groups="A"/>
        <QXArrayControl mValue="A"/><Object name="A"/><Object name="B"/></Object></Layout>)");
    // The override is written in the outer layout, so its paths start from there, as in Box/A,
    // while the inner layout says just A. R grows from one member to four and S is new, so old and
    // new lists cannot be matched one to one.
    layouts.Add("Outer", R"(<Layout><Object name="Root"><Piece src="Inner" name="Box">
        <QXDictionaryControl Keys="R;S" Groups="Box/A, Box/B, Box/A, Box/B;Box/B"/>
        <QXArrayControl mValue="Box/B;Box/A;Box/B;Box/A"/></Piece></Object></Layout>)");
    Object& box = layouts.Instantiate("Outer", scene.Root()).At("Box");
    EXPECT_EQ(box.Need<QXDictionaryControl>().ListCount("R"), 4);
    EXPECT_EQ(box.Need<QXDictionaryControl>()["S"][0].Get(), box.Find("B"));
    EXPECT_EQ(box.Need<QXArrayControl>()[3], box.Find("A"));
}

TEST(Controls, AHiddenObjectsGroupsAreThereOnceTheLayoutIsRead) {
    RegisterFrameworkComponents();
    Scene scene;
    LayoutLibrary layouts;
    // The panel is inactive from the start, so its groups cannot depend on the object ever being
    // activated. Paths are given from the layout's root, hence Panel/A even though the control
    // sits on Panel itself.
    layouts.Add("Hidden", R"(<Layout><Object name="Root">
        <Object name="Panel" active="false"><QXDictionaryControl Keys="Row" Groups="Panel/A, Panel/B"/>
        <Object name="A"/><Object name="B"/></Object>
        </Object></Layout>)");
    Object& root = layouts.Instantiate("Hidden", scene.Root());
    Object& panel = *root.Find("Panel");
    auto& groups = panel.Need<QXDictionaryControl>();
    EXPECT_EQ(groups.ListCount("Row"), 2) << "read on an object that was never shown";
    Object& copy = panel.Clone();
    ASSERT_EQ(copy.Need<QXDictionaryControl>().ListCount("Row"), 2) << "copied while hidden";
    copy.SetActive(true);
    EXPECT_EQ(copy.Need<QXDictionaryControl>()["Row"][1].Get(), copy.Find("B"));
    // Activating the panel later must not read the groups a second time on top of the first; the
    // row still has two members.
    panel.SetActive(true);
    EXPECT_EQ(groups.ListCount("Row"), 2);
}

TEST(GameEntryBase, DestroyingTheEntryShutsDownAndCancelsTimers) {
    Scene scene;
    auto& object = scene.Create("entry");
    int fired = 0;
    scene.GetTimers().Once(0.05f, [&] { ++fired; });
    object.Add<GameEntryBase>();
    // The warning is written whatever the log gate says, once the entry counts as destroyed
    // and before the timers are cancelled.
    std::vector<std::string> warnings;
    // The sink notes the destroy flag and the timer count at the moment the warning is written,
    // because by the end of the test both steps are over and their order could no longer be seen.
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level != LogLevel::Warning) return;
        warnings.push_back(std::string(line) + (GameEntryBase::IsDestroy ? " destroyed" : " alive") +
                           (scene.GetTimers().Count() ? " timers" : " none"));
    });
    object.Destroy();
    scene.Step(kFrame);
    for (int i = 0; i < 10; ++i)
        scene.Step(kFrame);
    // The sink captures the local list and the scene by reference, so it has to be removed before
    // they go out of scope.
    Log::RemoveSink(sink);
    EXPECT_TRUE(GameEntryBase::IsDestroy);
    // Eleven steps have passed, about 0.18 s, so the 0.05 s timer would have fired if it had
    // survived the entry.
    EXPECT_EQ(fired, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Game entry is being destroyed."), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(" destroyed timers"), std::string::npos) << warnings[0];
    GameEntryBase::IsDestroy = false;
}

}  // namespace
}  // namespace sol

#include "framework/util/ShareWait.h"

namespace sol {
namespace {

struct Waiter : Component {
    int done = 0;
    Routine Run() {
        // ForSeconds hands out a shared object, so the wait awaited here is the same one that any
        // other caller with this duration gets.
        co_await ShareWait::ForSeconds(0.05f);
        ++done;
    }
};

TEST(ShareWait, OneObjectPerDurationThatRoutinesAwait) {
    // Addresses are compared, not values: the same duration gives the same object, while another
    // duration or the other kind of time gives a different one.
    EXPECT_EQ(&ShareWait::ForSeconds(1), &ShareWait::ForSeconds(1));
    EXPECT_NE(&ShareWait::ForSeconds(1), &ShareWait::ForSeconds(2));
    EXPECT_EQ(&ShareWait::ForRealtime(1), &ShareWait::ForRealtime(1));
    EXPECT_NE(&ShareWait::ForRealtime(1), &ShareWait::ForSeconds(1)) << "real time and game time apart";
    EXPECT_EQ(&ShareWait::EndOfFrame(), &ShareWait::EndOfFrame());
    EXPECT_EQ(&ShareWait::FixedUpdate(), &ShareWait::FixedUpdate());
    Scene scene;
    auto& waiter = scene.Create("w").Add<Waiter>();
    waiter.StartRoutine(waiter.Run());
    for (int i = 0; i < 10; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(waiter.done, 1);
}

}  // namespace
}  // namespace sol

#include <filesystem>

#include "base/File.h"
#include "base/Log.h"
#include "engine/scene/LayoutLibrary.h"
#include "framework/util/AwaitableExtension.h"
#include "services/event/EventComponent.h"

namespace sol {
namespace {

struct Loader : Component {
    ResourceComponent* resources = nullptr;
    std::vector<std::string> got;
    std::string error;
    Routine Run() {
        // The task lives in the coroutine's frame and stays valid while the routine is suspended.
        // Result() is read only after the wait, since a pending task throws there.
        auto task = AwaitableExtension::AwaitLoadAssets<TextAsset>(*resources, {"a.txt", "b.txt"});
        co_await task.Wait();
        for (auto& asset : task.Result())
            got.push_back(asset->text);
        auto missing = AwaitableExtension::AwaitLoadAssets<TextAsset>(*resources, {"a.txt", "none.txt", "b.txt"});
        co_await missing.Wait();
        try {
            // The missing file stands between two that exist, so a failure partway through the
            // list must fail the whole task. The error surfaces here and not in the wait, and its
            // text is kept for the test to check.
            missing.Result();
        } catch (const FrameworkError& e) {
            error = e.what();
        }
    }
};

TEST(AwaitableExtension, RoutinesWaitForLoadsInTurnAndSeeTheirErrors) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    auto folder = (std::filesystem::temp_directory_path() / ("sol-await-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    File::Write(folder + "/a.txt", "A");
    File::Write(folder + "/b.txt", "B");
    EventComponent events;
    ResourceComponent resources(events);
    resources.SetReadOnlyPath(folder);
    Scene scene;
    auto& loader = scene.Create("loader").Add<Loader>();
    // Must be set before the routine starts, because Run() dereferences the pointer for its first
    // load.
    loader.resources = &resources;
    loader.StartRoutine(loader.Run());
    for (int i = 0; i < 10; ++i) {
        // Loads advance in Update and the waiting routine in Step, so each round can finish a load
        // and then let the routine go on. Ten rounds leave room for all five requested names.
        resources.Update();
        scene.Step(kFrame);
    }
    EXPECT_EQ(loader.got, (std::vector<std::string>{"A", "B"}));
    EXPECT_NE(loader.error.find("none.txt"), std::string::npos);
    // With nothing to load the task is complete on return, without an Update; otherwise a routine
    // awaiting an empty list could hang.
    auto empty = AwaitableExtension::AwaitLoadAssets<TextAsset>(resources, {});
    EXPECT_TRUE(empty.IsCompleted());
    std::filesystem::remove_all(folder);
}

struct Shown : Entity {};

TEST(AwaitableExtension, AShownEntityCompletesItsTaskAndAFailedShowFailsIt) {
    Scene scene;
    EntityComponent entities(scene.Root());
    auto task = AwaitableExtension::AwaitShowEntity(
        entities, 30, "Cards", [](Object& parent) -> Entity& { return parent.CreateChild("c").Add<Shown>(); },
        std::make_shared<EntityData>(30, 1));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result()->Id(), 30);
    // An exception thrown by the factory does not escape this call. It ends up in the task, which
    // is faulted at once and throws when its result is asked for.
    auto failed = AwaitableExtension::AwaitShowEntity(
        entities, 31, "Cards", [](Object&) -> Entity& { throw KeyError("no template"); }, nullptr);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), FrameworkError);
}

struct LateWaiter : Component {
    Task<int> task;
    int seen = 0;
    Routine Run() {
        co_await task.Wait();
        seen = task.Result();
    }
};

TEST(AwaitableExtension, ATaskCompletesOnceKeepsAnEmptyMessageAndReleasesALateWaiter) {
    Task<int> failed;
    EXPECT_THROW(failed.Result(), StateError) << "pending";
    failed.SetError("");
    // The first outcome is final. After the failure, neither a result nor a second error changes
    // the task; the same holds the other way round below, where a late error leaves the result 7
    // in place.
    failed.SetResult(3);
    failed.SetError("second");
    ASSERT_TRUE(failed.IsFaulted());
    try {
        failed.Result();
        ADD_FAILURE() << "a failed task has no result";
    } catch (const FrameworkError& e) {
        EXPECT_STREQ(e.what(), "") << "the failure's own message, even an empty one";
    }
    Task<int> done;
    done.SetResult(7);
    done.SetError("late");
    EXPECT_FALSE(done.IsFaulted());
    EXPECT_EQ(done.Result(), 7);

    Scene scene;
    auto& waiter = scene.Create("waiter").Add<LateWaiter>();
    // The task is already finished when the routine starts, so nothing will signal it any more.
    // The wait has to notice this itself, and a single step is enough for the routine to store 7.
    waiter.task = done;
    waiter.StartRoutine(waiter.Run());
    scene.Step(kFrame);
    EXPECT_EQ(waiter.seen, 7) << "a task awaited after it completed does not hold the routine";
}

// The virtual destructor makes the type polymorphic, so a runtime cast can tell a plain Picture
// from a Photo.
struct Picture {
    virtual ~Picture() = default;
};
struct Photo : Picture {};

TEST(AwaitableExtension, ScenesAndTypedAssetsCompleteOnlyForTheirOwnOutcome) {
    auto folder = (std::filesystem::temp_directory_path() / ("sol-await-scene-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    File::Write(folder + "/p.bin", "P");
    EventComponent events;
    ResourceComponent resources(events);
    resources.SetReadOnlyPath(folder);
    // For p.bin the loader returns a plain Picture. The request for a Photo therefore loads
    // successfully and then fails on the cast, while the request for a Picture succeeds with the
    // same file.
    resources.RegisterLoader<Picture>([](const std::string&, const std::string& name) -> std::shared_ptr<Picture> {
        if (name == "p.bin") return std::make_shared<Picture>();
        return std::make_shared<Photo>();
    });
    Scene scene;
    LayoutLibrary layouts;
    layouts.Add("Scenes/Table", R"(<Layout><Object name="Table"/></Layout>)");
    SceneComponent scenes(scene.Root(), layouts, events);

    auto table = AwaitableExtension::AwaitLoadScene(scenes, events, "Scenes/Table");
    // Two scene loads wait on the same event component at once, so each task has to pick out the
    // outcome of its own scene and ignore the other's.
    auto missing = AwaitableExtension::AwaitLoadScene(scenes, events, "Scenes/None");
    auto photo = AwaitableExtension::AwaitLoadAsset<Photo, Picture>(resources, "p.bin");
    auto untyped = AwaitableExtension::AwaitInternalLoadAsset<Picture>(resources, "p.bin");
    EXPECT_FALSE(table.IsCompleted() || photo.IsCompleted() || untyped.IsCompleted()) << "nothing inside the call";
    scenes.Update();
    resources.Update();
    // Events are updated after the scenes and resources, so an outcome queued by those two can
    // still reach the waiting tasks in this round.
    events.Update();
    ASSERT_TRUE(table.IsCompleted() && missing.IsCompleted());
    EXPECT_TRUE(table.Result());
    EXPECT_NE(scene.Root().Find("Table"), nullptr);
    EXPECT_TRUE(missing.IsFaulted()) << "the other scene's success does not end this wait";
    EXPECT_THROW(missing.Result(), FrameworkError);
    ASSERT_TRUE(photo.IsCompleted());
    try {
        photo.Result();
        ADD_FAILURE() << "a picture that is not a photo";
    } catch (const CastError& e) {
        // A wrong type is a cast error, not a failed load.
        EXPECT_NE(std::string(e.what()).find("invalid cast"), std::string::npos);
    }
    ASSERT_TRUE(untyped.IsCompleted());
    EXPECT_NE(untyped.Result(), nullptr);
    // Loading it again fails: the scene is there already.
    auto again = AwaitableExtension::AwaitLoadScene(scenes, events, "Scenes/Table");
    scenes.Update();
    events.Update();
    EXPECT_TRUE(again.IsFaulted());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sol

#include "base/Log.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/LayoutRect.h"
#include "framework/core/Register.h"
#include "framework/util/QXMath.h"

namespace sol {
namespace {

TEST(GrowChanceExpectationCalculater, PlacedInALayoutItCalculatesFromTheRatesSetThere) {
    RegisterFrameworkComponents();
    Scene scene;
    LayoutLibrary layouts;
    layouts.Add("Calculator", R"(<Layout><Object name="Root">
        <GrowChanceExpectationCalculater SGrowRate="0.5" SMinRate="0.5" SMaxRate="2" MaxCaculateTimes="5"/>
        </Object></Layout>)");
    // The first try succeeds with chance 0.5 and the second is certain, so no third try is ever
    // reached although five are allowed. That gives 1 * 0.5 + 2 * 0.5 = 1.5 tries on average.
    Object& root = layouts.Instantiate("Calculator", scene.Root());
    auto& calculator = root.Need<GrowChanceExpectationCalculater>();
    EXPECT_EQ(calculator.SExpectation, "") << "it runs only on request";
    calculator.CalculateExpectation();
    EXPECT_EQ(calculator.SExpectation, "1.5") << "1 * 0.5 + 2 * 0.5, the second chance capped at 1";
}

TEST(VectorUtils, LayoutRectanglesOverlapOnTheirWorldCorners) {
    Scene scene;
    auto& a = scene.Create("a").Add<LayoutRect>();
    auto& b = scene.Create("b").Add<LayoutRect>();
    a.SetSizeDelta({100, 100});
    b.SetSizeDelta({100, 100});
    // Both rectangles are 100 wide and start from the same place. A shift of 90 leaves a strip of
    // 10 in common; a shift of 100 leaves only a shared edge.
    b.SetAnchoredPosition({90, 0});
    EXPECT_TRUE(VectorUtils::IsRectTransformOverlap(a, b));
    b.SetAnchoredPosition({100, 0});
    EXPECT_FALSE(VectorUtils::IsRectTransformOverlap(a, b));  // touching edges do not overlap
}

}  // namespace
}  // namespace sol

namespace sol {
namespace {

TEST(GameEntryBase, InitClearsTheFrameworkPartAndShutdownCleansCachesOnlyToLeave) {
    BaseComponent base;
    QXConfigComponent config;
    GameEntryBase::Base = &base;
    GameEntryBase::QXConfig = &config;
    int cleaned = 0;
    GameEntryBase::CleanImageCaches = [&] { ++cleaned; };
    struct Case {
        ShutdownType type;
        int cleaned;
    };
    // The expected numbers are running totals: None adds nothing, Restart makes it 1 and Quit
    // makes it 2. In each case, None included, the type is also passed on to the base component.
    for (auto [type, expected] :
         {Case{ShutdownType::None, 0}, Case{ShutdownType::Restart, 1}, Case{ShutdownType::Quit, 2}}) {
        GameEntryBase::Shutdown(type);
        EXPECT_EQ(cleaned, expected);
        EXPECT_EQ(base.RequestedShutdown(), type);
    }
    struct Platform : PlatformSeam {
        bool IsDebug() override { return false; }
        void RecordCustomException(const std::string&, const std::string&, const std::string&) override {}
    } platform;
    GameEntryBase::Platform = &platform;
    GameEntryBase::IsDestroy = true;
    GameEntryBase::Init();
    EXPECT_EQ(GameEntryBase::Base, nullptr);
    EXPECT_EQ(GameEntryBase::Platform, nullptr) << "the platform is the last of the framework's part";
    EXPECT_EQ(GameEntryBase::QXConfig, &config) << "the start configuration outlives a framework reset";
    // Init() clears component pointers but leaves the destroy flag as it was, so the test resets
    // it by hand.
    EXPECT_TRUE(GameEntryBase::IsDestroy);
    GameEntryBase::IsDestroy = false;
    // The static pointer and the callback refer to locals of this test, so they are cleared before
    // those go out of scope. Base and Platform were already cleared by Init().
    GameEntryBase::QXConfig = nullptr;
    GameEntryBase::CleanImageCaches = nullptr;
}

TEST(GameEntryBase, ChangingTheLanguageWithoutTheFrameworkIsAMissingComponent) {
    // This holds only while the framework's static parts are unset, so it relies on the other
    // tests not leaving theirs behind.
    EXPECT_THROW(GameEntryBase::SetLanguage(Language::French), StateError);
}

TEST(GameEntryBase, EnablingTwiceLeavesOneAtlasHandler) {
    AtlasLibrary atlases;
    int requests = 0;
    // Set before the entry is added, since the entry takes up serving atlases while it is enabled
    // and needs the library and the callback by then.
    GameEntryBase::Atlases = &atlases;
    GameEntryBase::ReplaceAtlasHandler = [&](const std::string&, AtlasLibrary::Receiver) { ++requests; };
    Scene scene;
    auto& entry = scene.Create("entry").Add<GameEntryBase>();
    entry.SetEnabled(false);
    // Announced ahead of the request that writes it, so this error counts as expected.
    test::ExpectErrorLog("no one serves atlases");  // a disabled entry answers no request
    EXPECT_EQ(atlases.Atlas("Common_Menu"), nullptr);
    EXPECT_EQ(requests, 0);
    entry.SetEnabled(true);
    // The same atlas name is asked for twice; forgetting in between keeps the second request from
    // depending on what the library kept of the first.
    atlases.Forget();
    atlases.Atlas("Common_Menu");
    // The entry has been enabled twice by now, once when added and once again after being
    // disabled. A handler left over from the first time would make this count 2.
    EXPECT_EQ(requests, 1);
    GameEntryBase::Atlases = nullptr;
    GameEntryBase::ReplaceAtlasHandler = nullptr;
}

}  // namespace
}  // namespace sol
