// The frame timer manager, stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "game/shell/TimerManager.h"
#include "support/LogWatch.h"

using sol::game::TimerManager;

TEST(TimerManager, RunsOnceImmediatelyAFixedNumberOfTimesOrForever) {
    TimerManager timers;
    int now = 0;
    EXPECT_EQ(timers.Add(
                  0, [&] { ++now; }, false, 1),
              0);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(timers.LiveCount(), 0u);
    // Without a callback: nothing runs at once, and a timer still counts its runs and leaves.
    TimerManager silent;
    EXPECT_EQ(silent.Add(0, nullptr, false, 1), 0);
    silent.Add(1, nullptr, false, 1);
    silent.OnUpdate(1, 1);
    EXPECT_EQ(silent.LiveCount(), 0u);
    EXPECT_EQ(silent.PoolCount(), 1u);

    int three = 0, forever = 0;
    int a = timers.Add(
        1, [&] { ++three; }, false, 3);
    int b = timers.Add(
        1, [&] { ++forever; }, false, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    for (int frame = 0; frame < 100; ++frame)  // ten seconds at 0.1 s a frame (float steps)
        timers.OnUpdate(0.1f, 0.1f);
    EXPECT_EQ(three, 3);
    EXPECT_GE(forever, 9);  // a run drops the excess of its frame, so float steps may lose one
    EXPECT_EQ(timers.LiveCount(), 1u);
    EXPECT_EQ(timers.PoolCount(), 1u);
    timers.Remove(b);
    EXPECT_EQ(timers.LiveCount(), 0u);
    // A pooled record is reused with fresh values and a new id: it counts from 0, not from where
    // its last timer stopped.
    int reused = 0;
    EXPECT_EQ(timers.Add(
                  1, [&] { ++reused; }, false, 1),
              3);
    EXPECT_EQ(timers.PoolCount(), 1u);
    timers.OnUpdate(0.1f, 0.1f);
    EXPECT_EQ(reused, 0);

    // Frames of 0.3 s: each run comes at the first frame at or after its second, and the
    // excess of that frame is dropped, so the runs come every fourth frame, not at 4, 7, 11.
    // A timer that repeats forever drops the excess the same way.
    TimerManager stepped;
    std::vector<int> frames, foreverFrames;
    int frame = 0;
    stepped.Add(
        1, [&] { frames.push_back(frame); }, false, 3);
    stepped.Add(
        1, [&] { foreverFrames.push_back(frame); }, false, 0);
    for (frame = 1; frame <= 20; ++frame)
        stepped.OnUpdate(0.3f, 0.3f);
    EXPECT_EQ(frames, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(foreverFrames, (std::vector<int>{4, 8, 12, 16, 20}));
    EXPECT_EQ(stepped.LiveCount(), 1u) << "the last run takes its timer out of the live list";

    // An interval that is no number is never reached: the timer stays and never runs.
    TimerManager odd;
    int never = 0;
    odd.Add(
        std::nanf(""), [&] { ++never; }, false, 0);
    for (frame = 0; frame < 10; ++frame)
        odd.OnUpdate(1, 1);
    EXPECT_EQ(never, 0);
}

TEST(TimerManager, GameTimeAndRealTimeAndPausing) {
    TimerManager timers;
    int game = 0, real = 0, paused = 0;
    timers.Add(
        1, [&] { ++game; }, false, 0);
    timers.Add(
        1, [&] { ++real; }, true, 0);
    int p = timers.Add(
        1, [&] { ++paused; }, true, 0);
    timers.OnUpdate(0, 0.6f);
    timers.Stop(p);
    timers.OnUpdate(0, 5);  // the time scale at 0: only real time counts
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(paused, 0);
    timers.Start(p);  // keeps its 0.6 s
    timers.OnUpdate(0, 0.5f);
    EXPECT_EQ(paused, 1);
    timers.OnUpdate(0, 0.6f);
    timers.ReStart(p);  // drops its 0.6 s
    timers.OnUpdate(0, 0.5f);
    EXPECT_EQ(paused, 1);
}

TEST(TimerManager, RemovingInsideACallbackRemovesByIdOnly) {
    TimerManager timers;
    std::vector<int> runs;
    int first = 0, second = 0, third = 0;
    // The first timer's last run removes the second; the third must still run and leave.
    first = timers.Add(
        1,
        [&] {
            runs.push_back(1);
            timers.Remove(second);
        },
        false, 1);
    second = timers.Add(
        1, [&] { runs.push_back(2); }, false, 0);
    third = timers.Add(
        1, [&] { runs.push_back(3); }, false, 1);
    // A callback that removes its own timer and adds a new one in the same pass.
    int selfRemoving = 0;
    selfRemoving = timers.Add(
        1,
        [&] {
            runs.push_back(4);
            timers.Remove(selfRemoving);
            timers.Add(
                1, [&] { runs.push_back(5); }, false, 0);
        },
        false, 0);
    timers.OnUpdate(1, 1);
    EXPECT_EQ(runs, (std::vector<int>{1, 3, 4, 5}));  // the new timer runs in the same pass: its interval is met
    EXPECT_EQ(timers.LiveCount(), 1u);                // only the added one is left
    (void)first, (void)third;
}

TEST(TimerManager, ACallbackThatRemovesItselfAndAnEarlierTimerSkipsNoOther) {
    TimerManager timers;
    std::vector<int> runs;
    int earlier = timers.Add(
        5, [&] { runs.push_back(1); }, false, 0);
    int self = 0;
    self = timers.Add(
        1,
        [&] {
            runs.push_back(2);
            timers.Remove(earlier);
            timers.Remove(self);
        },
        false, 0);
    timers.Add(
        1, [&] { runs.push_back(3); }, false, 0);
    timers.Add(
        1, [&] { runs.push_back(4); }, false, 0);
    timers.OnUpdate(1, 1);
    EXPECT_EQ(runs, (std::vector<int>{2, 3, 4})) << "the timers after the removed ones still run in the pass";
    EXPECT_EQ(timers.LiveCount(), 2u);

    // The run's bookkeeping must not fall on the timer that moved into the removed one's place.
    TimerManager counted;
    int twice = 0;
    int gone = 0;
    gone = counted.Add(
        1, [&] { counted.Remove(gone); }, false, 0);
    counted.Add(
        1, [&] { ++twice; }, false, 2);
    for (int frame = 0; frame < 4; ++frame)
        counted.OnUpdate(1, 1);
    EXPECT_EQ(twice, 2) << "a timer of two runs runs twice";

    // A callback that removes an earlier timer, not itself: its own run is still counted on it.
    TimerManager shifted;
    int earlierId = shifted.Add(
        5, [] {}, false, 0);
    int remover = 0, after = 0;
    shifted.Add(
        1,
        [&] {
            ++remover;
            shifted.Remove(earlierId);
        },
        false, 2);
    shifted.Add(
        1, [&] { ++after; }, false, 0);
    for (int frame = 0; frame < 4; ++frame)
        shifted.OnUpdate(1, 1);
    EXPECT_EQ(remover, 2) << "a timer of two runs runs twice";
    EXPECT_EQ(after, 4);
}

TEST(TimerManager, ACallbackThatThrowsEndsOnlyItsOwnRun) {
    TimerManager timers;
    int once = 0, broken = 0, later = 0;
    timers.Add(
        1, [&] { ++once; }, false, 1);
    timers.Add(
        1,
        [&] {
            ++broken;
            throw std::runtime_error("a broken callback");
        },
        false, 2);
    timers.Add(
        1, [&] { ++later; }, false, 0);
    sol::test::ExpectErrorLog("a broken callback");
    for (int frame = 0; frame < 5; ++frame)
        timers.OnUpdate(1, 1);
    EXPECT_EQ(once, 1) << "a timer that had its last run does not run again";
    EXPECT_EQ(broken, 2) << "a run that threw still counts";
    EXPECT_EQ(later, 5) << "the timers after the one that threw still run in its pass";
    EXPECT_EQ(timers.LiveCount(), 1u);
}
