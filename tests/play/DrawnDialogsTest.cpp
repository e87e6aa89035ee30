// Dialogs as the player sees them: the pixels drawn, not only the objects laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "AsTheProgramRuns.h"
#include "engine/app/App.h"
#include "engine/render/Material.h"
#include "engine/render/Pixels.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIUtils.h"
#include "framework/widgets/ScreenShot.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/PlayState.h"
#include "services/resource/ResourceComponent.h"
#include "tour/play/HeadlessGame.h"

namespace sol::play::test {
namespace {

using game::UIExtension;
using game::UIFormId;

constexpr const char* kAtlases = "/Assets/GameMain/QXResources/Modules/Common/Atlas/";

/// The colour at the middle of a sprite of a built atlas: what a sliced picture shows inside
/// its borders.
Color SpriteMiddle(const std::string& content, const std::string& atlas, const std::string& sprite) {
    std::ifstream file(content + kAtlases + atlas + ".spriteatlas");
    const auto json = nlohmann::json::parse(file);
    for (const auto& entry : json["sprites"]) {
        if (entry["name"] != sprite) continue;
        const auto& rect = entry["rect"];
        const Pixels page =
            Pixels::Load(content + kAtlases + json["pages"][entry["page"].get<int>()].get<std::string>());
        const int x = rect[0].get<int>() + rect[2].get<int>() / 2;
        const int fromTop = rect[1].get<int>() + rect[3].get<int>() / 2;
        return page.At(x, page.height - 1 - fromTop);
    }
    ADD_FAILURE() << sprite << " is not in " << atlas;
    return {};
}

float Distance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

/// The first active row of the open settings that shows the row picture.
Object* SettingRow(HeadlessGame& game) {
    Object& rows = UIExtension::GetUIForm(game.UI(), UIFormId::GameSettingForm)
                       ->Owner()
                       .At("Center/Content/ScrollView/Viewport/Content");
    for (Object* child : rows.Children())
        if (child->ActiveInHierarchy() && child->Get<Image>() &&
            child->Get<Image>()->SpriteName() == "Common_Setting/Setting-Row")
            return child;
    return nullptr;
}

/// Whether the drawn frame shows the row picture inside the row, right of its label and left
/// of its switch.
void ExpectRowDrawn(HeadlessGame& game, Object& row) {
    const auto corners = row.Rect()->WorldCorners();
    const Vec2 inside{corners[0].x * 0.33f + corners[2].x * 0.67f, (corners[0].y + corners[2].y) * 0.5f};
    const Vec2 pixel = game.GetApp().CanvasToScreen(inside);
    const Pixels frame = game.Capture();
    const Color drawn = frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    const Color ink = SpriteMiddle(SOLITAIRE_BUILT_CONTENT, "Common_Setting", "Setting-Row");
    EXPECT_LT(Distance(drawn, ink), 0.1f) << "drawn " << drawn.r << "," << drawn.g << "," << drawn.b
                                          << " where the row is " << ink.r << "," << ink.g << "," << ink.b;
}

/// The objects under a root whose picture comes from an atlas, for a message.
std::string ShownFrom(Object& root, const std::string& atlas) {
    std::string shown;
    for (Image* image : root.FindAllInChildren<Image>(true))
        if (image->SpriteName().rfind(atlas + "/", 0) == 0) shown += " " + image->Owner().Path();
    return shown;
}

// Plays the first deal from home and closes the how-to that comes with the deal's end, whose
// pictures (the settings atlas among them) arrive as soon as their worker has them.
void DealAndPutTheHowToAway(HeadlessGame& game) {
    game.Tap(UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm)->Owner().At("Center/Buttom/BtnPlay"));
    auto& controller = game::GameSolitaireService::Instance();
    ASSERT_TRUE(game.Until([&] { return controller.GameState == game::PlayState::Start; }, kWorkerSeconds));
    ASSERT_TRUE(game.Until([&] { return UIExtension::HasUIForm(game.UI(), UIFormId::GuiderForm); }, kWorkerSeconds))
        << "the first deal shows the how-to";
    EXPECT_TRUE(game.Until([] { return UIUtils::HasAtlas("Common_Setting"); }, kWorkerSeconds));
    UIExtension::CloseUIForm(game.UI(), UIFormId::GuiderForm);
    game.Wait(1);
}

// The settings' rows are a picture of their own atlas, which nothing on home has asked for
// before the dialog opens: the atlas arrives a frame or more after the dialog is built, and
// the rows must show it then, on a screen that has otherwise come to rest.
TEST(DrawnDialogs, SettingsOpenedFromHomeDrawTheirRowsInTheRowPicture) {
    HeadlessGame game(AsTheProgramRuns());
    ASSERT_TRUE(game.RunToHome(kWorkerSeconds));
    game.Wait(1);
    auto* home = UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm);
    ASSERT_TRUE(home);
    game.Tap(home->Owner().At("Top/BtnSeting"));
    ASSERT_TRUE(
        game.Until([&] { return UIExtension::HasUIForm(game.UI(), UIFormId::GameSettingForm); }, kWorkerSeconds));
    // Its pictures come as soon as their worker has them.
    ASSERT_TRUE(game.Until([] { return UIUtils::HasAtlas("Common_Setting"); }, kWorkerSeconds));
    game.Wait(2);

    Object* row = SettingRow(game);
    ASSERT_TRUE(row) << "no row shows the row picture";
    ExpectRowDrawn(game, *row);
}

// The settings' atlas is the largest of the common ones and only the settings and the how-to
// show it: once the first deal's how-to is put away, releasing the unused assets on the board
// lets it go, and opening the settings there brings it back.
TEST(DrawnDialogs, SettingsAtlasIsLetGoOnTheBoardAndReturnsWithTheSettings) {
    HeadlessGame game(AsTheProgramRuns());
    ASSERT_TRUE(game.RunToHome(kWorkerSeconds));
    game.Wait(1);
    ASSERT_NO_FATAL_FAILURE(DealAndPutTheHowToAway(game));
    ASSERT_TRUE(GameEntryBase::Resource);
    GameEntryBase::Resource->UnloadUnusedAssets();
    EXPECT_FALSE(UIUtils::HasAtlas("Common_Setting"))
        << "named on the board by" << ShownFrom(game.GetApp().GetScene().Root(), "Common_Setting");

    auto* board = UIExtension::GetUIForm(game.UI(), UIFormId::GameSolitaireForm);
    ASSERT_TRUE(board);
    game.Tap(board->Owner().At("Bottom/Buttons/BtnSetting"));
    ASSERT_TRUE(
        game.Until([&] { return UIExtension::HasUIForm(game.UI(), UIFormId::GameSettingForm); }, kWorkerSeconds));
    EXPECT_TRUE(game.Until([] { return UIUtils::HasAtlas("Common_Setting"); }, kWorkerSeconds));
    game.Wait(2);
    Object* row = SettingRow(game);
    ASSERT_TRUE(row) << "no row shows the row picture";
    ExpectRowDrawn(game, *row);
}

// A button that cannot be pressed is drawn grey: the grey material ships with the content.
TEST(DrawnDialogs, AButtonMadeGreyTakesTheShippedGreyMaterial) {
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    HeadlessGame game(options);
    ASSERT_TRUE(game.RunToHome());
    Object& button = UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm)->Owner().CreateChild("Button");
    button.Add<LayoutRect>().SetSizeDelta({100, 100});
    Image& image = button.Add<Image>();
    UIUtils::SetGray(image, true, "Modules");
    EXPECT_TRUE(game.Until([&] { return image.GetMaterial() != nullptr; }, 5));
    ASSERT_TRUE(image.GetMaterial());
    EXPECT_EQ(image.GetMaterial()->Name(), "GrayImage");
    UIUtils::SetGray(image, false, "Modules");
    EXPECT_EQ(image.GetMaterial(), nullptr);
}

// A screen shot placed on a screen writes the frame as drawn, with what changed in the tick of
// the shot, to a file under the data folder, at its factor.
TEST(DrawnDialogs, AScreenShotWritesTheFrameOfItsTickUnderTheDataFolder) {
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    HeadlessGame game(options);
    ASSERT_TRUE(game.RunToHome());
    game.Wait(1);
    Object& home = UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm)->Owner();
    auto& shot = home.Add<ScreenShot>();
    shot.Path = "shots/home";
    shot.SuperSize = 2;
    // A red square shown in the very tick of the shot.
    Object& square = home.CreateChild("Square");
    square.Add<LayoutRect>().SetSizeDelta({200, 200});
    square.Add<Image>().SetColor({1, 0, 0, 1});
    shot.Shot();
    game.Step();
    const auto file = game.DataFolder() / "shots" / "home.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    const Pixels written = Pixels::Load(file);
    const Pixels frame = game.Capture();
    ASSERT_EQ(written.width, frame.width * 2);
    ASSERT_EQ(written.height, frame.height * 2);
    const Vec2 centre = game.GetApp().CanvasToScreen(square.Rect()->WorldCorners()[0].XY() * 0.5f +
                                                     square.Rect()->WorldCorners()[2].XY() * 0.5f);
    const Color red = written.At(static_cast<int>(centre.x) * 2, static_cast<int>(centre.y) * 2);
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g, 0.1f) << "the square of the shot's own tick is in the file";
    for (auto [x, y] : {std::pair{5, 5}, std::pair{frame.width / 2, frame.height - 40}}) {
        EXPECT_LT(Distance(written.At(2 * x, 2 * y), frame.At(x, y)), 0.01f) << x << "," << y;
    }
}

// A capture of an element started in a tick holds what that tick drew, cut to the element:
// here a red panel that first shows in that very tick.
TEST(DrawnDialogs, AnElementsCaptureHoldsTheFrameOfItsTick) {
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    HeadlessGame game(options);
    ASSERT_TRUE(game.RunToHome());
    game.Wait(1);
    Object& home = UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm)->Owner();
    Object& panel = home.CreateChild("Panel");
    panel.Add<LayoutRect>().SetSizeDelta({200, 100});
    panel.Rect()->SetAnchoredPosition({150, 300});
    panel.Add<Image>().SetColor({1, 0, 0, 1});
    panel.Rect()->StartRoutine(UIUtils::CaptureScreenShot(Handle<Object>(&panel), "panel"));
    game.Step();
    const std::string file = UIUtils::CaptureFile("panel");
    ASSERT_TRUE(std::filesystem::exists(file));
    const Pixels written = Pixels::Load(file);
    const Rect onScreen = UIUtils::GetScreenCoordinates(*panel.Rect());
    ASSERT_EQ(written.width, static_cast<int>(onScreen.width));
    ASSERT_EQ(written.height, static_cast<int>(onScreen.height));
    for (auto [x, y] : {std::pair{0, 0}, std::pair{written.width / 2, written.height / 2},
                        std::pair{written.width - 1, written.height - 1}}) {
        const Color seen = written.At(x, y);
        EXPECT_TRUE(seen.r > 0.9f && seen.g < 0.1f) << x << "," << y << " is not the panel's red";
    }
}

// A player never sees the settings half drawn: opened on the board after their atlas was let
// go, they show only once the rows can be drawn in their picture, not as plain white boxes
// while the atlas is read.
TEST(DrawnDialogs, SettingsOpenedWhileTheirAtlasIsAwayShowNoFrameWithPlainRows) {
    HeadlessGame game(AsTheProgramRuns());
    ASSERT_TRUE(game.RunToHome(kWorkerSeconds));
    game.Wait(1);
    ASSERT_NO_FATAL_FAILURE(DealAndPutTheHowToAway(game));
    GameEntryBase::Resource->UnloadUnusedAssets();
    ASSERT_FALSE(UIUtils::HasAtlas("Common_Setting"));

    int plainFrames = 0, shownFrames = 0;
    std::uint64_t drawn = game.GetApp().FramesDrawn();
    game.WatchPasses([&](auto) {
        if (game.GetApp().FramesDrawn() == drawn) return;
        drawn = game.GetApp().FramesDrawn();
        if (!UIExtension::HasUIForm(game.UI(), UIFormId::GameSettingForm)) return;
        ++shownFrames;
        if (Object* row = SettingRow(game); row && !row->Get<Image>()->GetSprite()) ++plainFrames;
    });
    auto* board = UIExtension::GetUIForm(game.UI(), UIFormId::GameSolitaireForm);
    ASSERT_TRUE(board);
    game.Tap(board->Owner().At("Bottom/Buttons/BtnSetting"));
    ASSERT_TRUE(
        game.Until([&] { return UIExtension::HasUIForm(game.UI(), UIFormId::GameSettingForm); }, kWorkerSeconds));
    game.Wait(1);
    game.WatchPasses({});
    EXPECT_GT(shownFrames, 0);
    EXPECT_EQ(plainFrames, 0) << "of " << shownFrames << " frames drawn with the settings up";
    Object* row = SettingRow(game);
    ASSERT_TRUE(row);
    ExpectRowDrawn(game, *row);
}

}  // namespace
}  // namespace sol::play::test
