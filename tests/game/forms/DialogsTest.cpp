/*
 * Opens the shipped confirm dialog and notice through the real form table and checks their texts,
 * pictures, answers and sorting. The fixture puts a full-size home button under them, so a tap
 * that a dialog lets through shows up in homeTaps. Tests open a form, step frames until it has
 * loaded and its clip has played, tap by object path or by position, then step again to let it
 * close. Closed forms are opened again within a test, and references taken from the first opening
 * stay in use.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "base/File.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/QXNotification.h"
#include "game/forms/MsgDialog.h"
#include "game/forms/MsgForm.h"
#include "game/forms/UIExtension.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

// The start-up loading layer draws at this order; dialogs shown during start-up must be above.
constexpr int kLoadingLayerOrder = 31000;

/// The shipped dialog layouts over a screen whose full-size button counts the taps that get
/// through to it.
class Dialogs : public FormsFixture {
protected:
    Dialogs() {
        // The shipped XML is registered under the name that the form table yields for the id, so
        // opening by id finds it.
        for (UIFormId id : {UIFormId::MsgForm, UIFormId::MsgDialog}) {
            AddLayout(id, File::Read(std::string(SOLITAIRE_LAYOUTS) + "/" + LayoutName(id) + ".xml"));
        }
        AddProbeLayout(UIFormId::HomeForm, R"(<LayoutRect/><Image/><Button/>)");
        // Only the keys these tests use. The texts differ from their keys, so a check can tell a
        // looked-up text from a raw one.
        for (auto [key, text] : {std::pair{"Exit.Desc", "Leave the game?"},
                                 {"Exit.Submit", "Quit"},
                                 {"Game.QuitTitle", "Quit"},
                                 {"Game.GiveUpGame", "Give up this deal?"},
                                 {"MsgForm.Ok", "OK"},
                                 {"MsgForm.Cancel", "Cancel"},
                                 {"MsgForm.Title", "Notice"},
                                 {"Statistics.ResetConfirm", "Reset every statistic?"}})
            localization.AddRawString(key, text);
        UIExtension::OpenUIForm(ui, UIFormId::HomeForm);
        // The home form must have been loaded before its button can be reached through Probe.
        Frames(1);
        Probe(UIFormId::HomeForm)->Owner().Need<Button>().OnClick().Add([this] { ++homeTaps; });
    }
    // The list holds, in order: message, callback or null, OK label, title, whether to exchange
    // the button pictures, and whether to look the texts up as keys. Trailing entries may be left
    // out.
    MsgForm& OpenMsg(Value::List data) {
        EXPECT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::MsgForm, Value(std::move(data))).has_value());
        Frames(20);  // loaded and its opening clip played
        auto* form = dynamic_cast<MsgForm*>(UIExtension::GetUIForm(ui, UIFormId::MsgForm));
        EXPECT_NE(form, nullptr);
        return *form;
    }
    static std::string TextAt(UGuiForm& form, const char* path) { return form.Owner().At(path).Need<Text>().Value(); }
    void TapAt(UGuiForm& form, const char* path) { Tap(form.Owner().At(path).WorldPosition().XY()); }
    int homeTaps = 0;
};

TEST_F(Dialogs, TheQuitQuestionShowsItsPictureAndAnswersOnceOnOk) {
    std::vector<bool> answers;
    MsgForm& form = OpenMsg(
        {"Exit.Desc", MsgForm::Callback([&](bool ok) { answers.push_back(ok); }), "Exit.Submit", "Game.QuitTitle"});
    // The message key decides the picture: this test and the next pass the same title, yet
    // "Exit.Desc" shows Image_quit and "Game.GiveUpGame" shows Image_Fail. With a picture the
    // message moves to PictureMessageY.
    EXPECT_TRUE(form.Owner().At("Center/Content/Image_quit").ActiveSelf());
    EXPECT_FALSE(form.Owner().At("Center/Content/Image_Fail").ActiveSelf());
    EXPECT_EQ(form.Owner().At("Center/Content/TxtMsg").Rect()->AnchoredPosition().y, MsgForm::PictureMessageY);
    EXPECT_EQ(TextAt(form, "Center/Content/TxtMsg"), "Leave the game?");
    EXPECT_EQ(TextAt(form, "Center/Content/BtnOk/Text"), "Quit");
    EXPECT_EQ(TextAt(form, "Center/Image/TxtTitle"), "Quit");
    // No label for this button was passed, so it comes from the key "MsgForm.Cancel".
    EXPECT_EQ(TextAt(form, "Center/Content/BtnCancel/Text"), "Cancel");

    TapAt(form, "Center/Content/BtnOk");
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the answer comes at the tap";
    EXPECT_TRUE(form.IsOpen()) << "while the close clip plays";
    // The first tap has settled the answer. Taps during the close clip must neither add a second
    // one nor fall through to the home button.
    TapAt(form, "Center/Content/BtnOk");
    TapAt(form, "Center/Content/BtnCancel");
    Tap({-400, 700});  // outside the panel
    EXPECT_EQ(homeTaps, 0) << "the closing dialog still takes every tap";
    Frames(20);
    EXPECT_FALSE(form.IsOpen());
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The same point as before, now with the dialog gone: the home button gets the tap, which
    // shows that the earlier zero was the dialog's doing.
    Tap({-400, 700});
    EXPECT_EQ(homeTaps, 1);
}

TEST_F(Dialogs, ExchangedPicturesLastOneOpeningAndCancelAnswersFalse) {
    std::vector<bool> answers;
    MsgForm& form = OpenMsg({"Game.GiveUpGame", MsgForm::Callback([&](bool ok) { answers.push_back(ok); }),
                             "Exit.Submit", "Game.QuitTitle", true});
    Image& ok = form.Owner().At("Center/Content/BtnOk/Image").Need<Image>();
    Image& cancel = form.Owner().At("Center/Content/BtnCancel/Image").Need<Image>();
    EXPECT_EQ(ok.SpriteName(), "Common_Common/Btn-Cream");
    EXPECT_EQ(cancel.SpriteName(), "Common_Common/Btn-Amber");
    EXPECT_TRUE(form.Owner().At("Center/Content/Image_Fail").ActiveSelf());
    TapAt(form, "Center/Content/BtnCancel");
    Frames(20);
    EXPECT_EQ(answers, std::vector<bool>{false});

    // Only a message: the labels stay as the last opening left them, the pictures come back,
    // the message returns to its own place, and neither button calls anyone.
    OpenMsg({"Statistics.ResetConfirm", Value()});
    // ok and cancel were taken at the first opening. Reading them here relies on the closed form
    // being kept and reused, which is also why exchanged pictures have to be put back.
    EXPECT_EQ(ok.SpriteName(), "Common_Common/Btn-Amber");
    EXPECT_EQ(cancel.SpriteName(), "Common_Common/Btn-Cream");
    EXPECT_EQ(TextAt(form, "Center/Content/TxtMsg"), "Reset every statistic?");
    EXPECT_EQ(TextAt(form, "Center/Content/BtnOk/Text"), "Quit");
    EXPECT_FALSE(form.Owner().At("Center/Content/Image_Fail").ActiveSelf());
    // A larger y is higher up: without a picture the message need not make room.
    EXPECT_GT(form.Owner().At("Center/Content/TxtMsg").Rect()->AnchoredPosition().y, MsgForm::PictureMessageY);
    TapAt(form, "Center/Content/BtnOk");
    Frames(20);
    EXPECT_FALSE(form.IsOpen());
    // Still the one answer from before, so a null callback also replaces the callback of the last
    // opening.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Dialogs, GivenTextsFollowTheLanguageAndACloseControlAnswersNothing) {
    int answers = 0;
    MsgForm& form =
        OpenMsg({"Exit.Desc", MsgForm::Callback([&](bool) { ++answers; }), "Exit.Submit", "Game.QuitTitle"});
    // The French texts are put in place before the notification goes out, so that a form which
    // reads its keys again finds them.
    localization.RemoveAllRawStrings();
    for (auto [key, text] : {std::pair{"Exit.Desc", "Quitter le jeu ?"},
                             {"Exit.Submit", "Quitter"},
                             {"Game.QuitTitle", "Quitter"},
                             {"MsgForm.Cancel", "Annuler"},
                             {"MsgForm.Ok", "OK"},
                             {"MsgForm.Title", "Information"}})
        localization.AddRawString(key, text);
    localization.SetLanguage(Language::French);
    QXNotification::Push(nullptr, 90000, "Language");
    Frames(1);
    EXPECT_EQ(TextAt(form, "Center/Content/TxtMsg"), "Quitter le jeu ?");
    EXPECT_EQ(TextAt(form, "Center/Content/BtnOk/Text"), "Quitter") << "the given key, not the template's";
    EXPECT_EQ(TextAt(form, "Center/Content/BtnCancel/Text"), "Annuler");

    // Closes through the same clip as the buttons but gives no answer, while the cancel button
    // answers false.
    form.OnBtnClose();
    Frames(20);
    EXPECT_FALSE(form.IsOpen());
    EXPECT_EQ(answers, 0);
}

TEST_F(Dialogs, AQuestionWithoutAMessageOrWithAStrayCallbackIsTheCallersFault) {
    // The expectation is set before the call that logs. The 3 stands where a callback or null
    // belongs.
    sol::test::ExpectErrorLog("callback or null");
    UIExtension::OpenUIForm(ui, UIFormId::MsgForm, Value(Value::List{Value("Exit.Desc"), Value(3)}));
    Frames(2);
    UIExtension::CloseUIForm(ui, UIFormId::MsgForm);
    sol::test::ExpectErrorLog("form open");
    // An empty list has no message at all. The first dialog was closed above, so this is a new
    // opening and not a refused second one.
    UIExtension::OpenUIForm(ui, UIFormId::MsgForm, Value::MakeList());
    Frames(2);
}

TEST_F(Dialogs, TextsCanBeShownAsTheyStand) {
    // The last false turns the lookup off, so the strings appear as passed and not as keys.
    MsgForm& form = OpenMsg({"Pay Success", Value(), "Fine", "Shop", false, false});
    EXPECT_EQ(TextAt(form, "Center/Content/TxtMsg"), "Pay Success");
    EXPECT_EQ(TextAt(form, "Center/Content/BtnOk/Text"), "Fine");
    EXPECT_EQ(TextAt(form, "Center/Image/TxtTitle"), "Shop");
}

TEST_F(Dialogs, ATypedOpenCarriesItsCallbackAndARefusedOneDropsIt) {
    bool answer = false;
    ASSERT_TRUE(MsgForm::Open(
        ui, "Exit.Desc", [&](bool ok) { answer = ok; }, "Exit.Submit", "Game.QuitTitle"));
    // The refused call must leave nothing behind: the count stays at 1 and not 2, and its callback
    // would fail the test if it ever ran.
    EXPECT_FALSE(MsgForm::Open(ui, "Exit.Desc", [&](bool) { FAIL(); })) << "one confirm dialog at a time";
    EXPECT_EQ(MsgForm::PendingCallbacks(), 1u);
    Frames(20);
    // The callback waits in a shared store until the form has loaded and collects it, which
    // empties the store.
    EXPECT_EQ(MsgForm::PendingCallbacks(), 0u) << "the dialog took its callback";
    auto& form = *dynamic_cast<MsgForm*>(UIExtension::GetUIForm(ui, UIFormId::MsgForm));
    TapAt(form, "Center/Content/BtnOk");
    EXPECT_TRUE(answer);
}

TEST_F(Dialogs, BothDialogsSortAboveTheLoadingLayer) {
    OpenMsg({"Exit.Desc", Value()});
    UIExtension::OpenUIForm(ui, UIFormId::MsgDialog, Value("Saved"));
    Frames(1);
    for (UIFormId id : {UIFormId::MsgForm, UIFormId::MsgDialog}) {
        // Both forms are looked up in the group "Second", whose depth has to lift them over the
        // loading layer.
        UGuiForm* form = UIExtension::GetUIForm(ui, id, "Second");
        ASSERT_NE(form, nullptr);
        EXPECT_GT(form->Depth(), kLoadingLayerOrder) << static_cast<int>(id);
    }
}

TEST_F(Dialogs, TheNoticeShowsItsTextAsGivenAndClosesByItsClip) {
    // "Exit.Desc" is a key in the dictionary, so seeing it unchanged proves that the notice does
    // no lookup.
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::MsgDialog, Value("Exit.Desc")));
    Frames(2);
    auto* dialog = dynamic_cast<MsgDialog*>(UIExtension::GetUIForm(ui, UIFormId::MsgDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->MessageText()->Value(), "Exit.Desc") << "no lookup in the dialog";
    Tap({-400, 700});
    EXPECT_EQ(homeTaps, 1) << "the notice leaves the tap to what lies under it";
    // 2 + 60 = 62 frames are about 1 s, and the notice is still up. After 90 more, at about 2.5 s,
    // its clip has closed it.
    Frames(60);
    EXPECT_TRUE(dialog->IsOpen());
    Frames(90);
    EXPECT_FALSE(dialog->IsOpen()) << "its clip closed it";

    UIExtension::OpenUIForm(ui, UIFormId::MsgDialog);
    // Read without stepping a frame: the form is kept after closing, so it opens again at once and
    // dialog stays valid.
    EXPECT_EQ(dialog->MessageText()->Value(), "Exit.Desc") << "null keeps the last text";
    EXPECT_TRUE(dialog->IsOpen());
    Frames(160);
    // A value that is not a string is shown as text, here "42".
    UIExtension::OpenUIForm(ui, UIFormId::MsgDialog, Value(42));
    EXPECT_EQ(dialog->MessageText()->Value(), "42");
    Frames(160);
    EXPECT_FALSE(dialog->IsOpen()) << "a reopened notice closes again";
}

}  // namespace
}  // namespace sol::game::test
