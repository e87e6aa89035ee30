// What a new player meets in the first hour, through the window's events and the real hit test:
// every page of the how-to, a tip that leaves the taps under it alone, the give-up question's
// wording and look, and Escape as the phone's back key.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "RunningForms.h"
#include "StartFixture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardTable.h"
#include "game/dialogs/DialogServices.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/forms/UIFormId.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game::test {
namespace {

constexpr const char* kPager = "Center/Content-scroll/PageView";
constexpr const char* kNext = "Center/Content-scroll/BtnSkip";
constexpr const char* kNextLabel = "Center/Content-scroll/BtnSkip/Text";
constexpr int kGuidePages = 5;
/// Canvas units a page's middle may lie off the pager's middle and still count as shown.
constexpr float kCentred = 4;

std::string Said(std::string_view key) { return GameEntryBase::Localization->GetString(key); }

std::string TextOf(int formId, const std::string& path) {
    return FormOf(formId)->Owner().At(path).Need<Text>().Value();
}

/// The guide's page whose middle lies at the middle of its pager, or -1 while none does.
int PageShown() {
    UGuiForm* guide = FormOf(FormId::GuiderForm);
    if (!guide) return -1;
    Object& pager = guide->Owner().At(kPager);
    const float middle = CentreOf(pager).x;
    Object& content = pager.At("Content");
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        if (std::abs(CentreOf(content.Child(i)).x - middle) < kCentred) return static_cast<int>(i);
    return -1;
}

/// The buttons of a form that answer taps but are drawn in their held tint.
std::string GreyedButtons(int formId) {
    std::string greyed;
    for (Button* button : FormOf(formId)->Owner().FindAllInChildren<Button>()) {
        const Graphic* face = button->TargetGraphic();
        if (button->Owner().ActiveInHierarchy() && button->IsInteractable() && face &&
            face->Tint() != button->NormalColor())
            greyed += button->Owner().Name() + " ";
    }
    return greyed;
}

TEST(FirstHour, TheHowToTurnsEveryPageWithNextAndBySwipingAndOpensAgainAtItsStart) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFromHome(start);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GuiderForm); }, 2)) << "the first deal's how-to";
    start.Run(0.6f);
    for (int page = 0; page < kGuidePages; ++page) {
        ASSERT_TRUE(start.Until([&] { return PageShown() == page; }, 3))
            << "page " << page + 1 << " shows; the pager stands at " << PageShown();
        start.Run(0.2f);
        EXPECT_EQ(TextOf(FormId::GuiderForm, kNextLabel), Said(page + 1 < kGuidePages ? "Guide.Next" : "Guide.Done"))
            << "on page " << page + 1;
        TapOn(start, FormId::GuiderForm, kNext);
    }
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::GuiderForm); }, 3)) << "the last page's button closes";

    // The settings' help entry opens it in its other mode.
    Dialogs::Open(FormId::GuiderForm, Value(0));
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GuiderForm); }, 2));
    start.Run(0.6f);
    EXPECT_EQ(PageShown(), 0) << "read through once, it starts again at its first page";
    EXPECT_EQ(TextOf(FormId::GuiderForm, kNextLabel), Said("Guide.Next"));

    // A finger swipes from page to page: to the last one, where the button says it is done.
    const std::string pager = FormOf(FormId::GuiderForm)->Owner().At(kPager).Path();
    for (int page = 1; page < kGuidePages; ++page) {
        start.Drive().Drag(pager, {-420, 0});
        ASSERT_TRUE(start.Until([&] { return PageShown() == page; }, 3))
            << "swiped to page " << page + 1 << "; the pager stands at " << PageShown();
    }
    start.Run(0.2f);
    EXPECT_EQ(TextOf(FormId::GuiderForm, kNextLabel), Said("Guide.Done"));
}

TEST(FirstHour, ATipLeavesTheTapsUnderItToWhatTheyTouch) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    start.Run(1);
    TapOn(start, FormId::HomeForm, "Top/BtnSeting");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameSettingForm); }, 3));
    start.Run(0.6f);
    UIExtension::OpenUIForm(*GameEntryBase::UI, FormId::MsgDialog, Value("The buttons now sit for the left hand."));
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::MsgDialog); }, 1));
    start.Run(0.3f);
    TapOn(start, FormId::GameSettingForm, "Center/Top/BtnClose");
    EXPECT_TRUE(start.Until([] { return !IsOpen(FormId::GameSettingForm); }, 1))
        << "the settings' close button answers while the tip shows";
    EXPECT_TRUE(IsOpen(FormId::MsgDialog)) << "the tip is still up";
}

// Every language agrees to giving up with the confirm dialog's own word, which also suits
// taking a reward, the other use of that key.
TEST(FirstHour, TheGiveUpQuestionIsAgreedToWithTheConfirmsOwnWordInEveryLanguage) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(BuiltContent()) / "Assets/GameMain/QXResources/Localization";
    int languages = 0;
    for (const auto& folder : fs::directory_iterator(root)) {
        std::ifstream file(folder.path() / "Dictionaries/Default.json");
        const auto texts = nlohmann::json::parse(file).at(0);
        EXPECT_EQ(texts.at("Reward.Ok"), texts.at("MsgForm.Ok")) << folder.path().filename();
        ++languages;
    }
    EXPECT_GT(languages, 1);

    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    CardTable& table = *Board().Table();
    TapObject(start, table.StockHitArea());
    ASSERT_TRUE(start.Until([&] { return !table.IsBusy(); }, 3)) << "a move is made";
    start.Run(0.3f);
    TapOn(start, FormId::GameSolitaireForm, "Bottom/Buttons/BtnNew");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameMenuForm); }, 3));
    start.Run(1);
    TapOn(start, FormId::GameMenuForm, "Center/BtnBackHome");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::MsgForm); }, 3)) << "giving up is asked";
    start.Run(1);
    EXPECT_EQ(TextOf(FormId::MsgForm, "Center/Content/BtnOk/Text"), Said("MsgForm.Ok"));
    EXPECT_EQ(GreyedButtons(FormId::MsgForm), "");
}

// Escape is the back key: over home it asks whether to leave, and with a dialog up it closes
// the topmost one as that dialog's own way out does. A question asked again looks as
// answerable as the first time.
TEST(FirstHour, EscapeAsksToLeaveAndThenClosesTheTopmostDialog) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    start.Run(1);
    for (int time = 0; time < 2; ++time) {
        start.Drive().Press(Key::Escape);
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::MsgForm); }, 3)) << "Leave the table?";
        start.Run(1);
        EXPECT_EQ(TextOf(FormId::MsgForm, "Center/Image/TxtTitle"), Said("Game.QuitTitle"));
        EXPECT_EQ(GreyedButtons(FormId::MsgForm), "") << "asked " << time + 1 << " times";
        start.Drive().Press(Key::Escape);
        ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::MsgForm); }, 3)) << "a second Escape closes it";
        start.Run(0.5f);
        EXPECT_TRUE(IsOpen(FormId::HomeForm)) << "and the game goes on";
    }

    TapOn(start, FormId::HomeForm, "Top/BtnSeting");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameSettingForm); }, 3));
    start.Run(1);
    start.Drive().Press(Key::Escape);
    EXPECT_TRUE(start.Until([] { return !IsOpen(FormId::GameSettingForm); }, 3)) << "Escape closes the settings";
    start.Run(0.5f);
    EXPECT_FALSE(IsOpen(FormId::MsgForm)) << "and asks nothing while it closes a dialog";
}

}  // namespace
}  // namespace sol::game::test
