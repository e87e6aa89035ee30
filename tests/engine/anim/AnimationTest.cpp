/*
 * Drives keyframe curves, clips, skeleton tracks, particles, UI tweens and skinned meshes through
 * their public calls, then compares exact results. The tests that play something build a scene,
 * set up a component and push time forward with scene.Step, since values, events and completions
 * show up there and not in the call that starts them. Several tests also read Changed and
 * ComponentVisits to check that finished or motionless work costs no redraw or visit. Randomised
 * parts are run more than once from chosen seeds, and their vertex positions are compared as plain
 * floats.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/UiTweens.h"
#include "engine/ui/UiSystem.h"

namespace sol {
namespace {

// An eighth of a second is a power of two, so sums such as 0.125 + 0.125 are exact in float. That
// is what lets the tests use EXPECT_EQ on times and positions; a step like 0.1 would drift and
// miss keys or events by a rounding error.
constexpr float kStep = 0.125f;

TEST(Curves, HermiteKeysHoldTheirEndsAndReadFromLayouts) {
    Curve line = Curve::Linear(0, 0, 1, 10);
    // Between the keys (0,0) and (1,10) the value is proportional to time. Before the first key
    // and after the last one it stays at the end value and is not extrapolated.
    EXPECT_EQ(line.Evaluate(0.5f), 5);
    EXPECT_EQ(line.Evaluate(-1), 0);
    EXPECT_EQ(line.Evaluate(3), 10);
    Curve flat;
    // ParseField needs a context for looking up objects and deferring work. Curve text refers to
    // no objects, so a context that resolves nothing and drops deferred calls is enough.
    struct None : FieldContext {
        Object* Resolve(std::string_view) override { return nullptr; }
        void Defer(std::function<void()>) override {}
    } none;
    ParseField("1,1; 0,0", flat, none);  // out of order on purpose
    // The key at time 0 comes first although the text gave it second, so parsing leaves the keys
    // in time order.
    EXPECT_EQ(flat.Keys().front().time, 0);
    EXPECT_EQ(flat.Evaluate(0.5f), 0.5f) << "zero slopes: a smooth step, symmetric about the middle";
    // With zero slopes the curve is 3t² - 2t³, which gives 0.15625 at t = 0.25: below the straight
    // line in the first half.
    EXPECT_LT(flat.Evaluate(0.25f), 0.25f);
    // A key needs at least a time and a value; a lone number is refused.
    EXPECT_THROW(ParseField("0", flat, none), ParseError);
}

// Receives the method calls that a clip's events make, and keeps them in order so that a test can
// check both which ones came and how often.
class Closer : public Component {
public:
    std::vector<std::string> heard;
    void OnAnimationEnd() { heard.push_back("end"); }
    void OnMark(std::string what) { heard.push_back(what); }
    // Clip events name their method as text. This table ties each name to a member function, so a
    // method left out of it could not be found by that name.
    static constexpr auto Methods() {
        return std::tuple{Method{"OnAnimationEnd", &Closer::OnAnimationEnd}, Method{"OnMark", &Closer::OnMark}};
    }
};

TEST(Clips, DriveTheTreeAndCallMethodsByNameAtTheirTimes) {
    Scene scene;
    Object& dialog = scene.Create("Dialog");
    Object& panel = dialog.CreateChild("Panel");
    auto& closer = dialog.Add<Closer>();
    auto& player = dialog.Add<AnimationPlayer>();
    // Both keys have slopes of -4, which is exactly the fall from 1 to 0 over 0.25 s, so ScaleX
    // runs in a straight line and is 0.5 at 0.125 s. The path "Panel" is read from the object that
    // holds the player, here the dialog.
    auto clip = Clip::Parse(R"(<Clip name="CloseForm">
  <Track path="Panel" property="ScaleX" keys="0,1,-4,-4;0.25,0,-4,-4"/>
  <Event time="0.125" method="OnMark" argument="half"/>
  <Event time="0.25" method="OnAnimationEnd"/>
</Clip>)",
                            "close.xml");
    player.AddClip(clip);
    // The clip text states no length; it comes from the content, whose last key and last event
    // both lie at 0.25.
    EXPECT_EQ(clip->length, 0.25f);
    std::vector<std::string> finished;
    player.OnFinished().Add([&](const std::string& name) { finished.push_back(name); });
    // An unknown clip name is reported by the return value and starts nothing.
    EXPECT_FALSE(player.Play("OpenForm"));
    ASSERT_TRUE(player.Play("CloseForm"));
    scene.Step(kStep);
    EXPECT_EQ(panel.LocalScale().x, 0.5f);
    EXPECT_EQ(closer.heard, (std::vector<std::string>{"half"}));
    scene.Step(kStep);
    // One step more than the clip needs. The end event and the finished signal must still have
    // come just once, and the scale must stay on its last key.
    scene.Step(kStep);
    EXPECT_EQ(panel.LocalScale().x, 0);
    EXPECT_EQ(closer.heard, (std::vector<std::string>{"half", "end"}));
    EXPECT_EQ(finished, (std::vector<std::string>{"CloseForm"}));
    EXPECT_FALSE(player.IsPlaying());
    // Played out, the player is passed by until the next Play, which plays as the first did.
    scene.Step(kStep);
    // The count is taken after a further idle step, so that the player has already dropped out of
    // the visits when the comparison starts.
    const auto visits = scene.ComponentVisits();
    scene.Step(kStep);
    EXPECT_EQ(scene.ComponentVisits(), visits);
    ASSERT_TRUE(player.Play("CloseForm"));
    scene.Step(kStep);
    EXPECT_EQ(panel.LocalScale().x, 0.5f);
    // Replaying starts the event list from the beginning too: "half" is heard a second time after
    // one step.
    EXPECT_EQ(closer.heard, (std::vector<std::string>{"half", "end", "half"}));

    try {
        Clip::Parse("<Clip>\n<Track property='Wobble' keys='0,0'/>\n</Clip>", "bad.xml");
        FAIL();
    } catch (const ParseError& e) {
        // The message carries the source name passed to Parse and the line of the bad element.
        // Track stands after the first line break, hence 2.
        EXPECT_NE(std::string(e.what()).find("bad.xml:2: unknown property 'Wobble'"), std::string::npos) << e.what();
    }
}

// The tip sits 100 above the root, so its rest position is (0, 100, 0). "spin" and "lift" move the
// same bone through different properties, which lets them be layered; "still" has no length at
// all; "twinkle" keeps its scale at 0 from 0.5 to 1.
constexpr const char* kWand = R"({
  "bones": [{"name": "root"}, {"name": "tip", "parent": "root", "y": 100}],
  "slots": [{"name": "star", "bone": "tip", "width": 20, "height": 20}],
  "animations": {
    "spin": {"duration": 0.5, "bones": {"tip": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}},
             "events": [{"time": 0.25, "name": "spark"}]},
    "lift": {"duration": 0.25, "bones": {"tip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 0, "y": 50}]}}},
    "still": {"duration": 0},
    "twinkle": {"duration": 1, "bones": {"tip": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 1, "y": 1},
                                                            {"time": 0.5, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 0}]}}}
  }
})";

TEST(Skeletons, CompletionComesInALaterFrameAndTracksLayer) {
    Scene scene;
    auto& skeleton = scene.Create("Wand").Add<SkeletonAnimation>();
    skeleton.SetData(SkeletonData::Read(kWand));
    std::vector<std::string> heard;
    skeleton.OnComplete().Add([&](const TrackEntry& e) { heard.push_back("done " + e.animation); });
    skeleton.OnEvent().Add([&](const TrackEntry&, const std::string& name) { heard.push_back(name); });

    // An animation of zero duration is over at once, yet its completion waits for the next step. A
    // caller can therefore finish its own set-up after SetAnimation before a listener runs.
    ASSERT_TRUE(skeleton.SetAnimation(0, "still", false));
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    scene.Step(kStep);
    EXPECT_EQ(heard, (std::vector<std::string>{"done still"}));

    heard.clear();
    skeleton.SetAnimation(0, "spin", false);
    skeleton.SetAnimation(1, "lift", false);
    for (int i = 0; i < 2; ++i)
        scene.Step(kStep);
    // After 0.25 s the lift has added its full 50 to the rest height of 100. The spin turns the
    // tip about its own origin, so it does not shift the translation.
    Vec3 tip = skeleton.BoneMatrix("tip").Translation();
    EXPECT_EQ(tip, Vec3(0, 150, 0)) << "the higher track moves the tip on top of the spin";
    // Both happen at 0.25 s; the event from track 0 is heard before the completion on track 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"spark", "done lift"}));
    for (int i = 0; i < 2; ++i)
        scene.Step(kStep);
    EXPECT_EQ(heard.back(), "done spin");
    // A name that the data lacks gives false and no exception.
    EXPECT_FALSE(skeleton.SetAnimation(0, "missing", true));

    // A played-out skeleton rests, and its ticks do not look at it until it is set going.
    scene.Step(kStep);
    // TakeChanged clears the flag, so that Changed afterwards speaks for the next step alone.
    scene.TakeChanged();
    const auto visits = scene.ComponentVisits();
    scene.Step(kStep);
    EXPECT_FALSE(scene.Changed());
    EXPECT_EQ(scene.ComponentVisits(), visits);

    heard.clear();
    skeleton.ClearTracks();
    skeleton.SetAnimation(0, "lift", false);
    // AddAnimation queues behind the lift. In the eight steps the lift ends at 0.25 s, the spin
    // sparks at 0.5, completes a pass at 0.75 and sparks again at 1.0, which gives the four
    // entries expected below.
    skeleton.AddAnimation(0, "spin", true);
    for (int i = 0; i < 8; ++i)
        scene.Step(kStep);
    EXPECT_EQ(heard, (std::vector<std::string>{"done lift", "spark", "done spin", "spark"}))
        << "the queued loop starts when the lift ends and sparks every pass";
    // A parent has to be among the bones; "b" is not, so reading fails as a whole.
    EXPECT_THROW(SkeletonData::Read(R"({"bones":[{"name":"a","parent":"b"}]})"), ParseError);
}

TEST(Skeletons, ALoopDrawsOnlyWhileItsPoseMoves) {
    Scene scene;
    auto& skeleton = scene.Create("Sparkle").Add<SkeletonAnimation>();
    skeleton.SetData(SkeletonData::Read(kWand));
    ASSERT_TRUE(skeleton.SetAnimation(0, "twinkle", true));
    std::vector<bool> drawn;
    // Sixteen steps make two seconds, two full passes of the loop. Clearing the flag before each
    // step gives one answer per step.
    for (int i = 0; i < 16; ++i) {
        scene.TakeChanged();
        scene.Step(kStep);
        drawn.push_back(scene.Changed());
    }
    // Each pass of a second grows and shrinks the star in its first half and holds it hidden
    // for the second half.
    const std::vector<bool> expected = {true, true, true, true, false, false, false, false,
                                        true, true, true, true, false, false, false, false};
    EXPECT_EQ(drawn, expected);
}

TEST(Skeletons, AnAnimationKnowsWhereItHoldsStillSoThatItIsNotPosedThere) {
    const auto data = SkeletonData::Read(kWand);
    // Each case asks whether the pose can differ between two times of an animation.
    struct Case {
        const char* animation;
        float from, to;
        bool moves;
    };
    // 0.6 to 0.9 lies inside the hold, while 0.4 to 0.6 takes in the end of the shrinking. A span
    // that runs from the first to the last key of the hold counts as moving, although the scale is
    // 0 at both ends. "still" has no bone keys, so nothing can move.
    for (const Case& c :
         {Case{"twinkle", 0.6f, 0.9f, false}, Case{"twinkle", 0.4f, 0.6f, true}, Case{"twinkle", 0.1f, 0.2f, true},
          Case{"twinkle", 0.5f, 1.0f, true}, Case{"spin", 0.2f, 0.3f, true}, Case{"still", 0, 0.5f, false}})
        EXPECT_EQ(data->animations.at(c.animation).MovesBetween(c.from, c.to), c.moves)
            << c.animation << " from " << c.from << " to " << c.to;
}

TEST(Particles, PlayFromASeedSortByTheirOwnOrderAndThenRest) {
    auto run = [](std::uint64_t seed) {
        Scene scene;
        auto& ui = UiSystem::Of(scene);
        Object& fx = scene.Create("Fx");
        // The object is inactive while the component is added and configured, so the system comes
        // to life with its seed, burst and rate already in place.
        fx.SetActive(false);
        auto& particles = fx.Add<ParticleSystem>();
        particles.SetSeed(seed);
        particles.SetSortingOrder(105);
        struct None : FieldContext {
            Object* Resolve(std::string_view) override { return nullptr; }
            void Defer(std::function<void()>) override {}
        } none;
        // The fields are set from text through the type's field table, the way serialized values
        // arrive, and not by setters.
        particles.Type().FindField("Looping")->parse(particles, "false", none);
        particles.Type().FindField("Burst")->parse(particles, "5", none);
        particles.Type().FindField("Rate")->parse(particles, "8", none);
        fx.SetActive(true);
        std::vector<float> xs;
        scene.Step(kStep);
        ui.Collect(scene);
        // The particles of one system go out as a single draw command with one mesh, which carries
        // the system's own sorting order.
        EXPECT_EQ(ui.Commands().size(), 1u);
        EXPECT_EQ(ui.Commands()[0].sortOrder, 105);
        for (const auto& v : ui.Commands()[0].mesh->vertices)
            xs.push_back(v.position.x);
        // The burst gives 5, and a rate of 8 per second gives 8 × 0.125 = 1 more in the first
        // step, so 6.
        EXPECT_EQ(particles.ParticleCount(), 6u);
        // Another 2.5 s. Looping is off, so emission ends and the last particles run out within
        // that time.
        for (int i = 0; i < 20; ++i)
            scene.Step(kStep);
        EXPECT_FALSE(particles.IsAlive());
        scene.TakeChanged();
        scene.Step(kStep);
        EXPECT_FALSE(scene.Changed()) << "played out: at rest";
        return xs;
    };
    // Equal seeds must give equal vertex positions to the last bit; another seed must change at
    // least one of them.
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST(Particles, TakeTheirSeedsFromTheScenesSeed) {
    // Two systems with no seed of their own: each run from one scene seed repeats, another seed
    // gives other particles, and the two systems of one run differ from each other.
    auto run = [](std::uint64_t seed) {
        Scene scene;
        // The scene seed is set before either system exists, so both take theirs from it.
        AnimSystem::Of(scene).SetSeed(seed);
        for (const char* name : {"A", "B"}) {
            Object& fx = scene.Create(name);
            fx.SetActive(false);
            auto& particles = fx.Add<ParticleSystem>();
            struct None : FieldContext {
                Object* Resolve(std::string_view) override { return nullptr; }
                void Defer(std::function<void()>) override {}
            } none;
            particles.Type().FindField("Burst")->parse(particles, "4", none);
            // With the rate at 0, the burst of 4 is the sole source of particles.
            particles.Type().FindField("Rate")->parse(particles, "0", none);
            fx.SetActive(true);
        }
        scene.Step(kStep);
        auto& ui = UiSystem::Of(scene);
        ui.Collect(scene);
        std::vector<std::vector<float>> each;
        for (const auto& command : ui.Commands()) {
            each.emplace_back();
            for (const auto& v : command.mesh->vertices)
                each.back().push_back(v.position.x);
        }
        return each;
    };
    auto first = run(7);
    // ASSERT, because the last check indexes both entries.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
    EXPECT_NE(first[0], first[1]);
}

TEST(UiTweens, FadeGroupsAndGraphics) {
    Scene scene;
    Object& form = scene.Create("Form");
    auto& group = form.Add<CanvasGroup>();
    auto& image = form.Add<Graphic>();
    Tweens::Fade(group, 0, 0.25f).SetEase(Ease::Linear);
    Tweens::ColorTo(image, Color{0, 0, 0, 1}, 0.25f).SetEase(Ease::Linear);
    scene.Step(kStep);
    // Halfway through 0.25 s the alpha has gone from 1 to 0.5, and white has gone halfway to black
    // with its alpha left at 1. Linear easing is set to make these values exact.
    EXPECT_EQ(group.Alpha(), 0.5f);
    EXPECT_EQ(image.GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    scene.Step(kStep);
    EXPECT_EQ(group.Alpha(), 0);
}

}  // namespace
}  // namespace sol

#include "engine/anim/SkinnedMeshRenderer.h"

namespace sol {
namespace {

TEST(SkinnedMeshes, BonesMatchByNameInTheMeshOrderAndCopiesTravelWithTheirRenderer) {
    Scene scene;
    Object& model = scene.Create("Model");
    Object& hip = model.CreateChild("hip");
    Object& arm = model.CreateChild("arm");
    Object& arm2 = model.CreateChild("arm");
    auto mesh = std::make_shared<SkinnedMesh>();
    mesh->boneNames = {"arm", "tail", "hip"};
    // "arm" takes the first object of that name and "hip" its namesake. "tail" has none, so its
    // slot gets the bone left over, the second arm. The result follows the order of the mesh's
    // names, which is what its bone indices refer to.
    auto bones = MatchBones(mesh->boneNames, {&hip, &arm, &arm2});
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0].Get(), &arm);
    EXPECT_EQ(bones[1].Get(), &arm2);
    EXPECT_EQ(bones[2].Get(), &hip);

    Object& part = model.CreateChild("Body");
    auto& renderer = part.Add<SkinnedMeshRenderer>();
    renderer.SetSharedMesh(mesh);
    renderer.SetBones(bones);
    arm2.Destroy();
    scene.Step(0.016f);
    // The slot stays in the list and reads as empty, so the other bones keep their indices.
    EXPECT_FALSE(renderer.Bones()[1]) << "a destroyed bone reads as absent";
    EXPECT_TRUE(renderer.Materials().empty());

    // A copy of the part keeps the shared mesh and follows the same bones.
    Object& copy = part.Clone();
    auto& copied = copy.Need<SkinnedMeshRenderer>();
    EXPECT_EQ(copied.SharedMesh(), mesh);
    // The arm is a sibling of the copied part and not inside it, so the copy must point at the
    // original arm and not at a duplicate.
    EXPECT_EQ(copied.Bones()[0].Get(), &arm);
}

}  // namespace
}  // namespace sol
