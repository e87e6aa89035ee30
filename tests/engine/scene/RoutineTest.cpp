/*
 * Runs coroutines owned by a component and checks in which frame and in what order they go on.
 * Walker's routines write a line to its log between waits; a test starts them with StartRoutine,
 * steps the scene by hand and compares the log. StartRoutine returns once the routine has reached
 * its first wait, and later parts run inside Scene::Step. Time is just what is passed to Step, so
 * the frame numbers in the expected lines are exact.
 */
#include <gtest/gtest.h>

#include "engine/scene/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;

class Walker : public Component {
public:
    std::vector<std::string> log;
    std::vector<std::string>* mirror = nullptr;  // outlives the walker, for tests that destroy it
    RoutineId self;

    // The name is taken by value because the coroutine outlives the call; a reference to a
    // temporary string would dangle after the first wait. A wait follows each line, so with count
    // 2 the routine logs at the start and one frame later, and ends in the frame after that.
    Routine Steps(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back(name + std::to_string(i));
            if (mirror) mirror->push_back(log.back());
            co_await NextFrame();
        }
    }
    Routine Nested() {
        log.push_back("outer in");
        StartRoutine(Steps("inner", 2));
        log.push_back("outer after start");
        co_await NextFrame();
        log.push_back("outer end");
    }
    Routine StopsItself() {
        log.push_back("a");
        // This wait lets StartRoutine return and the test store the id in self before StopRoutine
        // reads it.
        co_await NextFrame();
        StopRoutine(self);
        log.push_back("b");  // runs: a routine stopped from inside ends at its next wait
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Timed(float seconds) {
        co_await Wait(seconds);
        log.push_back("waited " + std::to_string(Time().frame));
    }
    Routine Phases() {
        co_await EndOfFrame();
        log.push_back("end of frame " + std::to_string(Time().frame));
        co_await WaitFixedStep();
        log.push_back("fixed " + std::to_string(Time().fixedSteps));
        co_await WaitRealtime(0.1f);
        log.push_back("real " + std::to_string(Time().frame));
    }
    Routine Parent() {
        log.push_back("parent in");
        // The child runs to its first wait inside StartRoutine, before the parent begins to wait,
        // so "child0" directly follows "parent in".
        co_await WaitFor(StartRoutine(Steps("child", 2)));
        log.push_back("parent after child");
    }
    Routine Throws() {
        // Puts the throw inside a later Step instead of inside the StartRoutine call.
        co_await NextFrame();
        throw StateError("routine broke");
    }
};

TEST(Routines, RunToTheFirstWaitInsideTheCallReentrantlyAndResumeInStartOrder) {
    Scene scene;
    auto& walker = scene.Create("W").Add<Walker>();
    walker.StartRoutine(walker.Nested());
    EXPECT_EQ(walker.log, (std::vector<std::string>{"outer in", "inner0", "outer after start"}));
    walker.StartRoutine(walker.Steps("third", 2));
    walker.log.clear();
    scene.Step(kFrame);
    // Order follows the start of the routines, not their first wait: the inner one reached its
    // wait first, yet the outer one resumes before it.
    EXPECT_EQ(walker.log, (std::vector<std::string>{"outer end", "inner1", "third1"}));
    scene.Step(kFrame);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(Routines, StopFromInsideEndsAtTheNextWait) {
    Scene scene;
    auto& walker = scene.Create("W").Add<Walker>();
    walker.self = walker.StartRoutine(walker.StopsItself());
    EXPECT_TRUE(walker.IsRunning(walker.self));
    scene.Step(kFrame);
    EXPECT_FALSE(walker.IsRunning(walker.self));
    scene.Step(kFrame);
    EXPECT_EQ(walker.log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(Routines, EndWhenTheOwnerGoesInactiveOrIsDestroyed) {
    Scene scene;
    Object& object = scene.Create("W");
    auto& walker = object.Add<Walker>();
    RoutineId id = walker.StartRoutine(walker.Steps("s", 10));
    object.SetActive(false);
    EXPECT_FALSE(walker.IsRunning(id));
    object.SetActive(true);
    scene.Step(kFrame);
    // Deactivation ended the routine at once, and switching the object on again does not bring it
    // back, so "s1" is missing.
    EXPECT_EQ(walker.log, (std::vector<std::string>{"s0"}));

    // The walker and its log are gone after the next step, so the lines are also written here and
    // the final checks leave the walker alone.
    std::vector<std::string> seen;
    walker.mirror = &seen;
    walker.StartRoutine(walker.Steps("t", 10));
    object.Destroy();
    scene.Step(kFrame);  // t1 runs: destruction waits for the end of the frame
    scene.Step(kFrame);
    EXPECT_EQ(scene.Routines().Count(), 0u);
    EXPECT_EQ(seen, (std::vector<std::string>{"t0", "t1"}));
}

TEST(Routines, WaitForScaledSecondsTheFixedStepTheEndOfTheFrameAndRealTime) {
    Scene scene;
    auto& walker = scene.Create("W").Add<Walker>();
    walker.StartRoutine(walker.Timed(0.05f));  // due in the frame whose time reaches 0.05
    for (int i = 0; i < 4; ++i)
        scene.Step(kFrame);
    // Three frames of 1/60 s make 0.05 s. The fourth step would turn a late resume into "waited
    // 4".
    EXPECT_EQ(walker.log, (std::vector<std::string>{"waited 3"}));

    walker.log.clear();
    walker.StartRoutine(walker.Timed(0));
    EXPECT_TRUE(walker.log.empty()) << "a wait of 0 still waits for the next frame";
    scene.Step(kFrame);
    EXPECT_EQ(walker.log.size(), 1u);

    walker.log.clear();
    scene.SetTimeScale(0);
    walker.StartRoutine(walker.Phases());
    scene.Step(kFrame);
    scene.SetTimeScale(1);
    EXPECT_EQ(walker.log, (std::vector<std::string>{"end of frame 6"})) << "no fixed step while time stands";
    scene.Step(0.03f);
    // Five frames at full scale gave about 0.083 s, and the frame at scale 0 added nothing. This
    // one makes about 0.113 s, which with a fixed step of 0.02 s passes the fifth step at 0.1 s.
    EXPECT_EQ(walker.log.back(), "fixed 5");
    for (int i = 0; i < 6; ++i)
        scene.Step(kFrame);
    // The real-time wait began in frame 7, whose own 0.03 s does not count towards it. Six frames
    // of 1/60 s make 0.1 s, so it ends in frame 13.
    EXPECT_EQ(walker.log.back(), "real 13");
}

TEST(Routines, ARoutineCanWaitForAnother) {
    Scene scene;
    auto& walker = scene.Create("W").Add<Walker>();
    walker.StartRoutine(walker.Parent());
    for (int i = 0; i < 4; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(walker.log, (std::vector<std::string>{"parent in", "child0", "child1", "parent after child"}));
}

TEST(Routines, AnExceptionEndsTheRoutineOnly) {
    test::ExpectErrorLog("routine: routine broke");
    Scene scene;
    auto& walker = scene.Create("W").Add<Walker>();
    walker.StartRoutine(walker.Throws());
    // Started after the failing routine and so resumed after it; "ok1" in the frame of the throw
    // shows that the pass carried on.
    walker.StartRoutine(walker.Steps("ok", 3));
    scene.Step(kFrame);
    scene.Step(kFrame);
    EXPECT_EQ(walker.log, (std::vector<std::string>{"ok0", "ok1", "ok2"}));
}

}  // namespace
}  // namespace sol
