/*
 * Exercises small widgets and helpers against real scenes: pointer relaying, component binding,
 * design resolution, screenshots and the open-animation settings. Scenes are built in code or
 * instantiated from layout strings, input goes in through PointerInput or a Driver, and results
 * are read back from components, recorded calls or log lines. Component types are registered
 * before a layout that names them is instantiated. Several pieces report through static hooks,
 * such as the resolution device, the capture function and the log sinks, so the tests install
 * lambdas that write into their own locals. Deferred work shows only after a step has played the
 * frame.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Record.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/widgets/CustomEventHandler.h"
#include "framework/widgets/DynamicSetResolution.h"
#include "framework/widgets/Register.h"
#include "framework/widgets/SimpleTweenAnimation.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

/// Debug logging on for as long as it lives, as on a debug build's platform.
class DebugLogging {
public:
    // Both statics point at this object's own members, so it has to outlive the calls made while
    // logging is on.
    DebugLogging() {
        GameEntryBase::QXConfig = &mConfig;
        GameEntryBase::Platform = &mPlatform;
    }
    // Sets the statics to null rather than to what they held before, so the inner of two nested
    // instances would end logging for both.
    ~DebugLogging() {
        GameEntryBase::QXConfig = nullptr;
        GameEntryBase::Platform = nullptr;
    }
    // A copy's destructor would null the statics while the first object was still in use.
    DebugLogging(const DebugLogging&) = delete;
    DebugLogging& operator=(const DebugLogging&) = delete;

private:
    struct Platform : PlatformSeam {
        bool IsDebug() override { return true; }
        void RecordCustomException(const std::string&, const std::string&, const std::string&) override {}
    } mPlatform;
    QXConfigComponent mConfig;
};

/// A canvas holding one 200 x 200 pad with a picture and a pointer relay on it.
struct RelayPad {
    // Hands back the scene it was given, so MakeCanvas can register the component types inside a
    // member initialiser, ahead of the first Add.
    static Scene& Registered(Scene& scene) {
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterFrameworkWidgetComponents();
        return scene;
    }
    static Object& MakeCanvas(Scene& scene) {
        Object& canvas = Registered(scene).Create("Canvas");
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
        return canvas;
    }
    static Object& MakePad(Object& canvas) {
        Object& pad = canvas.CreateChild("Pad");
        pad.Add<LayoutRect>().SetSizeDelta({200, 200});
        pad.Add<Image>();
        return pad;
    }

    // Members initialise in declaration order and each line uses the one above it: the canvas
    // needs the scene, the pad the canvas, the relay the pad. Reordering them would use a
    // reference before it is bound.
    Scene scene;
    Object& canvas = MakeCanvas(scene);
    Object& pad = MakePad(canvas);
    CustomEventHandler& relay = pad.Add<CustomEventHandler>();
};

TEST(SmallPieces, RelayLookupBindingAndColourMarkup) {
    RelayPad fixture;
    Scene& scene = fixture.scene;
    auto& input = PointerInput::Of(scene);
    Object& canvas = fixture.canvas;
    Object& pad = fixture.pad;
    auto& relay = fixture.relay;
    std::vector<std::string> heard;
    relay.ActionPointerDown = [&](PointerEvent&) { heard.push_back("down"); };
    relay.ActionPointerClick = [&](PointerEvent&) { heard.push_back("click"); };
    // Only the down and click actions are set here, so the tap also passes through steps whose
    // action is still empty.
    input.Press(scene, {0, 0});
    input.Release(scene, {0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "click"})) << "unset actions do nothing";
    // Each action runs at its own step: a drag off the pad and back.
    heard.clear();
    // The inner lambda keeps a reference to heard itself and a copy of the pointer step, so it
    // stays valid after note returns; the string literals live for the whole program.
    auto note = [&heard](const char* step) { return [&heard, step](PointerEvent&) { heard.push_back(step); }; };
    relay.ActionDrag = note("drag");
    relay.ActionEndDrag = note("end drag");
    relay.ActionPointerUp = note("up");
    relay.ActionPointerEnter = note("enter");
    relay.ActionPointerExit = note("exit");
    input.Press(scene, {0, 0});
    input.Move(scene, {60, 0});
    // The pad reaches 100 each way from its centre, so 60 is still on it and 400 is off it: this
    // move yields exit and then drag, and the move back yields enter and then drag.
    input.Move(scene, {400, 0});
    input.Move(scene, {0, 0});
    input.Release(scene, {0, 0});
    // The list opens with down, not enter, because the pointer has stayed at (0, 0) since the
    // earlier tap. Down and click come from the two actions set at the top, which are still in
    // place.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"down", "drag", "exit", "drag", "enter", "drag", "up", "click", "end drag"}));

    auto& bind = pad.Add<ComponentAutoBindTool>();
    bind.m_BindComs.emplace_back(pad.Get<Image>());
    EXPECT_EQ(bind.GetBindComponent<Image>(0), pad.Get<Image>());
    // The expectation is announced before the call that logs. One entry is bound, so index 1 is
    // out of range, while index 0 with Canvas is in range but of the wrong type; both give null,
    // each with its own message.
    test::ExpectErrorLog("索引无效");
    EXPECT_EQ(bind.GetBindComponent<Image>(1), nullptr);
    test::ExpectErrorLog("类型无效");
    EXPECT_EQ(bind.GetBindComponent<Canvas>(0), nullptr);

    EXPECT_EQ(QXUIComponent::FindComponent<Image>(canvas, "Pad"), pad.Get<Image>());
    EXPECT_EQ(QXUIComponent::FindComponent<Canvas>(canvas, "Pad"), nullptr);
    EXPECT_EQ(QXUIComponent::FindComponent<Image>(canvas, "Pad/None"), nullptr);
    {
        // With debug logging on, only a missing child is written, by its path.
        DebugLogging debug;
        std::vector<std::string> lines;
        // The sink holds a reference to lines, so it is removed before the ASSERT below, which can
        // leave the test early and end the life of lines.
        int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(QXUIComponent::FindComponent<Canvas>(canvas, "Pad"), nullptr);
        EXPECT_TRUE(lines.empty()) << "a child without the component is no fault";
        QXUIComponent::FindComponent<Image>(canvas, "Pad/None");
        Log::RemoveSink(sink);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Pad/None"), std::string::npos) << lines[0];
    }

    EXPECT_EQ(WrapColorUtility::WrapColor("Win", "FFCC00"), "<color=#FFCC00>Win</color>");
    // Empty text still gets both tags; there is no shortcut that returns an empty string.
    EXPECT_EQ(WrapColorUtility::WrapColor("", "FFCC00"), "<color=#FFCC00></color>");
}

TEST(SmallPieces, ARelayedActionMayReplaceItselfWhileItRuns) {
    RelayPad fixture;
    Scene& scene = fixture.scene;
    auto& input = PointerInput::Of(scene);
    auto& relay = fixture.relay;
    std::vector<std::string> heard;
    // A one-shot action: it hands the click on to the next action, then still uses what it holds.
    relay.ActionPointerClick = [&relay, &heard, first = std::string(200, 'f')](PointerEvent&) {
        // This assignment replaces the function object whose body is running. The captures read
        // below, first and heard, survive only if the relay runs something that outlives the
        // assignment.
        relay.ActionPointerClick = [&heard](PointerEvent&) { heard.push_back("next"); };
        // At 200 characters first lives on the heap, and fifty strings of the same length are
        // likely to reuse its memory had it been freed, so a lost capture would show as wrong
        // text.
        std::vector<std::string> churn(50, std::string(200, 'x'));
        heard.push_back(first);
    };
    // The first tap runs the one-shot action and the second runs its replacement, which gives one
    // entry each.
    for (int i = 0; i < 2; ++i) {
        input.Press(scene, {0, 0});
        input.Release(scene, {0, 0});
    }
    EXPECT_EQ(heard, (std::vector<std::string>{std::string(200, 'f'), "next"}));
}

TEST(SmallPieces, ALayoutPicksTheComponentsToBindByTypeAndACopyBindsItsOwn) {
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterFrameworkWidgetComponents();
    Scene scene;
    LayoutLibrary layouts;
    layouts.Add("Bind", R"(<Layout><Object name="Root">
        <ComponentAutoBindTool BindComs="Pad:Image; Pad/Knob:Button; Pad"/>
        <Object name="Pad"><LayoutRect/><Image/><Object name="Knob"><LayoutRect/><Image/><Button/></Object></Object>
        </Object></Layout>)");
    // Instantiating resolves the three BindComs entries in order, so entry 0 is Pad's Image, entry
    // 1 the Knob's Button and entry 2 whatever component Pad lists first. Paths start from the
    // object that carries the tool.
    Object& root = layouts.Instantiate("Bind", scene.Root());
    Object& pad = root.At("Pad");
    auto& bind = root.Need<ComponentAutoBindTool>();
    EXPECT_EQ(bind.GetBindComponent<Image>(0), pad.Get<Image>());
    EXPECT_EQ(bind.GetBindComponent<Button>(1), pad.At("Knob").Get<Button>());
    EXPECT_EQ(bind.GetBindComponent<LayoutRect>(2), pad.Rect()) << "a bare path binds the object's first component";
    // The clone has to bind to its own Pad; keeping the source's pointer would tie the copy to the
    // first object's image.
    Object& copy = root.Clone(&scene.Root());
    EXPECT_EQ(copy.Need<ComponentAutoBindTool>().GetBindComponent<Image>(0), copy.At("Pad").Get<Image>());
    layouts.Add("Wrong", R"(<Layout><Object name="Root"><ComponentAutoBindTool BindComs="Pad:Button"/>
        <Object name="Pad"><LayoutRect/><Image/></Object></Object></Layout>)");
    // The fault surfaces on instantiation, when the path is resolved against real objects; adding
    // the layout above goes through.
    EXPECT_THROW(layouts.Instantiate("Wrong", scene.Root()), ParseError) << "a type the object lacks is a layout fault";
}

TEST(SmallPieces, MemoryClassesPickTheirDesignAndTheWidthTogglesEachReturn) {
    Scene scene;
    int memory = 3000;
    PixelSize screen{1080, 2400};
    std::vector<PixelSize> set;
    // The three functions supply the memory in megabytes, supply the screen size and receive the
    // chosen resolution. The first two read locals by reference, so the test changes the machine
    // by assigning to them.
    DynamicSetResolution::SetDevice({[&] { return memory; }, [&] { return screen; },
                                     [&](int w, int h) {
                                         set.push_back({w, h});
                                     }});
    auto& resolution = scene.Create("Res").Add<DynamicSetResolution>();
    // Each entry carries its own index in its width, so DesignWidth tells which one was read:
    // RAM2G has the value 3, so 3000 MB gives 300. Entry 0 stays at {0, 0}.
    for (int i = 0; i < 5; ++i)
        resolution.DesignList[static_cast<std::size_t>(i)] = {100.0f * i, 200.0f * i};
    struct Case {
        int megabytes;
        RAMRunLevel level;
    };
    for (auto [megabytes, level] :
         {Case{3000, RAMRunLevel::RAM2G}, Case{4096, RAMRunLevel::RAM3G}, Case{1024, RAMRunLevel::RAM5M}}) {
        memory = megabytes;
        resolution.CheckRAMRunLevel();
        EXPECT_EQ(resolution.RAMLevel, level) << megabytes;
        EXPECT_EQ(resolution.DesignWidth, 100 * static_cast<int>(level));
    }
    memory = 6000;
    resolution.RAMLevel = RAMRunLevel::Default;
    // 4096 was still placed in a class above, so that bound is inclusive; 6000 lies beyond it and
    // leaves RAMLevel as assigned.
    resolution.CheckRAMRunLevel();
    EXPECT_EQ(resolution.RAMLevel, RAMRunLevel::Default) << "above 4096 it keeps its class";
    resolution.SetDesignContentScale();
    EXPECT_TRUE(set.empty()) << "a table left at zeros changes nothing";

    memory = 2000;
    resolution.DesignList[2] = {720, 1280};
    // CheckRAMRunLevel is not called first: the level is still Default here, yet entry 2 is used,
    // so this call works out the class for 2000 MB itself.
    resolution.SetDesignContentScale();
    ASSERT_EQ(set.size(), 1u);
    // The design's 720 / 1280 = 0.5625 is wider than the screen's 1080 / 2400 = 0.45, so the width
    // stays and the height grows to 720 / 0.45 = 1600. The extra pixel goes on after that, since
    // 721 would give about 1602. The next return sets 720 without it.
    EXPECT_EQ(set[0].width, 721);
    EXPECT_EQ(set[0].height, 1600);
    scene.SetPaused(true);
    scene.SetPaused(false);  // back from the background
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[1].width, 720);
    EXPECT_EQ(set[1].height, 1600);
}

TEST(SmallPieces, AMemoryClassOutsideTheTableIsAnErrorAndNothingIsSet) {
    RegisterSceneComponents();
    RegisterFrameworkWidgetComponents();
    Scene scene;
    // With 6000 MB the class is never recomputed, and the setter fails the test if it is reached
    // at all.
    DynamicSetResolution::SetDevice({[] { return 6000; },
                                     [] {
                                         return PixelSize{1080, 2400};
                                     },
                                     [](int, int) { ADD_FAILURE() << "no resolution is set"; }});
    LayoutLibrary layouts;
    // A machine above 4096 MB keeps the class the layout gives, here one past the table.
    layouts.Add("res", R"(<Layout><Object name="Res">
      <DynamicSetResolution DesignList="720,1280;720,1280;720,1280;720,1280;720,1280" RAMLevel="7"/></Object></Layout>)");
    auto& resolution = layouts.Instantiate("res", scene.Create("Holder")).Need<DynamicSetResolution>();
    // The table has entries 0 to 4, so 7 lies past its end and -1, tried next, before its start.
    // Both must throw rather than read outside it.
    EXPECT_THROW(resolution.SetDesignContentScale(), IndexError);
    resolution.RAMLevel = static_cast<RAMRunLevel>(-1);
    EXPECT_THROW(resolution.CheckRAMRunLevel(), IndexError);
    EXPECT_EQ(resolution.DesignWidth, 0) << "no design was read";
}

TEST(SmallPieces, TheDesignTableComesFromTheLayoutAndAHalfZeroDesignFitsTheScreen) {
    RegisterSceneComponents();
    RegisterFrameworkWidgetComponents();
    Scene scene;
    PixelSize screen{1080, 2400};
    std::vector<PixelSize> set;
    DynamicSetResolution::SetDevice({[] { return 1500; }, [&] { return screen; },
                                     [&](int w, int h) {
                                         set.push_back({w, h});
                                     }});
    LayoutLibrary layouts;
    layouts.Add("res", R"(<Layout><Object name="Res">
      <DynamicSetResolution DesignList="0,0; 0,0; 720,0" RAMLevel="3"/></Object></Layout>)");
    Object& root = layouts.Instantiate("res", scene.Create("Holder"));
    auto& resolution = root.Need<DynamicSetResolution>();
    EXPECT_EQ(resolution.RAMLevel, RAMRunLevel::RAM2G);
    EXPECT_EQ(resolution.DesignList[2], Vec2(720, 0));
    EXPECT_EQ(resolution.DesignList[4], Vec2(0, 0)) << "entries the layout leaves out stay at zero";
    // The layout's level 3 is only a starting value: 1500 MB moves it to RAM1G, whose entry is the
    // third, {720, 0}.
    resolution.CheckRAMRunLevel();
    EXPECT_EQ(resolution.RAMLevel, RAMRunLevel::RAM1G);
    // A design of no height is infinitely wide for its height, so it grows taller to the
    // screen's shape: 720 / 0.45 = 1600.
    resolution.SetDesignContentScale();
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].width, 721);
    EXPECT_EQ(set[0].height, 1600);

    layouts.Add("long", R"(<Layout><Object name="Res">
      <DynamicSetResolution DesignList="1,1;1,1;1,1;1,1;1,1;1,1"/></Object></Layout>)");
    // Six entries for a table of five are refused rather than cut short.
    EXPECT_THROW(layouts.Instantiate("long", scene.Create("Other")), ParseError) << "one entry per class";
}

}  // namespace
}  // namespace sol

#include <unistd.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/ui/Image.h"
#include "framework/widgets/Register.h"
#include "framework/widgets/ScreenShot.h"
#include "support/Driver.h"

namespace sol {
namespace {

TEST(SmallPieces, ScreenShotsAppendThePngEndingAndCaptureAtTheEndOfTheFrame) {
    Scene scene;
    std::vector<std::pair<std::string, int>> captured;
    ScreenShot::SetCapture([&](const std::string& file, int superSize) { captured.emplace_back(file, superSize); });
    auto& shot = scene.Create("Shot").Add<ScreenShot>();
    test::ExpectErrorLog("Path IsNullOrEmpty");
    shot.Shot();
    // The frame is played out before the check, so a capture that was queued in spite of the empty
    // path would show.
    scene.Step(1.0f / 60);
    EXPECT_TRUE(captured.empty());

    struct Case {
        std::string path, file;
    };
    // The ending is compared with case: b.png is kept, while c.PNG does not count as ending in
    // .png and gets it appended.
    for (auto [path, file] : {Case{"shots/a", "shots/a.png"}, Case{"b.png", "b.png"}, Case{"c.PNG", "c.PNG.png"}}) {
        shot.Path = path;
        shot.SuperSize = 2;
        shot.Shot();
        EXPECT_EQ(shot.Path, file) << "the field keeps the new value";
        EXPECT_TRUE(captured.empty() || captured.back().first != file) << "not before the frame ends";
        scene.Step(1.0f / 60);
        // Stops here when nothing was captured, because back() on an empty vector is undefined.
        ASSERT_FALSE(captured.empty());
        EXPECT_EQ(captured.back(), std::make_pair(file, 2));
    }
    // A layout's button reaches it by name.
    captured.clear();
    // The result 1 shows that the name reached one receiver. Path still holds c.PNG.png from the
    // last case, which already has its ending and is not extended again.
    EXPECT_EQ(shot.Owner().SendMessage("Shot"), 1);
    scene.Step(1.0f / 60);
    EXPECT_EQ(captured, (std::vector<std::pair<std::string, int>>{{"c.PNG.png", 2}}));
    // A button that takes the shot and hides its panel in the same click still gets its file.
    captured.clear();
    shot.Shot();
    // The owner goes inactive between the request and the end of the frame, so the pending capture
    // must not depend on the object staying active.
    shot.Owner().SetActive(false);
    scene.Step(1.0f / 60);
    EXPECT_EQ(captured, (std::vector<std::pair<std::string, int>>{{"c.PNG.png", 2}}));
    // The installed function refers to the local captured, so it is removed before that goes out
    // of scope.
    ScreenShot::SetCapture({});
}

TEST(SmallPieces, AScreenShotHoldsWhatChangedInTheFrameThatTookIt) {
    RegisterFrameworkWidgetComponents();
    test::Driver driver(test::DriverOptions{.content = SOLITAIRE_TEST_CONTENT, .size = {108, 192}});
    driver.Open("widgets_scene");
    driver.Step(3);
    App& app = driver.GetApp();
    Pixels taken;
    // As the game's host does: the frame is read once the pass has drawn it.
    ScreenShot::SetCapture([&](const std::string&, int) { app.AfterDraw([&] { taken = app.Capture(); }); });
    auto& shot = driver.At("Widgets").Add<ScreenShot>();
    shot.Path = "shots/now";
    driver.Step();
    // The colour changes before the shot and within the same frame. A capture that read the last
    // finished frame would still show the old backdrop.
    driver.At("Widgets/Backdrop").Need<Image>().SetColor({1, 0, 0, 1});
    shot.Shot();
    driver.Step();
    ASSERT_FALSE(taken.Empty());
    EXPECT_EQ(taken.At(2, 2), driver.Frame().At(2, 2));
    EXPECT_GT(taken.At(2, 2).r, 0.9f) << "the backdrop turned red in the frame of the shot";
    ScreenShot::SetCapture({});
}

TEST(SmallPieces, AScreenShotFileHoldsTheFrameAtItsFactorUnderTheGivenFolder) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder; a leftover of the same name is cleared first.
    const auto folder = std::filesystem::temp_directory_path() / ("shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Pixels frame = Pixels::Make(2, 1);
    frame.Set(0, 0, {1, 0, 0, 1});
    frame.Set(1, 0, {0, 0, 1, 1});
    // A factor of 0 counts as 1. The three rounds write the same path, so each also has to replace
    // the file before it.
    for (int factor : {0, 1, 3}) {
        const auto file = ScreenShot::WriteFrame(frame, "shots/a.png", factor, folder);
        EXPECT_EQ(file, folder / "shots" / "a.png");
        Pixels read = Pixels::Load(file);
        const int n = std::max(factor, 1);
        ASSERT_EQ(read.width, 2 * n) << factor;
        ASSERT_EQ(read.height, n) << factor;
        // At factor 3 the picture is 6 x 3: (2, 2) is the last pixel of the red block and (3, 0)
        // the first of the blue one, so pixels are repeated with no blending at the seam.
        EXPECT_EQ(read.At(n - 1, n - 1), (Color{1, 0, 0, 1}));
        EXPECT_EQ(read.At(n, 0), (Color{0, 0, 1, 1}));
    }
    std::filesystem::remove_all(folder);
}

TEST(SmallPieces, OpenAnimationSettingsAreStoredByNameAndKeepTheirDefaults) {
    auto stored = FromJson<SimpleTweenAnimation>(R"({"time": 0.3})");
    EXPECT_FLOAT_EQ(stored.time, 0.3f);
    EXPECT_EQ(stored.ease, Ease::OutBack) << "an ease not stored stays the overshooting ease-out";
    // An ease other than the default is needed here, or the round trip would pass even if the ease
    // were never stored.
    stored.ease = Ease::InOutSine;
    auto again = FromJson<SimpleTweenAnimation>(ToJson(stored));
    EXPECT_FLOAT_EQ(again.time, 0.3f);
    EXPECT_EQ(again.ease, Ease::InOutSine);

    // Opening moves nothing; with debug logging on it writes one line.
    std::vector<std::string> lines;
    int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Scene scene;
    Object& panel = scene.Create("Panel");
    panel.SetLocalPosition({3, 4, 0});
    again.Open(panel);
    EXPECT_TRUE(lines.empty()) << "the gate is shut";
    {
        // The scope limits logging to the second Open, so the single line expected below can only
        // come from that call.
        DebugLogging debug;
        again.Open(panel);
    }
    Log::RemoveSink(sink);
    EXPECT_EQ(lines, (std::vector<std::string>{">> Open In SimpleTweenAnimation \n \n"}));
    EXPECT_EQ(panel.LocalPosition(), Vec3(3, 4, 0));
}

}  // namespace
}  // namespace sol
