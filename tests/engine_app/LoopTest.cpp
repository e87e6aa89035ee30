// The frame loop itself: draw on change, nothing allocated at rest, guarded call-outs,
// pause and quit.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "TestContent.h"
#include "engine/host/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "probe/AllocationCount.h"
#include "support/Driver.h"
#include "support/LogWatch.h"

namespace sol::test {
namespace {

HostEvent EventOf(HostEventKind kind) {
    HostEvent event;
    event.kind = kind;
    return event;
}

/// Counts its frames, and misbehaves on request.
class Faulty : public Component {
public:
    int updates = 0;
    int quits = 0;
    int pauses = 0;
    bool throwing = false;
    bool touches = false;
    Handle<Object> victim;

protected:
    void Update() override {
        ++updates;
        if (throwing) throw std::runtime_error("the handler broke");
        if (touches) (void)victim->Name();  // a destroyed object throws
    }
    void OnQuit() override { ++quits; }
    void OnPause(bool paused) override { pauses += paused ? 1 : 0; }
};

class Loop : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestSceneComponents(); }
    Driver driver{DriverOptions{TestContent()}};
};

// The rest tests count the frame loop's own allocations: another thread's are seen by the
// count of all, and not by the watched one.
TEST(AllocationCount, TheWatchedCountTakesTheWatchedThreadsAllocationsOnly) {
    static std::atomic<int*> sink{nullptr};
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};
    std::thread other([&] {
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < 10; ++i)
            delete sink.exchange(new int(i));
        done.store(true);
    });
    probe::WatchThisThread();
    const auto all = probe::Allocations();
    const auto watched = probe::WatchedAllocations();
    go.store(true);
    while (!done.load())
        std::this_thread::yield();
    EXPECT_GE(probe::Allocations() - all, 10u);
    EXPECT_EQ(probe::WatchedAllocations() - watched, 0u);
    delete sink.exchange(new int(10));
    EXPECT_EQ(probe::WatchedAllocations() - watched, 1u);
    other.join();
    delete sink.exchange(nullptr);
}

TEST_F(Loop, ASceneAtRestDrawsNoFrameAndAllocatesNothing) {
    driver.Open("rest_scene");
    driver.Step(5);  // the atlas arrives and the frame settles
    const auto drawn = driver.FramesDrawn();
    const auto ticks = driver.GetApp().Ticks();
    probe::WatchThisThread();
    const auto allocations = probe::WatchedAllocations();
    const auto visits = driver.GetScene().ComponentVisits();
    driver.Step(120);
    EXPECT_EQ(driver.FramesDrawn(), drawn) << "nothing changed, nothing drawn";
    EXPECT_EQ(probe::WatchedAllocations() - allocations, 0u) << "and nothing allocated";
    EXPECT_EQ(driver.GetScene().ComponentVisits(), visits) << "no component has work, so the ticks look at none";
    EXPECT_EQ(driver.GetApp().Ticks(), ticks + 120) << "while logic ticks on";

    // A change draws exactly one frame, then it rests again.
    driver.At("Rest/Panel").SetLocalPosition({10, 0, 0});
    driver.Step(10);
    EXPECT_EQ(driver.FramesDrawn(), drawn + 1);
}

TEST_F(Loop, AFrameWhosePixelsAreUnchangedIsNeitherDrawnNorShown) {
    driver.Open("rest_scene");
    driver.Step(5);
    Object& panel = driver.At("Rest/Panel");
    const Pixels before = driver.Frame();
    const auto drawn = driver.FramesDrawn();
    // The canvas is 1080 units over 540 pixels: these moves stay within the panel's pixel,
    // as a slow ornament's frames do between the pixels it crosses.
    for (const float by : {0.3f, 0.6f, 0.9f, 0.4f}) {
        panel.SetLocalPosition({by, -by, 0});
        driver.Step(1);
    }
    EXPECT_EQ(driver.FramesDrawn(), drawn) << "the same pixels are neither drawn nor shown again";
    EXPECT_TRUE(driver.Frame().rgba == before.rgba);
    // A whole pixel's move is drawn, in the next frame; the way back, too.
    panel.SetLocalPosition({2, 0, 0});
    driver.Step(1);
    EXPECT_EQ(driver.FramesDrawn(), drawn + 1);
    EXPECT_FALSE(driver.Frame().rgba == before.rgba);
    panel.SetLocalPosition({0.2f, 0, 0});
    driver.Step(1);
    EXPECT_EQ(driver.FramesDrawn(), drawn + 2);
    EXPECT_TRUE(driver.Frame().rgba == before.rgba) << "back on the pixel it left";
}

TEST_F(Loop, TicksComeSixtyASecondWhateverThePassesDo) {
    auto& clock = const_cast<Clock&>(*driver.GetApp().Options().clock);
    auto& stepped = static_cast<SteppedClock&>(clock);
    const auto ticks = driver.GetApp().Ticks();
    // A slow display: one pass every 50 ms still runs three ticks.
    for (int i = 0; i < 4; ++i) {
        stepped.Advance(0.05);
        driver.GetApp().RunFrame();
    }
    EXPECT_EQ(driver.GetApp().Ticks(), ticks + 12);
    // A fast one: passes at 240 Hz tick once every fourth.
    for (int i = 0; i < 8; ++i) {
        stepped.Advance(1.0 / 240);
        driver.GetApp().RunFrame();
    }
    EXPECT_EQ(driver.GetApp().Ticks(), ticks + 14);
    EXPECT_NEAR(driver.GetScene().Time().time, 14 / 60.0f, 1e-4f);
}

TEST_F(Loop, AHandlerThatThrowsOrTouchesADestroyedObjectIsLoggedAndTheNextFrameRuns) {
    Scene& scene = driver.GetScene();
    auto& bad = scene.Create("Bad").Add<Faulty>();
    auto& clumsy = scene.Create("Clumsy").Add<Faulty>();
    auto& steady = scene.Create("Steady").Add<Faulty>();
    Object& doomed = scene.Create("Doomed");
    clumsy.victim = Handle<Object>(doomed);
    clumsy.touches = true;
    driver.Step();
    ExpectErrorLog("the handler broke");
    ExpectErrorLog("Clumsy");
    bad.throwing = true;
    doomed.Destroy();
    driver.Step(3);
    EXPECT_EQ(steady.updates, 4) << "the other handlers and the frames after run";
    EXPECT_EQ(bad.updates, 4) << "and the one that threw is called again next frame";
    EXPECT_EQ(clumsy.updates, 4);
    EXPECT_TRUE(driver.GetApp().Running());
}

TEST_F(Loop, AResizedWindowIsDrawnAndHitAtItsNewSize) {
    driver.Open("test_scene");
    auto& probe = driver.At("TestScene").Need<SceneProbe>();
    driver.GetApp().GetWindow().Resize({405, 720});
    driver.Step(2);
    const Pixels frame = driver.Frame();
    EXPECT_EQ(frame.width, 405);
    EXPECT_EQ(frame.height, 720);
    driver.Tap("TestScene/Go");
    EXPECT_EQ(probe.goes, 1) << "taps map onto the canvas at the new size";
}

TEST_F(Loop, ACanvasThatMatchesTheWindowAnewShapesItsTextsAtTheNewScale) {
    driver.Open("test_scene");
    driver.GetApp().GetWindow().Resize({1280, 720});
    driver.Step(2);
    auto& text = driver.At("TestScene/Latin").Need<Text>();
    const float before = text.Layout().glyphs.at(0).uv.width;
    const auto drawn = driver.FramesDrawn();
    // Matching the height instead of the width shrinks the canvas scale of a wide window, with
    // no change to the tree: the next frame shapes the glyphs with fewer pixels and is drawn.
    driver.At("TestScene").Need<CanvasScaler>().SetMatch(1);
    driver.Step(2);
    EXPECT_LT(text.Layout().glyphs.at(0).uv.width, before * 0.8f);
    EXPECT_GT(driver.FramesDrawn(), drawn);
    const Vec2 measured = text.PreferredSize();
    driver.Step(2);
    EXPECT_EQ(text.PreferredSize().x, measured.x) << "measured as it is drawn from then on";
}

TEST_F(Loop, MinimisingPausesRestoringResumesAndQuitIsOrderly) {
    auto& probe = driver.GetScene().Create("Probe").Add<Faulty>();
    driver.Step(2);
    driver.Post(EventOf(HostEventKind::Minimised));
    driver.Step(30);
    EXPECT_TRUE(driver.GetApp().Paused());
    EXPECT_EQ(probe.pauses, 1);
    EXPECT_EQ(probe.updates, 2) << "no ticks while minimised";
    driver.Post(EventOf(HostEventKind::Restored));
    driver.Step(3);
    EXPECT_FALSE(driver.GetApp().Paused());
    EXPECT_EQ(probe.updates, 4) << "the minimised time is not replayed (the restoring pass starts the clock)";

    driver.Post(EventOf(HostEventKind::Quit));
    driver.Step();
    EXPECT_EQ(probe.quits, 1);
    EXPECT_FALSE(driver.GetApp().Running());
    EXPECT_FALSE(driver.GetApp().RunFrame());
    EXPECT_EQ(probe.updates, 4);
}

}  // namespace
}  // namespace sol::test
