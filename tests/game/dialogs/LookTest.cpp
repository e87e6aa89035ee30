// Every dialog drawn over the board in a phone window and in a wide one: each opens from its
// layout, shows no raw dictionary key, and keeps its panel on the screen. With DIALOG_PNG_DIR
// set, the frames are saved there for a look.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/board/Register.h"
#include "game/forms/UIExtension.h"
#include "game/profile/PlayerManager.h"

namespace sol::game::test {
namespace {

// Runs one parameterised test once for each window size, and each run builds a single fixture that
// the dialogs share in turn. The setup first puts gold, a current gift, a product list and a live
// board in place, because the dialogs open over that state. The loop then opens a dialog, lets it
// settle, checks its texts and panel, saves a picture and closes it before the next one comes up.
constexpr int kGift = 600001;

// The name serves both the failure trace and the picture's file name, so it has to stay unique in
// the table.
struct Shown {
    int formId;
    const char* name;
    Value data;
};

class Look : public testing::TestWithParam<PixelSize> {};

TEST_P(Look, EveryDialogOpensWholeWithItsTextsOverTheBoard) {
    DialogFixture f(DialogOptions::Window(GetParam()));
    f.m.NewGame();
    PlayerManager::Instance().AddGold(130);
    PlayerManager::Instance().CurPassGameId(kGift);
    f.Products({1, 1001, 1002, 1003, 1004});
    // The board under the dialogs, as the game screen lays it out.
    RegisterBoardComponents();
    Object& board = f.layouts.Instantiate("Modules/Game/Templates/GameSolitaireForm", f.canvas);
    // First among the canvas children, so that the dialogs are drawn over the board and not under
    // it.
    board.SetSiblingIndex(0);
    Value daily = Value::MakeList();
    daily.Push(0);
    daily.Push(0);
    Value awards = Value::MakeList();
    awards.Push("1:600");
    const std::vector<Shown> dialogs = {
        {FormId::GameWinForm, "win", {}},
        {FormId::GameCanNotPlayedForm, "wand", Value(0)},
        {FormId::GameFailForm, "fail", {}},
        {FormId::GameMenuForm, "menu", {}},
        {FormId::CongratulationsForm, "role", Value(1)},
        {FormId::GameActivityWinForm, "theme", {}},
        {FormId::DailyRewardForm, "daily", daily},
        {FormId::RewardForm, "reward", awards},
        {FormId::AdLoadingForm, "wait", {}},
        {FormId::GameSettingForm, "settings", {}},
        {FormId::LanguageForm, "language", {}},
        {FormId::StaticForm, "statistics", {}},
        {FormId::GuiderForm, "guide", Value(1)},
        {FormId::RatingForm, "rating", {}},
        {FormId::QuestionForm, "mail", {}},
        {FormId::FreeBackForm, "reasons", {}},
        {FormId::DevForm, "developer", {}},
        {FormId::ShopingForm, "shop", {}},
        {FormId::SubForm, "noads", {}},
    };
    const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    for (const auto& shown : dialogs) {
        SCOPED_TRACE(shown.name);
        UGuiForm* form = f.Open(shown.formId, shown.data);
        // The only check in the loop that ends the whole run, because the lines below use the
        // form; the others record a failure and go on to the next dialog.
        ASSERT_NE(form, nullptr);
        // A form can still be growing just after it opens, so it is measured and drawn once it has
        // settled.
        f.Wait(0.6f);
        for (auto* text : form->Owner().FindAllInChildren<Text>())
            EXPECT_EQ(text->Value().find("<NoKey>"), std::string::npos) << text->Owner().Path();
        // A form with no "Center" object, or one without a layout rectangle, skips the bounds
        // check.
        if (Object* panel = form->Owner().Find("Center"); panel && panel->Rect()) {
            const auto screen = f.canvas.Rect()->WorldCorners();
            const auto corners = panel->Rect()->WorldCorners();
            // Corner 0 is taken as the lower bound and corner 2 as the upper one, with one unit of
            // slack: against a screen edge at 540 a panel may reach 541.
            EXPECT_GE(corners[0].x, screen[0].x - 1);
            EXPECT_GE(corners[0].y, screen[0].y - 1);
            EXPECT_LE(corners[2].x, screen[2].x + 1);
            EXPECT_LE(corners[2].y, screen[2].y + 1);
        }
        f.SavePng(std::string("dialog-") + shown.name + "-" + size);
        // Closed and given two frames, so that the next dialog is not opened and drawn on top of
        // this one.
        UIExtension::CloseUIForm(*f.ui, static_cast<UIFormId>(shown.formId));
        f.Frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Look, testing::Values(PixelSize{540, 960}, PixelSize{1280, 720}));

}  // namespace
}  // namespace sol::game::test
