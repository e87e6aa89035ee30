// The board's layout: every control the screen looks up is there, and the wand buttons have a
// place for each hand in both orientations, on screen and apart from each other.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Value.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Register.h"
#include "framework/ui/Register.h"
#include "framework/ui/UIOrientation.h"
#include "framework/ui/UIScreen.h"
#include "game/board/GameReplayForm.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/board/Register.h"
#include "game/match/GameSettings.h"

namespace sol {
namespace {

// Builds the board's layouts on a bare scene and canvas, without the application around them, and
// holds the result against what the screen code needs. The layout tests share one fixture that
// registers the component types, sets a window size, instantiates a template and steps the scene
// by hand. Tests of the screen's behaviour then call OnInit themselves, since building does not,
// and drive turns, slides and hand layouts by direct calls followed by counted frames. Expected
// resting places are read from the pose nodes inside the same layout, so moving a control there
// needs no new numbers here. The shape rules at the end are static functions and need no scene.
class BoardLayout : public testing::Test {
protected:
    // The members are already constructed when this body runs, so the canvas object exists. The
    // registrations come before the first component is added and before a test instantiates a
    // layout.
    BoardLayout() {
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterFrameworkUiComponents();
        game::RegisterBoardComponents();
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
    }
    // The size is set before the template is instantiated, so the layout is built for that window
    // from the start. The one step gives it a first frame before a test looks at positions.
    Object& Build(Vec2 size) {
        UIScreen::SetSize(size);
        Object& root = layouts.Instantiate("Modules/Game/Templates/GameSolitaireForm", canvas);
        scene.Step(1.0f / 60);
        return root;
    }
    Scene scene;
    // Created from the scene, so the scene has to stay declared above it: members are initialised
    // in the order of declaration.
    Object& canvas = scene.Create("Canvas");
    LayoutLibrary layouts{SOLITAIRE_LAYOUTS};
};

TEST_F(BoardLayout, HoldsEveryControlTheScreenLooksUp) {
    Object& root = Build({1080, 1920});
    // Paths are relative to the form's root, and spaces and brackets belong to the names. The
    // check does not stop at the first failure, so one run reports every missing path.
    for (const char* path : {"BgImage",
                             "BgImage/TempBgImage",
                             "VedioObj",
                             "Center/SafeArea/EffSpin",
                             "Top/E_win",
                             "Bottom/BtnAutoComplete",
                             "Bottom/Wifi",
                             "Bottom/Buttons/BtnUndo",
                             "Bottom/Buttons/BtnSetting/Image",
                             "Bottom/Buttons/BtnHint/Image",
                             "Bottom/Buttons/BtnUndo/Image",
                             "Bottom/Buttons/Image",
                             "Bottom/Buttons/BtnRetry",
                             "Bottom/Buttons/BtnNew/ani",
                             "Bottom/MagicWand/Btn/RedPoint/Text",
                             "Bottom/RefreshWand/Btn/RedPoint/Text",
                             "Bottom/MagicWand/Btn/Image",
                             "Bottom/RefreshWand/Btn/Image",
                             "Top/StatusBar/Task1/TaskStep/TextStep",
                             "Top/StatusBar/Task1/TaskTime/Text_time",
                             "Top/StatusBar/Task2/TextTask",
                             "Top/StatusBar/Task2/TaskParent",
                             "Center/SafeArea/Dance Container/BtnSkip",
                             "Center/SafeArea/Stock (Deck)/Image/Text_have",
                             "AutoMask",
                             "Top/BtnDev",
                             "Center/SafeArea/FingerNode",
                             "Center/SafeArea/Effect/ImageMagic"})
        EXPECT_NO_THROW(root.At(path)) << path;
}

class MenuAtInit : public BoardLayout, public testing::WithParamInterface<bool> {};

TEST_P(MenuAtInit, CountsAsOpenExactlyWhenTheLayoutShowsIt) {
    Object& root = Build({1080, 1920});
    // Set before OnInit, because the test is about the state the screen finds at that moment. Both
    // values are forced, so the result does not hang on how the layout file has the menu.
    root.At("Bottom/Buttons").SetActive(GetParam());
    auto& screen = root.Need<game::GameSolitaireScreen>();
    screen.OnInit(Value());
    EXPECT_EQ(screen.Board().IsMenuOpen(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Board, MenuAtInit, testing::Bool(),
                         [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

struct Pose {
    Vec2 screen;
    bool landscape;
};
class BoardHands : public BoardLayout, public testing::WithParamInterface<Pose> {};

TEST_P(BoardHands, PlaceBothWandsOnScreenOnEachSide) {
    Object& root = Build(GetParam().screen);
    auto& switcher = root.Need<UIOrientation>();
    Object& magic = root.At("Bottom/MagicWand");
    Object& refresh = root.At("Bottom/RefreshWand");
    // Tests the object's position against two opposite corners of the canvas, not its whole
    // rectangle. The comparisons are strict, so a point exactly on an edge counts as off screen.
    auto onScreen = [&](const Object& o) {
        const Vec3 p = o.WorldPosition();
        const auto corners = canvas.Rect()->WorldCorners();
        return p.x > corners[0].x && p.x < corners[2].x && p.y > corners[0].y && p.y < corners[2].y;
    };
    switcher.DoRight();
    // Kept as copies, because DoLeft moves these same two objects and the right-hand places are
    // still needed for the comparison.
    const Vec3 rightMagic = magic.WorldPosition(), rightRefresh = refresh.WorldPosition();
    EXPECT_TRUE(onScreen(magic) && onScreen(refresh));
    switcher.DoLeft();
    const Vec3 leftMagic = magic.WorldPosition();
    EXPECT_TRUE(onScreen(magic) && onScreen(refresh));
    EXPECT_LT(leftMagic.x, rightMagic.x) << "the left hand has its wands on the left";
    EXPECT_NE(rightMagic, rightRefresh);
    EXPECT_NE(magic.WorldPosition(), refresh.WorldPosition());
}
INSTANTIATE_TEST_SUITE_P(Orientations, BoardHands,
                         testing::Values(Pose{{1080, 1920}, false}, Pose{{1920, 1080}, true}));

TEST_F(BoardLayout, RotationTakesTheRestingPlacesFromTheNewPoseAndTheBoardTakesStrayTaps) {
    Object& root = Build({1080, 1920});
    auto& screen = root.Need<game::GameSolitaireScreen>();
    screen.OnInit(Value());
    const Vec3 portraitBottom = screen.BottomBase();
    EXPECT_EQ(portraitBottom, root.At("PORTRAIT/Bottom/Buttons").WorldPosition());
    // The menu is hidden (slid away) when the screen turns.
    screen.SlideBottom(false);
    // The new size has to be in place before the screen is told of the turn.
    UIScreen::SetSize({1920, 1080});
    screen.OnOrientationChanged(1);
    for (int i = 0; i < 5; ++i)
        scene.Step(1.0f / 60);
    // The live bar is slid away at this point, so a base taken from its current position would be
    // wrong. It has to match the pose node instead.
    EXPECT_EQ(screen.BottomBase(), root.At("LANDSCAPE/Bottom/Buttons").WorldPosition());
    // Both poses rest the bar on the bottom edge; the wands are what move.
    EXPECT_NE(screen.MagicBase(), root.At("PORTRAIT/RIGHT/Bottom/MagicWand").WorldPosition());
    EXPECT_EQ(screen.MagicBase(), root.At("LANDSCAPE/RIGHT/Bottom/MagicWand").WorldPosition());
    screen.SlideBottom(true);
    // The menu slides back in over a third of a second.
    for (int i = 0; i < 40; ++i)
        scene.Step(1.0f / 60);
    EXPECT_EQ(root.At("Bottom/Buttons").WorldPosition(), screen.BottomBase());
    // Selects the LEFT pose for the layout started next. The checks against RIGHT above have to
    // come before this line.
    game::GameSettings::Instance().isHandSet = true;
    screen.StartHandLayout();
    for (int i = 0; i < 5; ++i)  // the hand layout waits a moment
        scene.Step(1.0f / 60);
    EXPECT_EQ(screen.MagicBase(), root.At("LANDSCAPE/LEFT/Bottom/MagicWand").WorldPosition());

    // A tap where no control is lands on the opaque background, never on what lies below.
    Graphic* hit = PointerInput::Of(scene).Raycast(scene, {0, 0});
    // An assertion that ends the test, since the next line dereferences the hit.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->Owner(), &root.At("BgImage"));
}

TEST_F(BoardLayout, ATurnLogsTheLandscapeMatchAndAnyOrientationLaysTheHandOutAgain) {
    canvas.Need<CanvasScaler>().SetScreenSize({1920, 1080});
    Object& root = Build({1920, 1080});
    auto& screen = root.Need<game::GameSolitaireScreen>();
    screen.OnInit(Value());
    for (int i = 0; i < 5; ++i)  // the screen has seen its window's shape
        scene.Step(1.0f / 60);
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it must be removed before that vector
    // goes. The filter keeps other log lines out of the count.
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) {
        if (line.find("matchWidthOrHeight") != std::string_view::npos) lines.emplace_back(line);
    });
    screen.OnOrientationChanged(1);
    screen.OnOrientationChanged(2);
    // Removed without stepping a frame, so the match has to be logged during the call itself, not
    // later.
    Log::RemoveSink(sink);
    EXPECT_EQ(lines.size(), 1u) << "only a turn to landscape logs its match";
    ASSERT_FALSE(lines.empty());
    // The text gives the height before the width. For 1920 by 1080 the match is 0.4375, the same
    // value the shape test below expects from MatchWidthOrHeight.
    EXPECT_NE(lines[0].find(">>> Screen  matchWidthOrHeight 0.4375   / 1080 ,1920"), std::string::npos) << lines[0];

    // The menu has slid away; an orientation that is neither still lays the hand out, and
    // the menu slides in again.
    for (int i = 0; i < 5; ++i)  // the turns have laid the hand out
        scene.Step(1.0f / 60);
    screen.SlideBottom(false);
    // Sixty frames are one second, enough for the slide to end and switch the menu off.
    for (int i = 0; i < 60; ++i)
        scene.Step(1.0f / 60);
    // Without a hidden menu here, finding it active later would prove nothing.
    ASSERT_FALSE(root.At("Bottom/Buttons").ActiveSelf());
    lines.clear();
    const int slide = Log::AddSink([&](LogLevel, std::string_view line) {
        if (line.find("Screen.height/2") != std::string_view::npos) lines.emplace_back(line);
    });
    screen.OnOrientationChanged(0);
    for (int i = 0; i < 5; ++i)  // the hand layout waits a moment
        scene.Step(1.0f / 60);
    // This sink stays on through the five steps, because the line comes from the delayed hand
    // layout. The expected 540 is half of the 1080 height.
    Log::RemoveSink(slide);
    EXPECT_TRUE(root.At("Bottom/Buttons").ActiveSelf());
    EXPECT_TRUE(screen.Board().IsMenuOpen());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(">>> Screen.height/2 540"), std::string::npos) << lines[0];
}

TEST(ScreenShape, TabletsAndTheLandscapeMatch) {
    using game::GameSolitaireScreen;
    // Either orientation gives the same answer. 2048 / 1536 is about 1.33 and counts as a tablet,
    // 1920 / 1080 is about 1.78 and does not, and neither does a square at 1.0.
    EXPECT_TRUE(GameSolitaireScreen::IsPad({1536, 2048}));
    EXPECT_FALSE(GameSolitaireScreen::IsPad({1080, 1920}));
    EXPECT_TRUE(GameSolitaireScreen::IsPad({2048, 1536}));
    EXPECT_FALSE(GameSolitaireScreen::IsPad({1920, 1080}));
    EXPECT_FALSE(GameSolitaireScreen::IsPad({1000, 1000}));
    // The flag is true for the wide sizes and false for the tall ones. Wide, a phone shape gives
    // 0.4375 and a tablet 0.55; tall, the tablet gives 1 and the phone 0.
    EXPECT_FLOAT_EQ(GameSolitaireScreen::MatchWidthOrHeight({1920, 1080}, true), 0.4375f);
    EXPECT_FLOAT_EQ(GameSolitaireScreen::MatchWidthOrHeight({2048, 1536}, true), 0.55f);
    EXPECT_FLOAT_EQ(GameSolitaireScreen::MatchWidthOrHeight({1536, 2048}, false), 1.0f);
    EXPECT_FLOAT_EQ(GameSolitaireScreen::MatchWidthOrHeight({1080, 1920}, false), 0.0f);
}

TEST_F(BoardLayout, TheReplayDialogHasItsTwoButtons) {
    // Instantiated directly, not through Build: only the presence of controls is checked, so no
    // window size or frame is needed.
    Object& root = layouts.Instantiate("Modules/Game/Templates/GameReplayForm", canvas);
    for (const char* path : {"Center", "Center/BtnReplay", "Center/BtnClose"})
        EXPECT_NO_THROW(root.At(path)) << path;
    EXPECT_NO_THROW(root.Need<game::GameReplayForm>());
}

}  // namespace
}  // namespace sol
