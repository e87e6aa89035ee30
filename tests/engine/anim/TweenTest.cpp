/*
 * Checks when tweens read their start values, how they are grouped, paused, looped and killed, and
 * in which order their callbacks run. Each test makes tweens on objects of a scene, steps that
 * scene and compares positions, scales and counters after chosen steps. The tweens belong to the
 * scene, which drops them once they have finished, been killed or lost their target. Handles are
 * used to see that happen, since a plain reference cannot tell whether its tween still exists.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tweens.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

// Steps of an eighth of a second add up exactly in floats.
constexpr float kStep = 0.125f;

float X(const Object& o) { return o.LocalPosition().x; }

TEST(Tweens, TheStartValueIsReadWhenTheStepStarts) {
    Scene scene;
    Object& card = scene.Create("Card");
    // The first two steps use up the delay. The third is 0.125 s into a 0.25 s move from 50 to
    // 100, so x is 75; had the start been read at creation, it would be 50.
    Tweens::LocalMoveX(card, 100, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f);
    card.SetLocalPosition({50, 0, 0});  // after the tween was made, before it starts
    scene.Step(kStep);
    scene.Step(kStep);
    EXPECT_EQ(X(card), 50);
    scene.Step(kStep);
    EXPECT_EQ(X(card), 75);

    // In a sequence, the second step starts where the first one (or anything else) left it.
    Object& other = scene.Create("Other");
    auto& sequence = Tweens::NewSequence(scene);
    sequence.Append(Tweens::LocalMoveX(other, 10, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] {
            other.SetLocalPosition({20, 0, 0});
        })
        .Append(Tweens::LocalMoveX(other, 40, 0.25f).SetEase(Ease::Linear));
    // Two moves of 0.25 s each; the callback between them takes no time.
    EXPECT_EQ(sequence.Duration(), 0.5f);
    scene.Step(kStep);
    EXPECT_EQ(X(other), 5);
    scene.Step(kStep);
    // In this one step the first move reaches 10, the callback sets 20 and the second move starts
    // from there. The next step then gives 30, halfway from 20 to 40.
    EXPECT_EQ(X(other), 20) << "the callback at 0.25 ran after the first step ended";
    scene.Step(kStep);
    EXPECT_EQ(X(other), 30);
    scene.Step(kStep);
    EXPECT_EQ(X(other), 40);
    // Finished tweens leave the scene's list without being killed.
    EXPECT_EQ(Tweens::Of(scene).Count(), 0u);
}

TEST(Tweens, KillWithAndWithoutCompletionAndFromTheirOwnCallbacks) {
    Scene scene;
    Object& a = scene.Create("A");
    int completes = 0, updates = 0;
    Handle<Tween> selfKilled;
    Tween& first = Tweens::LocalMoveX(a, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    first.OnUpdate([&] {
        // The kill comes from inside the tween's own update, so the tween has to outlive the
        // callback that is running. It stops at the second step: 2 × 12.5 = 25.
        if (++updates == 2) first.Kill();
    });
    // Taken while the tween is alive. Afterwards the handle can be asked, whereas the reference
    // must no longer be used.
    selfKilled = Handle<Tween>(first);
    for (int i = 0; i < 4; ++i)
        scene.Step(kStep);
    EXPECT_EQ(X(a), 25);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(selfKilled) << "a killed tween is gone after the frame";

    Tween& second = Tweens::LocalMoveX(a, 200, 1);
    second.OnComplete([&] {
        ++completes;
        second.Kill(true);  // inside its own completion: nothing more happens
    });
    scene.Step(kStep);
    // Kill(true) jumps to the end value and runs OnComplete before it returns. The callback calls
    // Kill(true) again, and the count of 1 shows that this does not recurse.
    second.Kill(true);
    EXPECT_EQ(X(a), 200);
    EXPECT_EQ(completes, 1);

    Tween& third = Tweens::LocalMoveX(a, 0, 1).OnComplete([&] { ++completes; });
    scene.Step(kStep);
    float at = X(a);
    // Without the argument the tween stops where it is: no jump to the end and no completion.
    third.Kill();
    scene.Step(kStep);
    EXPECT_EQ(X(a), at);
    EXPECT_EQ(completes, 1);
}

TEST(Tweens, PauseAndKillByTargetAndDieWithTheTarget) {
    Scene scene;
    Object& a = scene.Create("A");
    Object& b = scene.Create("B");
    Tweens::LocalMoveX(a, 100, 1).SetEase(Ease::Linear);
    Tweens::Scale(a, 2, 1);
    Tween& onB = Tweens::LocalMoveX(b, 100, 1).SetEase(Ease::Linear);
    // Both tweens of a are found by their target, the move and the scale; the one on b keeps
    // running.
    EXPECT_EQ(Tweens::Pause(a), 2);
    scene.Step(kStep);
    EXPECT_EQ(X(a), 0);
    EXPECT_EQ(X(b), 12.5f);
    // A paused tween does not count as tweening, though it still exists.
    EXPECT_FALSE(Tweens::IsTweening(a));
    Tweens::Play(a);
    scene.Step(kStep);
    // Paused time is not made up for: one step after Play the move has gone one step's distance.
    EXPECT_EQ(X(a), 12.5f);
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(X(a), 100);
    // Completing by target puts both on their end values. The scale tween changes x and y and
    // leaves z at 1.
    EXPECT_EQ(a.LocalScale(), Vec3(2, 2, 1));

    Handle<Tween> held(onB);
    b.Destroy();
    scene.Step(kStep);
    scene.Step(kStep);
    // Destroying the target ends its tween, though most of the second was still to run.
    EXPECT_FALSE(held);
    EXPECT_EQ(Tweens::Of(scene).Count(), 0u);
}

TEST(Tweens, LoopsJoinsIntervalsJumpsAndShakes) {
    Scene scene;
    Object& a = scene.Create("A");
    int steps = 0;
    // Two passes of 0.25 s, the second one backwards, so x goes 50, 100, 50, 0. OnStepComplete
    // runs at the end of each pass.
    Tweens::LocalMoveX(a, 100, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] {
        ++steps;
    });
    scene.Step(kStep);
    scene.Step(kStep);
    EXPECT_EQ(X(a), 100);
    scene.Step(kStep);
    EXPECT_EQ(X(a), 50);
    scene.Step(kStep);
    EXPECT_EQ(X(a), 0);
    EXPECT_EQ(steps, 2);

    // Join runs with the step before it; an interval pushes what follows.
    Object& b = scene.Create("B");
    std::vector<float> seen;
    // Move and scale share the first 0.25 s, the interval fills the next, and the callback falls
    // at 0.5 s: the fourth step, not the third.
    auto& sequence = Tweens::NewSequence(scene);
    sequence.Append(Tweens::LocalMoveX(b, 100, 0.25f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(b, 3, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { seen.push_back(X(b)); });
    scene.Step(kStep);
    EXPECT_EQ(b.LocalScale().x, 2);
    EXPECT_EQ(X(b), 50);
    scene.Step(kStep);
    scene.Step(kStep);
    EXPECT_TRUE(seen.empty());
    scene.Step(kStep);
    EXPECT_EQ(seen, (std::vector<float>{100}));

    Object& c = scene.Create("C");
    // Two hops in one second take 0.5 s, or four steps, each. The second step is thus the top of
    // the first hop, and the fourth is its landing.
    Tweens::Jump(c, {100, 0, 0}, 50, 2, 1, true);
    std::vector<float> heights;
    for (int i = 0; i < 8; ++i) {
        scene.Step(kStep);
        heights.push_back(c.LocalPosition().y);
    }
    EXPECT_EQ(heights[1], 50) << "the top of the first hop";
    EXPECT_EQ(heights[3], 0);
    EXPECT_EQ(c.LocalPosition(), Vec3(100, 0, 0));

    // A shake comes back to where it began, and repeats exactly with the same seed.
    auto shakeRun = [](std::uint64_t seed) {
        Scene s;
        Tweens::Of(s).SetSeed(seed);
        Object& o = s.Create("O");
        o.SetLocalPosition({10, 10, 0});
        Tweens::ShakePosition(o, 0.5f, {20, 20, 0});
        std::vector<float> path;
        // Five half steps reach 0.3125 s, inside the 0.5 s shake; the loop after it runs well past
        // the end.
        for (int i = 0; i < 5; ++i) {
            s.Step(kStep / 2);
            path.push_back(o.LocalPosition().x);
        }
        for (int i = 0; i < 10; ++i)
            s.Step(kStep);
        path.push_back(o.LocalPosition().x);
        return path;
    };
    auto one = shakeRun(7);
    EXPECT_EQ(one, shakeRun(7));
    // The last entry is 10 for any seed, so the difference must lie in the five samples taken
    // during the shake.
    EXPECT_NE(one, shakeRun(8));
    EXPECT_EQ(one.back(), 10);
}

TEST(Tweens, ALoopedSequenceCanCompleteItselfFromItsOwnCallback) {
    Scene scene;
    Object& icon = scene.Create("Icon");
    Object& form = scene.Create("Form");
    int left = 3, completes = 0;
    auto& sequence = Tweens::NewSequence(scene);
    sequence.Append(Tweens::LocalMoveY(icon, 10, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(icon, 0, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] {
            // The sequence loops without end, so this is its sole way out. Kill(true) in the third
            // pass completes it once and starts no fourth.
            if (--left == 0) sequence.Kill(true);
        });
    // The target is the form, although the steps move the icon. It is this link that ties the life
    // of a sequence to an object it does not animate.
    sequence.SetLoops(-1).SetTarget(form).OnComplete([&] { ++completes; });
    std::vector<float> ys;
    for (int i = 0; i < 16; ++i) {
        scene.Step(kStep);
        ys.push_back(icon.LocalPosition().y);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ((std::vector<float>(ys.begin(), ys.begin() + 5)), (std::vector<float>{5, 10, 5, 0, 5}))
        << "each loop starts again from the first start value";
    // A loop lasts four steps, so index 11 is the last step of the third one.
    EXPECT_EQ(ys[11], 0);
    EXPECT_EQ(ys[15], 0) << "ended after the third loop";

    // Linked to a form, a sequence dies with it.
    auto& linked = Tweens::NewSequence(scene);
    // The callback would be due after eight steps. Ten are run, so a count still at 1 shows that
    // it was dropped together with the form.
    linked.AppendInterval(1).AppendCallback([&] { ++completes; }).SetTarget(form);
    Handle<Tween> held(linked);
    form.Destroy();
    for (int i = 0; i < 10; ++i)
        scene.Step(kStep);
    EXPECT_FALSE(held);
    EXPECT_EQ(completes, 1);
}

TEST(Tweens, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    // States the message expected in the log: a fixed prefix and then the exception's own text.
    test::ExpectErrorLog("tween callback: boom");
    Scene scene;
    Object& a = scene.Create("A");
    bool done = false;
    // The update callback throws on each step, yet the tween still reaches its end and calls
    // OnComplete.
    Tweens::LocalMoveX(a, 10, 0.25f).OnUpdate([] { throw StateError("boom"); }).OnComplete([&] { done = true; });
    scene.Step(kStep);
    scene.Step(kStep);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace sol
