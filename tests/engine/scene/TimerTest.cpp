/*
 * Drives timers and the frame clock by fixed steps instead of real time, so the frame on which a
 * callback runs can be worked out by hand. The timer tests register callbacks on a scene's timers
 * and advance them with Step, where the callbacks run and write to captured locals. The last test
 * moves a clock by hand and checks how many ticks FrameClock says are due.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(Timers, DueTogetherInRegistrationOrderWithDelayZeroInTheNextFrame) {
    Scene scene;
    auto& timers = scene.GetTimers();
    std::vector<std::string> log;
    timers.Once(0.03f, [&] { log.push_back("late"); });
    timers.Once(0, [&] {
        log.push_back("zero");
        timers.Once(0, [&] { log.push_back("made inside"); });
    });
    timers.Once(0.01f, [&] { log.push_back("early"); });
    scene.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "early"}));
    scene.Step(kFrame);
    // The second frame ends at about 0.033. "made inside" was due sooner than "late" at 0.03 but
    // was registered after it, and registration order decides.
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "early", "late", "made inside"}));
    EXPECT_EQ(timers.Count(), 0u);
}

TEST(Timers, LoopsCancelFromTheirOwnCallbackAndFollowTheirClock) {
    Scene scene;
    auto& timers = scene.GetTimers();
    int game = 0, real = 0, selfCancel = 0;
    timers.Loop(kFrame, [&] { ++game; });
    timers.Loop(
        kFrame, [&] { ++real; }, TimerClock::Real);
    // The callback reads id by reference, which works because Loop has returned and filled it
    // before the first Step. With period 0 the loop runs once a frame and cancels itself on the
    // second of three.
    TimerId id;
    id = timers.Loop(0, [&] {
        if (++selfCancel == 2) timers.Cancel(id);
    });
    for (int i = 0; i < 3; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(selfCancel, 2);
    EXPECT_FALSE(timers.IsActive(id));
    EXPECT_EQ(game, 3);
    // Stops the game clock alone: three more frames leave game at 3 and take real from 3 to 6.
    scene.SetTimeScale(0);
    for (int i = 0; i < 3; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(game, 3) << "game time stands still";
    EXPECT_EQ(real, 6);
    timers.CancelAll();
    scene.Step(kFrame);
    EXPECT_EQ(real, 6);
}

TEST(Timers, OutliveTheFormThatMadeThem) {
    Scene scene;
    Handle<Object> form(scene.Create("Form"));
    int fired = 0;
    // The handle is captured by value, so the callback asks its own copy whether the object still
    // exists.
    scene.GetTimers().Once(0.05f, [&, form] {
        ++fired;
        EXPECT_FALSE(form) << "the form is gone; its handle says so";
    });
    form->Destroy();
    for (int i = 0; i < 5; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(fired, 1);
}

// A quiet loop comes due on the very frames a loud one would, so that once it is loud again
// it calls back on the loud one's beat, also when frames come unevenly and it runs behind.
TEST(Timers, AQuietLoopKeepsItsBeatAndCallsNone) {
    Scene scene;
    auto& timers = scene.GetTimers();
    std::vector<std::uint64_t> loud, woken;
    timers.Loop(0.025f, [&] { loud.push_back(scene.Time().frame); });
    TimerId quiet = timers.Loop(0.025f, [&] { woken.push_back(scene.Time().frame); });
    EXPECT_TRUE(timers.SetQuiet(quiet, true));
    // The step of 0.1 spans four periods of 0.025, which puts the loop behind its beat; 0.004 and
    // 0.001 are far shorter than one.
    const float steps[] = {kFrame, 0.004f, kFrame, 0.1f, kFrame, kFrame, 0.001f, kFrame};
    for (float step : steps)
        scene.Step(step);
    EXPECT_TRUE(woken.empty());
    const auto calls = timers.Calls();
    EXPECT_TRUE(timers.SetQuiet(quiet, false));
    // Marks where the quiet time ends in loud, so that woken is compared with later frames alone.
    const std::size_t before = loud.size();
    for (int i = 0; i < 8; ++i)
        scene.Step(i % 3 ? kFrame : 0.002f);
    EXPECT_EQ(woken, std::vector<std::uint64_t>(loud.begin() + before, loud.end()));
    EXPECT_EQ(timers.Calls() - calls, 2 * woken.size());
    // Only a loop that runs can be made quiet.
    EXPECT_FALSE(timers.SetQuiet(timers.Once(1, [] {}), true));
    timers.Cancel(quiet);
    EXPECT_FALSE(timers.SetQuiet(quiet, true));
}

// Nothing due: a frame calls nothing; a timer made far off still runs on its own frame, and one
// made later but due sooner runs before it.
TEST(Timers, AFrameBeforeAnyDueTimeCallsNothingAndMissesNone) {
    Scene scene;
    auto& timers = scene.GetTimers();
    std::vector<std::string> log;
    timers.Once(0.1f, [&] { log.push_back("far"); });
    for (int i = 0; i < 3; ++i)
        scene.Step(kFrame);
    timers.Once(
        0.01f, [&] { log.push_back("near"); }, TimerClock::Real);
    EXPECT_EQ(timers.Calls(), 0u);
    scene.Step(kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"near"});
    while (log.size() < 2)
        scene.Step(kFrame);
    // The loop above ended on the frame that ran "far", so time has reached 0.1 here and had not
    // one frame before.
    EXPECT_GE(scene.Time().time, 0.1f);
    EXPECT_LT(scene.Time().time - kFrame, 0.1f);
}

TEST(Timers, AThrowingCallbackIsLoggedAndOthersRun) {
    test::ExpectErrorLog("timer: bad tick");
    Scene scene;
    int ran = 0;
    scene.GetTimers().Once(0, [] { throw StateError("bad tick"); });
    scene.GetTimers().Once(0, [&] { ++ran; });
    scene.Step(kFrame);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace sol

#include "engine/scene/FrameClock.h"

namespace sol {
namespace {

TEST(FrameClock, TicksSixtyTimesASecondWhateverTheDisplayDoes) {
    SteppedClock clock;
    FrameClock frames(clock);
    struct Case {
        double advance;
        int ticks;
    };
    // The cases share one clock, so their order counts: two advances of 1/120 give 0 ticks and
    // then 1, as the half is kept. Ten seconds would be 600 ticks but give kMaxTicks, and the next
    // 1/60 gives 1, so the surplus is dropped.
    for (const Case& c : {Case{1.0 / 60, 1}, Case{1.0 / 120, 0}, Case{1.0 / 120, 1}, Case{1.0 / 30, 2}, Case{0, 0},
                          Case{10, FrameClock::kMaxTicks}, Case{1.0 / 60, 1}}) {
        clock.Advance(c.advance);
        EXPECT_EQ(frames.TicksDue(), c.ticks) << c.advance;
    }
}

}  // namespace
}  // namespace sol
