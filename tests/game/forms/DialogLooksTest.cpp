// The two app-wide dialogs drawn in a real window at a phone's and a desktop's size: the kit's
// pictures are bound, the backdrop dims the screen below, and the texts fit their places.
// With FORMS_PNG_DIR set the frames are saved there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/File.h"
#include "engine/anim/Register.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/Register.h"
#include "framework/ui/UIScreen.h"
#include "game/data/CFUIFormInfo.h"
#include "game/forms/MsgForm.h"
#include "game/forms/Register.h"
#include "game/forms/UIExtension.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "support/Driver.h"

namespace sol::game::test {
namespace {

// kPanel is painted by the fixture on its own screen below the dialogs, and kAmber is what the
// face of the OK button is compared with.
const Color kPanel = Color::Hex(0x173842);
const Color kAmber = Color::Hex(0xffb43a);

// The test parameter is the window size in pixels. It goes to the driver, the scaler and UIScreen
// alike, so that positions computed from the layout match the drawn frame.
class DialogLooks : public ::testing::TestWithParam<PixelSize> {
protected:
    DialogLooks()
        : driver(sol::test::DriverOptions{.content = SOLITAIRE_BUILT_CONTENT, .size = GetParam()}),
          scene(driver.GetScene()),
          canvas(scene.Create("Canvas")),
          ui(canvas, layouts, events) {
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterAnimComponents();
        RegisterFrameworkUiComponents();
        RegisterFormComponents();
        auto& scaler = canvas.Add<CanvasScaler>();
        canvas.Add<Canvas>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatch(1);
        Vec2 size{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        scaler.SetScreenSize(size);
        UIScreen::SetSize(size);
        // Sprites are looked up in the atlases of the driver's app, so this has to be loaded
        // before a dialog is drawn.
        for (const char* atlas : {"Common/Atlas/Common_Common.spriteatlas"}) {
            driver.GetApp().Atlases().Add(SpriteAtlas::Load(std::filesystem::path(SOLITAIRE_BUILT_CONTENT) /
                                                            "Assets/GameMain/QXResources/Modules" / atlas));
        }
        // These are globals that point into this fixture. The destructor calls the Init functions
        // in its body, while the members they refer to still exist.
        GameEntryBase::Event = &events;
        GameEntryBase::UI = &ui;
        GameEntryBase::DataTable = &tables;
        GameEntryBase::Localization = &localization;
        tables.CreateDataTable<CFUIFormInfo>().ParseText(File::Read(std::string(SOLITAIRE_TABLES) + "/UIFormInfo.txt"),
                                                         nullptr);
        // The texts must be in place before a dialog opens, since the dialogs fetch them by key.
        Say("English", Language::English);
        // A screen below the dialogs: the ink backdrop with a panel, to see the dimming.
        Object& screen = canvas.CreateChild("Screen");
        screen.Add<LayoutRect>().Stretch();
        screen.Add<Image>().SetColor(kPanel);
        ui.AddUIGroup("First", 1);
        ui.AddUIGroup("Second", 2);
        // Bare groups, as the UI component makes them: the forms give them what they need.
        ui.AddUIGroup("Third", 3);
    }
    ~DialogLooks() override {
        UIExtension::Init();
        GameEntryBase::Init();
    }
    /// The texts as that language's dictionary has them.
    void Say(const std::string& language, Language as) {
        localization.SetLanguage(as);
        // Clears the previous language first, so a key absent from the new file shows up as
        // missing instead of keeping its old text. Forms that are open are not told, which is why
        // the test below closes the dialog before it switches language.
        localization.RemoveAllRawStrings();
        Value texts = Value::Parse(File::Read(std::string(SOLITAIRE_TEXTS) + "/" + language + ".json"));
        for (const auto& [key, text] : texts.AsMap())
            localization.AddRawString(key, text.AsText());
    }
    void Frames(int count) {
        // The driver steps last, so that its frame includes what the UI and the events changed in
        // this round.
        for (int i = 0; i < count; ++i) {
            ui.Update(1.0f / 60, 1.0f / 60);
            events.Update();
            driver.Step();
        }
    }
    /// The pixel at a share of the object's rectangle, from its bottom-left corner.
    Color PixelAt(const char* path, Vec2 share = {0.5f, 0.5f}) {
        // Corner 0 is the bottom left and corner 2 the top right, and share runs between them. For
        // a rectangle from x = 100 to x = 300, a share of 0.12 gives 100 + 200 * 0.12 = 124.
        const auto corners = scene.Root().At(path).Rect()->WorldCorners();
        Vec2 world;
        world.x = corners[0].x + (corners[2].x - corners[0].x) * share.x;
        world.y = corners[0].y + (corners[2].y - corners[0].y) * share.y;
        Vec2 at = canvas.Need<CanvasScaler>().CanvasToScreen(world);
        return driver.Frame().At(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    /// Whether some pixel of the object's rectangle is as light as cream text.
    bool HasLightText(const char* path) {
        // Scans a grid that leaves out the rim of the rectangle. The fine step in x is there to
        // hit thin letter strokes.
        for (float y = 0.2f; y < 0.8f; y += 0.05f) {
            for (float x = 0.05f; x < 0.95f; x += 0.01f) {
                Color c = PixelAt(path, {x, y});
                // The three channels add up to 3 for white. kAmber gives about 1.93 and kPanel
                // about 0.57, so neither passes for text, but a light picture inside the rectangle
                // would.
                if (c.r + c.g + c.b > 2.4f) return true;
            }
        }
        return false;
    }
    void Save(const std::string& name) {
        // Does nothing unless the variable is set. The size becomes part of the name, as in
        // "msgform-quit-540x960.png", so the two runs do not overwrite each other.
        if (const char* dir = std::getenv("FORMS_PNG_DIR")) {
            driver.SavePng(std::filesystem::path(dir) / (name + "-" + std::to_string(GetParam().width) + "x" +
                                                         std::to_string(GetParam().height) + ".png"));
        }
    }
    // Allows a difference of 0.12, as drawn pixels need not match the plain colour exactly.
    static bool Near(Color a, Color b) { return !sol::test::Differs(a, b, 0.12f); }

    // Members are built in this order: the scene comes from the driver, the canvas from the scene,
    // and ui takes the canvas, layouts and events. Moving ui up would hand it objects that are not
    // built yet.
    sol::test::Driver driver;
    Scene& scene;
    Object& canvas;
    LayoutLibrary layouts{SOLITAIRE_LAYOUTS};
    EventComponent events;
    ResourceComponent resources{events};
    LocalizationComponent localization{events, resources};
    DataTableComponent tables{events, resources};
    UIComponent ui;
};

TEST_P(DialogLooks, TheConfirmDialogDimsTheScreenAndShowsAnAmberOk) {
    ASSERT_TRUE(MsgForm::Open(
        ui, "Exit.Desc", [](bool) {}, "Exit.Submit", "Game.QuitTitle"));
    // Half a second, enough for the form to load and finish its opening.
    Frames(30);
    Save("msgform-quit");
    // Beside the label, where only the button's face shows.
    EXPECT_TRUE(Near(PixelAt("Canvas/UI Group - Second/MsgForm/Center/Content/BtnOk/Image", {0.12f, 0.6f}), kAmber));
    EXPECT_TRUE(HasLightText("Canvas/UI Group - Second/MsgForm/Center/Image/TxtTitle"));
    // A pixel near the window's corner lies outside the dialog panel, so it shows the screen
    // through the dimming. The channels of kPanel add up to about 0.57, so the sum must fall below
    // about 0.52.
    Color corner = driver.Frame().At(4, 4);
    EXPECT_LT(corner.r + corner.g + corner.b, kPanel.r + kPanel.g + kPanel.b - 0.05f) << "the screen below is dimmed";
    for (const char* text : {"Center/Image/TxtTitle", "Center/Content/TxtMsg", "Center/Content/BtnOk/Text",
                             "Center/Content/BtnCancel/Text"}) {
        auto* form = UIExtension::GetUIForm(ui, UIFormId::MsgForm);
        auto& shown = form->Owner().At(text).Need<Text>();
        EXPECT_FALSE(shown.Value().empty()) << text;
        // A failed lookup leaves a "<NoKey>" mark in the text, so this catches a key that the
        // shipped dictionary lacks.
        EXPECT_EQ(shown.Value().find("<NoKey>"), std::string::npos) << text;
    }

    // The open dialog has to be closed first, as MsgForm::Open refuses a second one. The last
    // argument of the next call exchanges the pictures of the two buttons.
    UIExtension::CloseUIForm(ui, UIFormId::MsgForm);
    ASSERT_TRUE(MsgForm::Open(
        ui, "Statistics.ResetConfirm", [](bool) {}, "Statistics.ResetReset", "GameFail.TipTitle", true));
    Frames(30);
    Save("msgform-exchanged");

    // A longer German message beside the fail picture.
    UIExtension::CloseUIForm(ui, UIFormId::MsgForm);
    Say("German", Language::German);
    ASSERT_TRUE(MsgForm::Open(
        ui, "Game.GiveUpGame", [](bool) {}, "Reward.Ok", "Game.GiveUpGameTitle"));
    Frames(30);
    Save("msgform-giveup-de");
    EXPECT_TRUE(HasLightText("Canvas/UI Group - Second/MsgForm/Center/Content/TxtMsg"));
}

TEST_P(DialogLooks, TheNoticeShowsItsLineOverTheScreen) {
    // The text is looked up here because the notice shows its string as given.
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::MsgDialog, Value(localization.GetString("Ad.NoAds"))));
    Frames(40);
    Save("msgdialog");
    EXPECT_TRUE(HasLightText("Canvas/UI Group - Second/MsgDialog/Image/MessageTxt"));
    // 40 + 120 = 160 frames are about 2.7 s, longer than the notice stays.
    Frames(120);
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::MsgDialog)) << "it went by itself";
    EXPECT_TRUE(Near(driver.Frame().At(GetParam().width / 2, GetParam().height / 2), kPanel)) << "and left no trace";
}

// One upright and one wide window. The names take the form "540x960" because GoogleTest accepts
// only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogLooks, ::testing::Values(PixelSize{540, 960}, PixelSize{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sol::game::test
