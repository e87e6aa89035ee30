/*
 * Drives the opening and closing animations of dialogs frame by frame and checks alpha, scale and
 * the moment their callbacks run. Both fixtures write a small layout as XML text, instantiate it
 * under the canvas of FormsFixture and hand back the dialog root. A test then starts an animation,
 * steps Frames and looks at the components. Frames last a sixtieth of a second, so the frame
 * counts stand for times, and they must change together with the durations they probe.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "engine/anim/Clip.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/forms/ClipAnimation.h"
#include "game/forms/FadeAction.h"
#include "game/forms/OpenAction.h"

namespace sol::game::test {
namespace {

/// A dialog root with a dimming background and a content panel carrying an OpenAction.
class Animations : public FormsFixture {
protected:
    // Each call registers its layout under a fresh number, so one test can build several dialogs
    // side by side. DimAlpha needs a dialog built with withBg, PanelAlpha one built with
    // withGroup.
    Object& Build(const std::string& panelAttributes, bool withGroup = true, bool withBg = true) {
        std::string xml = "<Layout><Object name=\"Dialog\">";
        if (withBg) xml += R"(<Object name="Dim"><LayoutRect/><Image Color="#000000"/></Object>)";
        xml += "<Object name=\"Center\"><LayoutRect/>";
        if (withGroup) xml += "<CanvasGroup/>";
        xml += "<OpenAction " + std::string(withBg ? "mBgImage=\"Dim\" " : "") + panelAttributes + "/>";
        xml += "</Object></Object></Layout>";
        layouts.Add("test/dialog" + std::to_string(++mCount), xml);
        return layouts.Instantiate("test/dialog" + std::to_string(mCount), canvas);
    }
    static Object& Panel(Object& dialog) { return dialog.At("Center"); }
    static OpenAction& Action(Object& dialog) { return Panel(dialog).Need<OpenAction>(); }
    static float PanelAlpha(Object& dialog) { return Panel(dialog).Need<CanvasGroup>().Alpha(); }
    static float DimAlpha(Object& dialog) { return dialog.At("Dim").Need<Image>().Alpha(); }
    int mCount = 0;
};

TEST_F(Animations, FadeOpensInAFifthOfASecondAndCallsBackHalfASecondAfter) {
    Object& dialog = Build(R"(mAuto="false")");
    int called = 0;
    Action(dialog).DoOpen([&] { ++called; });
    EXPECT_EQ(PanelAlpha(dialog), 0);
    // 12 frames are 0.2 s, the length of the fade.
    Frames(12);
    EXPECT_FLOAT_EQ(PanelAlpha(dialog), 1);
    EXPECT_FLOAT_EQ(DimAlpha(dialog), OpenAction::DimAlpha);
    // 12 + 16 = 28 frames are 0.47 s, still too early for the callback. Four more make 32 frames
    // or 0.53 s, so the half second is bracketed by two frames on either side.
    Frames(16);
    EXPECT_EQ(called, 0);
    Frames(4);
    EXPECT_EQ(called, 1);
}

TEST_F(Animations, ScaleBouncesOpenAndShrinksClosedBeforeCallingBack) {
    Object& dialog = Build(R"(mOpenMode="Scale" mAuto="false")");
    Object& panel = Panel(dialog);
    int opened = 0;
    Action(dialog).DoOpen([&] { ++opened; });
    EXPECT_EQ(panel.LocalScale(), Vec3(0, 0, 0));
    float largest = 0;
    // The overshoot lies between the start and the end, so the scale is sampled after each frame.
    // The tolerance of 0.01 covers a peak that falls between two frames.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, panel.LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    EXPECT_EQ(panel.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(opened, 1);

    int closed = 0;
    // Starts above any scale the panel should reach, so the first sample replaces it. largest is
    // cleared too, or the 1.1 of the opening would hide the 1.05 of the closing.
    float smallest = 2;
    largest = 0;
    Action(dialog).DoClose([&] {
        ++closed;
        // Checked inside the callback, because the panel and the background must already be
        // invisible when the caller is told.
        EXPECT_EQ(PanelAlpha(dialog), 0);
        EXPECT_EQ(DimAlpha(dialog), 0);
    });
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Leaves before sampling, as the scale has been reset to 1 by the time the callback has
        // run. Without a callback the loop ends after 30 frames and the check of closed fails.
        if (closed) break;
        largest = std::max(largest, panel.LocalScale().x);
        smallest = std::min(smallest, panel.LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.05f, 0.01f);
    EXPECT_NEAR(smallest, 0.8f, 0.01f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel.LocalScale(), Vec3(1, 1, 1)) << "reset before the callback";
}

TEST_F(Animations, ClosingCallsBackOnlyWhenThereIsSomethingToWaitFor) {
    struct Case {
        const char* mode;
        bool group, bg, callsBack;
    };
    // For Fade, either a CanvasGroup or a background is enough to get a callback, and with neither
    // there is none. Move gives none even with both. 25 frames are 0.42 s.
    for (const Case& c :
         {Case{"Fade", true, true, true}, Case{"Fade", false, true, true}, Case{"Fade", true, false, true},
          Case{"Fade", false, false, false}, Case{"CloseFade", true, true, true}, Case{"Move", true, true, false}}) {
        Object& dialog = Build(std::string("mAuto=\"false\" mOpenMode=\"") + c.mode + "\"", c.group, c.bg);
        int called = 0;
        Action(dialog).DoClose([&] { ++called; });
        Frames(25);
        EXPECT_EQ(called, c.callsBack ? 1 : 0) << c.mode << " group " << c.group << " bg " << c.bg;
    }
    Object& clip = Build(R"(mAuto="false" mOpenMode="ClipAni")");
    int called = 0;
    Action(clip).DoClose([&] { ++called; });
    Frames(25);
    EXPECT_EQ(called, 0) << "the template's clip calls back";
    // In ClipAni mode DoClose keeps the callback until OnAniComplated arrives. It is called
    // directly here and then by name, and both calls run the callback, so called reaches 2.
    Action(clip).OnAniComplated();
    EXPECT_EQ(Panel(clip).SendMessage("OnAniComplated"), 1);
    EXPECT_EQ(called, 2) << "the kept callback stays kept";
}

TEST_F(Animations, AnActivatedPanelOpensByItselfOrShowsAtOnce) {
    // With mAuto off nothing is played on activation: the panel is fully visible and the
    // background has its final dimming without a frame being stepped.
    Object& still = Build(R"(mAuto="false")");
    EXPECT_EQ(PanelAlpha(still), 1);
    EXPECT_TRUE(still.At("Dim").ActiveInHierarchy());
    EXPECT_EQ(still.At("Dim").Need<Image>().GetColor(), (Color{0, 0, 0, OpenAction::DimAlpha}));

    // No attribute is given, so mAuto keeps its default and activation starts the opening.
    Object& moving = Build("");
    EXPECT_EQ(PanelAlpha(moving), 0) << "the opening starts from nothing";
    Frames(13);
    EXPECT_FLOAT_EQ(PanelAlpha(moving), 1);
    Panel(moving).SetActive(false);
    Panel(moving).SetActive(true);
    EXPECT_LT(PanelAlpha(moving), 0.1f) << "it plays again each time the panel comes back";
}

// The ClipAnimation sits on the dialog root and the animated CanvasGroup on its child, so the
// clips in these tests name their target by the path "Center".
class Clips : public FormsFixture {
protected:
    // The layout name is the same at each call, so a test that builds twice relies on the later
    // text replacing the earlier one.
    Object& Build(const std::string& attributes) {
        layouts.Add("test/clip",
                    "<Layout><Object name=\"Dialog\"><Object name=\"Center\"><LayoutRect/><CanvasGroup/>"
                    "</Object><ClipAnimation " +
                        attributes + "/></Object></Layout>");
        return layouts.Instantiate("test/clip", canvas);
    }
};

TEST_F(Clips, TheCloseClipPlaysOnceAndItsEndRunsTheCallbackOnce) {
    // Keys are pairs of time and value: "0,0;0.2,1" goes from alpha 0 at the start to alpha 1 at
    // 0.2 s.
    Object& dialog = Build(R"(openClip="Center:GroupAlpha=0,0;0.2,1" closeClip="Center:GroupAlpha=0,1;0.25,0")");
    auto& clips = dialog.Need<ClipAnimation>();
    int closed = 0;
    clips.SetAnimationCallback([&] { ++closed; });
    clips.PlayOpenAni();
    Frames(15);
    EXPECT_FLOAT_EQ(dialog.At("Center").Need<CanvasGroup>().Alpha(), 1);

    clips.PlayCloseAni();
    Frames(5);
    clips.PlayCloseAni();  // ignored: it does not restart the clip
    EXPECT_TRUE(clips.IsClosePlaying());
    // 5 + 12 = 17 frames are 0.28 s, past the clip's 0.25 s. Had the second call restarted it,
    // only 12 frames or 0.2 s would have run and closed would still be 0.
    Frames(12);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(clips.IsClosePlaying());
    EXPECT_EQ(dialog.At("Center").Need<CanvasGroup>().Alpha(), 0);
}

TEST_F(Clips, ACloseWithNoClipOrCutShortNeverLocksTheDialog) {
    Object& bare = Build("");
    auto& none = bare.Need<ClipAnimation>();
    int closed = 0;
    none.SetAnimationCallback([&] { ++closed; });
    none.PlayCloseAni();
    EXPECT_EQ(closed, 1) << "nothing to play: the callback runs at once";
    none.PlayCloseAni();
    EXPECT_EQ(closed, 2);

    Object& dialog = Build(R"(closeClip="Center:GroupAlpha=0,1;0.5,0")");
    auto& clips = dialog.Need<ClipAnimation>();
    clips.SetAnimationCallback([&] { ++closed; });
    clips.PlayCloseAni();
    Frames(5);
    dialog.SetActive(false);  // the form went away mid-clip
    dialog.SetActive(true);
    clips.PlayOpenAni();
    EXPECT_FALSE(clips.IsClosePlaying());
    clips.PlayCloseAni();
    // 40 frames outlast the 0.5 s clip. closed goes from 2 to 3, so the clip that was cut short
    // added no call of its own.
    Frames(40);
    EXPECT_EQ(closed, 3);
}

TEST_F(Clips, ALayoutClipNamesTracksAndEvents) {
    ClipText text;
    // A context that resolves no object and drops deferred work: parsing a clip must get by
    // without either.
    struct None : FieldContext {
        Object* Resolve(std::string_view) override { return nullptr; }
        void Defer(std::function<void()>) override {}
    } none;
    // Bars separate the parts, a track is path:property=keys with the path allowed to be empty,
    // and "@2.3=" places an event at 2.3 s.
    ParseField("Image:GraphicAlpha=0,0;0.2,1;2,1;2.3,0 | :ScaleX=0,1;0.1,1 | @2.3=OnMsgDialogEvent", text, none);
    ASSERT_TRUE(text.clip);
    EXPECT_EQ(text.clip->tracks.size(), 2u);
    EXPECT_EQ(text.clip->tracks[0].path, "Image");
    EXPECT_EQ(text.clip->tracks[1].path, "");
    ASSERT_EQ(text.clip->events.size(), 1u);
    EXPECT_EQ(text.clip->events[0].method, "OnMsgDialogEvent");
    EXPECT_FLOAT_EQ(text.clip->length, 2.3f);
    // In turn: no property after the path, an unknown property, and a stray quote in a value.
    for (const char* bad : {"Image=0,0", "Image:Sideways=0,0", "Image:GraphicAlpha=0,\"1"})
        EXPECT_THROW(ParseField(bad, text, none), ParseError) << bad;
}

TEST_F(Animations, AFrameCountedFadeArrivesAndCallsBackOnce) {
    layouts.Add("test/fade",
                R"(<Layout><Object name="Fade"><CanvasGroup/><FadeAction mAlpha0="0.3"/></Object></Layout>)");
    Object& object = layouts.Instantiate("test/fade", canvas);
    auto& fade = object.Need<FadeAction>();
    auto& group = object.Need<CanvasGroup>();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.3f);
    int called = 0;
    fade.DoOpen([&] { ++called; });
    // Opening starts again from 0 and not from the 0.3 shown so far. At 1/25 = 0.04 a frame, 24
    // frames give 0.96 and the 25th arrives.
    Frames(24);
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1) << "0 to 1 in 25 frames";
    EXPECT_EQ(group.Alpha(), 1);

    group.SetAlpha(0.5f);
    fade.DoClose([&] { ++called; });
    // Three steps leave the alpha above 0.3 and the fourth would pass it, so it is held at
    // mAlpha0.
    Frames(3);
    EXPECT_EQ(called, 1);
    Frames(1);
    EXPECT_EQ(called, 2) << "0.5 to 0.3 passes the target in its fourth step and stops there";
    EXPECT_FLOAT_EQ(group.Alpha(), 0.3f);
    Frames(5);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(fade.State(), UIFade::Normal);
}

}  // namespace
}  // namespace sol::game::test
