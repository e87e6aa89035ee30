// The dialogs in the started game: what they reach of the game screen, the card table, the
// gallery and the window goes through the entry's wiring to the real objects.
#include <gtest/gtest.h>

#include <cmath>

#include "RunningForms.h"
#include "StartFixture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Toggle.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardTable.h"
#include "game/collection/DownloadManager.h"
#include "game/dialogs/DialogServices.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/options/GuideForm.h"
#include "game/profile/PlayerManager.h"
#include "game/shop/ShopPayManager.h"
#include "rules/Ids.h"
#include "services/ui/UIComponent.h"

namespace sol::game::test {
namespace {

// Compares x and y only, each within half a unit, and leaves z unchecked, so two objects at
// different depths still count as being in the same place.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
}

TEST(RunningDialogs, AFreshPlayersFirstDealOpensTheGuideAndPlayingAgainBringsTheSameDealAndTheDailyWand) {
    // Everything up to the second deal runs in this one start, because the deck, the wand count
    // and the guide's once-only flag are compared across a trip home and back.
    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFromHome(start);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GuiderForm); }, 2)) << "the how-to guide opens after the deal";
    // The cast gives null if another form class is registered under this id, so the assert has to
    // come before Mode() is called.
    auto* guide = dynamic_cast<GuideForm*>(FormOf(FormId::GuiderForm));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->Mode(), 1) << "in its first-deal mode";
    // The fallback passed here is true, so false can only come from a value that was really
    // stored. A missing key would fail the check.
    EXPECT_FALSE(MatchSettings().GetBool("NewUserGuid", true));
    EXPECT_TRUE(AnalysisEventManager::Instance().IsNewUser);
    EXPECT_FALSE(IsOpen(FormId::DailyRewardForm)) << "the first opening of the day only notes yesterday";

    TapOn(start, FormId::GuiderForm, "Center/BtnClose");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::GuiderForm); }, 3));
    auto& controller = GameSolitaireService::Instance();
    // Both are held as copies, an int and a string, so the second deal cannot change what it is
    // compared with.
    const int deck = controller.GetDeckId();
    const std::string deal = controller.GetDeckValue();

    // No move made: the menu's way home asks nothing.
    TapOn(start, FormId::GameSolitaireForm, "Bottom/Buttons/BtnNew");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameMenuForm); }, 3));
    start.Run(1);
    TapOn(start, FormId::GameMenuForm, "Center/BtnBackHome");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::GameSolitaireForm); }, 3)) << "the board closes";

    // Counted before the second deal because the wand is credited by the time the reward dialog is
    // open. The +1 is checked before BtnUse is tapped, so the tap is not what pays.
    const int wands = PlayerManager::Instance().MagicWandCount();
    PlayFromHome(start);
    EXPECT_EQ(controller.GetDeckId(), deck);
    EXPECT_EQ(controller.GetDeckValue(), deal) << "the deal not won comes again";
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::DailyRewardForm); }, 2)) << "the day's wand";
    EXPECT_EQ(PlayerManager::Instance().MagicWandCount(), wands + 1);
    // The extra second gives a late guide time to appear, otherwise its absence would prove
    // little.
    start.Run(1);
    EXPECT_FALSE(IsOpen(FormId::GuiderForm)) << "the guide comes once";

    // The wand's picture flies onto the board's magic-wand button.
    const auto target = Dialogs::Services().SkillButton(0);
    // The result may be empty, so it is tested before being dereferenced below.
    ASSERT_TRUE(target);
    const Object& button = Board().Owner().At("Bottom/MagicWand/Btn/Image");
    ExpectNear(target->worldPosition, button.WorldPosition());
    EXPECT_FLOAT_EQ(target->width, button.Rect()->Size().x);
    // Fetched while the dialog is open and read again after it has closed. This needs a closed
    // form to keep its objects, with the picture still lying where its flight ended.
    Object& flying = FormOf(FormId::DailyRewardForm)->Owner().At("ImageFlyMagic");
    TapOn(start, FormId::DailyRewardForm, "Center/BtnUse");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::DailyRewardForm); }, 5));
    ExpectNear(flying.WorldPosition(), button.WorldPosition());
    EXPECT_FALSE(controller.IsSkillFly);
}

TEST(RunningDialogs, LeavingAStartedGameAsksFirstAndDecliningKeepsTheMenuOverTheGame) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    CardTable& table = *Board().Table();
    // The hit area's centre is in canvas coordinates while the tap takes screen coordinates, hence
    // the conversion.
    start.Drive().TapAt(start.Drive().GetApp().CanvasToScreen(CentreOf(table.StockHitArea())));
    start.Run(0.5f);
    // An assert, because with no move counted the menu goes home without asking, and the wait for
    // the question further down would fail for a misleading reason.
    ASSERT_GT(GameDataManager::Instance().Moves, 0) << "the stock tap counts a move";
    TapOn(start, FormId::GameSolitaireForm, "Bottom/Buttons/BtnNew");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameMenuForm); }, 3));
    start.Run(1);
    TapOn(start, FormId::GameMenuForm, "Center/BtnBackHome");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::MsgForm); }, 3)) << "the question comes first";
    start.Run(1);
    TapOn(start, FormId::MsgForm, "Center/Content/BtnCancel");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::MsgForm); }, 3));
    // Leaves time for a wrongly started trip home to show itself before the forms are checked as
    // still open.
    start.Run(1);
    EXPECT_TRUE(IsOpen(FormId::GameMenuForm));
    EXPECT_TRUE(IsOpen(FormId::GameSolitaireForm));
    EXPECT_EQ(GameSolitaireService::Instance().GameState, PlayState::Start);
}

TEST(RunningDialogs, RemovingTheAdsSurvivesARestart) {
    auto data = FreshFolder("noads");
    {
        Start start(Options(std::nullopt, data));
        ASSERT_TRUE(start.RunToHome());
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::HomeForm); }, kDealSeconds));
        // If the flag were already set, the wait after the tap on BtnPay would succeed at once
        // without any purchase.
        ASSERT_FALSE(ShopPayManager::Instance().IsNoAd);
        Dialogs::Open(FormId::SubForm);
        ASSERT_TRUE(start.Until([] { return IsOpen(FormId::SubForm); }, 3));
        start.Run(1);
        TapOn(start, FormId::SubForm, "Center/BtnPay");
        ASSERT_TRUE(start.Until([] { return ShopPayManager::Instance().IsNoAd; }, 5)) << "the purchase goes through";
        // The store writes itself a moment after a change.
        start.Run(5);
    }
    // The managers outlive a start in this process: what they knew is forgotten by hand, so that
    // only the stored player data can bring it back.
    ShopPayManager::Instance().IsNoAd = false;
    Start again(Options(std::nullopt, data));
    ASSERT_TRUE(again.RunToHome());
    ASSERT_TRUE(again.Until([] { return IsOpen(FormId::HomeForm); }, kDealSeconds));
    again.Run(1);
    // The fallback is 0, so a 1 has to come from the stored data.
    EXPECT_EQ(MatchSettings().GetInt("PayNoAd", 0), 1);
    EXPECT_TRUE(ShopPayManager::Instance().IsNoAd) << "the home screen reads it back";
    std::filesystem::remove_all(data);
}

TEST(RunningDialogs, TheGuideFingerPointsAtTheTablesCardsAndPilesAndAtTheBoardsButtons) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    const auto& point = Dialogs::Services().GuidePoint;
    ASSERT_TRUE(point);
    CardTable& table = *Board().Table();
    // Half the object's width in world units, added to its x. A 100 wide object at world scale 0.5
    // gives 100 * 0.5 / 2 = 25 to the right of its position.
    auto halfRight = [](const Object& o) {
        return o.WorldPosition() + Vec3{o.Rect()->Size().x * o.WorldScale().x / 2, 0, 0};
    };
    const Object& stock = *table.Holder(rules::DECK_PIVOT);
    ASSERT_TRUE(point(rules::DECK_PIVOT));
    ExpectNear(*point(rules::DECK_PIVOT), halfRight(stock));
    // Positive card ids resolve to the card object itself, while the pivot id above resolves to a
    // pile's holder.
    ASSERT_TRUE(point(7));
    ExpectNear(*point(7), halfRight(*table.CardObject(7)));
    // Negative ids stand for board buttons. Here the offset is the icon's full scaled width, not
    // half: a 60 wide icon at scale 1 is pointed at 60 to the right, where a card of that size
    // would get 30.
    for (auto [id, path] :
         {std::pair{-1, "Bottom/Buttons/BtnHint/Image"}, std::pair{-2, "Bottom/Buttons/BtnUndo/Image"}}) {
        const Object& icon = Board().Owner().At(path);
        ASSERT_TRUE(point(id)) << id;
        ExpectNear(*point(id), icon.WorldPosition() + Vec3{icon.Rect()->Size().x * icon.WorldScale().x, 0, 0});
    }
    EXPECT_FALSE(point(0)) << "no step, no place";

    // The overlay's finger goes there when the guide channel says so.
    Dialogs::Open(FormId::GameGuideForm);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameGuideForm); }, 2));
    start.Run(1);
    auto& controller = GameSolitaireService::Instance();
    // The step is written to the shared service before the push, since the notification carries no
    // card id and the overlay has to find its target there.
    controller.GuidNum = 0;
    controller.GuidCardIds[0] = rules::DECK_PIVOT;
    QXNotification::Push(nullptr, 10003, "GuideFingerShow");
    start.Run(0.2f);
    const Object& finger = FormOf(FormId::GameGuideForm)->Owner().At("Content/Bottom/EffFingerSpin");
    EXPECT_TRUE(finger.ActiveInHierarchy());
    // The same point GuidePoint gave for the stock above, so the overlay and the service must
    // agree.
    ExpectNear(finger.WorldPosition(), halfRight(stock));
}

TEST(RunningDialogs, TheSettingsTurnTheWindowAndTakeTheWandsAwayAndTheBoardFollowsAtOnce) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    EXPECT_FALSE(Dialogs::Services().IsLandscape());
    TapOn(start, FormId::GameSolitaireForm, "Bottom/Buttons/BtnSetting");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameSettingForm); }, 3));
    start.Run(1);
    const std::string pair = "Center/Content/ScrollView/Viewport/Content/Screen/Switch/";
    auto& settings = FormOf(FormId::GameSettingForm)->Owner();
    EXPECT_TRUE(settings.At(pair + "Toggle1").Get<Toggle>()->IsOn()) << "a tall window is portrait";

    // Set on the toggle itself, not through a tap, so it does not matter where the scroll view
    // stands.
    settings.At(pair + "Toggle2").Get<Toggle>()->SetIsOn(true);
    auto& controller = GameSolitaireService::Instance();
    ASSERT_TRUE(start.Until([&] { return controller.FormOrientation == Orientation::LANDSCAPE; }, 3))
        << "the board turns with the window";
    EXPECT_TRUE(Dialogs::Services().IsLandscape());

    settings.At(pair + "Toggle1").Get<Toggle>()->SetIsOn(true);
    ASSERT_TRUE(start.Until([&] { return controller.FormOrientation == Orientation::PORTRAIT; }, 3));
    EXPECT_FALSE(Dialogs::Services().IsLandscape());
    // The wand switch takes the board's wand buttons away at once, and brings them back.
    const std::string rows = "Center/Content/ScrollView/Viewport/Content/";
    const Object& wand = Board().Owner().At("Bottom/MagicWand");
    // Without this the later check for a hidden button could pass on one that was never shown.
    ASSERT_TRUE(wand.ActiveSelf());
    settings.At(rows + "Magic/Toggle").Get<Toggle>()->SetIsOn(false);
    start.Run(0.2f);
    EXPECT_FALSE(wand.ActiveSelf());
    // One switch governs both wand buttons.
    EXPECT_FALSE(Board().Owner().At("Bottom/RefreshWand").ActiveSelf());
    settings.At(rows + "Magic/Toggle").Get<Toggle>()->SetIsOn(true);
    start.Run(0.2f);
    EXPECT_TRUE(wand.ActiveSelf());
}

TEST(RunningDialogs, TheRoleDialogSavesAnUnlockedRoleAtOnceAndUnlocksAnotherAfterItsVideo) {
    Start start;
    ASSERT_TRUE(start.RunToHome());
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::HomeForm); }, kDealSeconds));
    auto& downloads = DownloadManager::Instance();
    ASSERT_TRUE(downloads.HaveWatchAd(1)) << "the first role saves freely";
    // Role 2 has to start locked, or the wait after the video would pass without the video having
    // done anything.
    ASSERT_FALSE(downloads.HaveWatchAd(2));

    // The value handed to the form is the role number, the same 2 that HaveWatchAd is asked about.
    Dialogs::Open(FormId::CongratulationsForm, Value(2));
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::CongratulationsForm); }, 3));
    start.Run(1);
    const Object& adIcon = FormOf(FormId::CongratulationsForm)->Owner().At("Center/Btn_Ani1/BtnSavePhoto/Icon/imgAd");
    EXPECT_TRUE(adIcon.ActiveInHierarchy());
    TapOn(start, FormId::CongratulationsForm, "Center/Btn_Ani1/BtnSavePhoto");
    WatchTheVideo(start);
    ASSERT_TRUE(start.Until([&] { return downloads.HaveWatchAd(2); }, 10)) << "the video unlocks the role";
    // The unlock can be recorded before the dialog redraws, so the icon gets a moment to go.
    start.Run(0.5f);
    EXPECT_FALSE(adIcon.ActiveInHierarchy()) << "and its video icon goes";
}

TEST(RunningDialogs, TheDeveloperPanelsDanceEndsInAWinWhoseClaimGoesHomeToTheRoleDialog) {
    Start start(Options(R"({"Custom":{"ShowAllLog":true}})"));
    ASSERT_TRUE(start.RunToHome());
    PlayFirstDeal(start);
    Object& complete = Board().Owner().At("Bottom/BtnAutoComplete");
    // Switched on by hand so that finding it off after the dance shows that something turned it
    // off.
    complete.SetActive(true);
    TapOn(start, FormId::GameSolitaireForm, "Top/BtnDev");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::DevForm); }, 3)) << "the button shows with full logging";
    start.Run(1);
    const std::string field = "Center/Scroll View/Viewport/Content/CtnAni/";
    // The tap comes first to give the field the focus, and the single step after typing lets the
    // text arrive before BtnOk is tapped.
    TapOn(start, FormId::DevForm, field + "InputField");
    start.Drive().Type("1");
    start.Drive().Step();
    // Read before the dance starts, since the win pays by itself: 100 gold must read 120 once the
    // win screen is open, with BtnClaim still untouched.
    const int gold = PlayerManager::Instance().Gold();
    TapOn(start, FormId::DevForm, field + "BtnOk");
    // The limit is far longer than elsewhere because the whole dance has to play out first.
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GameWinForm); }, 120)) << "the win screen follows the dance";
    EXPECT_FALSE(complete.ActiveSelf());
    EXPECT_EQ(PlayerManager::Instance().Gold(), gold + 20) << "the win pays before any tap";

    // The claim flies its coin and goes home, where the role dialog opens over the home screen.
    start.Run(1);
    TapOn(start, FormId::GameWinForm, "Center/ImgBg/Btn/Btn2/BtnClaim");
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::CongratulationsForm); }, 10));
    EXPECT_FALSE(IsOpen(FormId::GameSolitaireForm)) << "the game screen has closed";
    EXPECT_FALSE(IsOpen(FormId::GameWinForm));
    EXPECT_TRUE(IsOpen(FormId::HomeForm));
}

}  // namespace
}  // namespace sol::game::test
