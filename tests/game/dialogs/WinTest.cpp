// The win screen and what follows it: the award paid on opening, the multiplier after a
// video, the claim that flies the coins and goes home to the role dialog, the rating prompt
// on the third win, and the waiting dialog that takes every tap while it shows.
#include <gtest/gtest.h>

#include <cmath>

#include "DialogFixture.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "game/data/CFChapterRole.h"
#include "game/dialogs/CongratulationsForm.h"
#include "game/dialogs/GameWinForm.h"
#include "game/match/SettingsStore.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "game/shop/ShopPayManager.h"
#include "services/datatable/DataTableComponent.h"
#include "services/resource/ResourceComponent.h"
#include "support/FlightPath.h"

namespace sol::game::test {
namespace {

constexpr const char* kBtnAd = "Center/ImgBg/Btn/Btn1/BtnAd";
constexpr const char* kBtnClaim = "Center/ImgBg/Btn/Btn2/BtnClaim";

class Win : public testing::Test {
protected:
    // Every test starts from a new game whose state is set straight to Success, so no cards are
    // played. Opening the win screen moves the state on to End; the test that opens it three times
    // does not set Success again.
    Win() {
        f.m.NewGame();
        f.m.c.GameState = PlayState::Success;
    }
    GameWinForm& OpenWin() {
        f.Open(FormId::GameWinForm);
        return f.Need<GameWinForm>(FormId::GameWinForm);
    }
    /// Stops the arrow in a zone by placing it there before the tap.
    void PutArrow(GameWinForm& form, float x) { form.mArrowT->SetLocalPosition({x, GameWinForm::kArrowY, 0}); }
    DialogFixture f;
};

TEST_F(Win, ReleasesTheAssetsNothingHoldsWhenItOpens) {
    int released = 0;
    // The keeper is a probe: it frees nothing, returns 0 and counts how often it is called. The
    // five frames before the opening must leave the count at 0, which ties the one call to the
    // opening and not to passing frames.
    GameEntryBase::Resource->AddAssetKeeper([&] {
        ++released;
        return std::size_t{0};
    });
    f.Frames(5);
    EXPECT_EQ(released, 0);
    OpenWin();
    EXPECT_EQ(released, 1);
    f.Wait(1);
    EXPECT_EQ(released, 1) << "once, at the opening";
}

TEST_F(Win, PaysTheBaseAwardAtOnceAndTheClaimFliesTheCoinsHomeToTheRoleDialog) {
    auto& player = PlayerManager::Instance();
    ASSERT_EQ(player.Gold(), 0);
    GameWinForm& win = OpenWin();
    EXPECT_EQ(player.Gold(), 20) << "paid before any tap";
    EXPECT_EQ(ChapterManager::Instance().GetChapterRoleDataById(1)->CollectStar, 2);
    EXPECT_EQ(f.TextAt(FormId::GameWinForm, "Center/Reward/GoldText"), "20");
    EXPECT_EQ(MatchSettings().GetInt(Constant::Setting::GameWinNum), 1);
    EXPECT_EQ(f.m.c.GameState, PlayState::End);
    (void)win;

    f.TakeOpened();
    f.Tap(FormId::GameWinForm, kBtnClaim);
    // The waiting dialog shows on every claim, even with interstitials off.
    EXPECT_TRUE(f.IsOpen(FormId::AdLoadingForm));
    // Three seconds have to cover the waiting dialog, the coin flight and the change to the role
    // dialog, because the checks below read the result once and do not poll.
    f.Wait(3);
    EXPECT_FALSE(f.IsOpen(FormId::AdLoadingForm));
    EXPECT_FALSE(f.IsOpen(FormId::GameWinForm));
    EXPECT_EQ(player.Gold(), 20) << "the flight only shows the gold";
    ASSERT_TRUE(f.IsOpen(FormId::CongratulationsForm));
    // The dialog shows role 1, the one just completed, while the stored current role below has
    // already moved on to 2.
    EXPECT_EQ(f.Need<CongratulationsForm>(FormId::CongratulationsForm).Role(), 1);
    // Every claimed win completes the role being collected.
    EXPECT_TRUE(ChapterManager::Instance().IsChapterRoleCollected(1));
    EXPECT_EQ(MatchSettings().GetInt(Constant::Setting::HomeCurRoleId), 2);
    for (const char* call : {"ShowConfigAd 3 cp_001"})
        EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), call), 0) << "interstitials are off in the shipped set";
}

TEST_F(Win, TheClaimedCoinCurvesIntoTheCounterAndLandsOnIt) {
    GameWinForm& win = OpenWin();
    Object& counter = win.Owner().At("Top/Gold/Coin");
    f.Tap(FormId::GameWinForm, kBtnClaim);
    Object* coin = nullptr;
    // The coin hangs under the counter only once its flight starts, so it is looked for after each
    // single frame, to trace the flight from its beginning. After 600 frames without a coin the
    // loop gives up and the assertion below fails.
    for (int frame = 0; frame < 600 && !coin; ++frame) {
        f.Frames(1);
        coin = counter.Find("FlyCoin");
    }
    ASSERT_NE(coin, nullptr) << "the claim flies a coin";
    const auto path = sol::test::TraceFlight(*coin, [&] { f.Frames(1); });
    EXPECT_TRUE(path.arrived);
    // The bound grows with the length of the flight: a start at (300, 400) lies 500 from the
    // origin, so the path must bow out by more than 75. A straight flight has no bow and fails.
    EXPECT_GT(path.bow, 0.15f * std::hypot(path.start.x, path.start.y)) << "it follows its curves, not a line";
    EXPECT_NEAR(path.frames, 30, 2) << "half a second at 60 frames";
}

TEST(Reward, ItsCoinsCurveIntoTheCounterWhenTheDialogHasClosedItsClip) {
    DialogFixture f;
    Value awards = Value::MakeList();
    awards.Push(Value(std::string("gold:30")));
    f.Open(FormId::RewardForm, awards);
    f.Wait(1);
    Object& counter = f.Form(FormId::RewardForm)->Owner().At("Top/Gold/Coin");
    f.Tap(FormId::RewardForm, "Center/BtnOk");
    Object* coin = nullptr;
    for (int frame = 0; frame < 600 && !coin; ++frame) {
        f.Frames(1);
        coin = counter.Find("FlyCoin");
    }
    ASSERT_NE(coin, nullptr);
    const auto path = sol::test::TraceFlight(*coin, [&] { f.Frames(1); });
    EXPECT_TRUE(path.arrived);
    EXPECT_GT(path.bow, 0.15f * std::hypot(path.start.x, path.start.y));
}

TEST_F(Win, TheMultiplierPaysOnlyWhenTheVideoHasReportedSuccess) {
    auto& player = PlayerManager::Instance();
    GameWinForm& win = OpenWin();
    // The expected pay comes from the role's own table row, so other multipliers in the table do
    // not break the test. The zone under the arrow picks the entry: x = 0 stands for row[2] here,
    // x = -250 for row[0] in the test with ads removed.
    const auto row = GameEntryBase::DataTable->GetDataTable<CFChapterRole>()->GetDataRow(1)->DoubleL();
    PutArrow(win, 0);  // the middle zone
    f.Tap(FormId::GameWinForm, kBtnAd);
    EXPECT_FALSE(win.IsArrowMoving());
    f.Wait(1);
    ASSERT_EQ(f.calls.back(), "ShowConfigAd 4 sp_003");
    f.Wait(2);
    EXPECT_EQ(player.Gold(), 20) << "nothing more while the video plays";
    f.AdResult(AdsType::AT_RewardVideo, "sp_003", CallBackStatus::CALL_SUCCESS);
    // The multiplied sum includes the 20 paid on opening and is not added to it: with a multiplier
    // of 3 the player ends at 60, not 80.
    EXPECT_EQ(player.Gold(), 20 * row[2]);
    EXPECT_EQ(win.DoubleTimes(), row[2]);
    EXPECT_EQ(f.TextAt(FormId::GameWinForm, "Center/Reward/GoldText"), std::to_string(20 * row[2]));
    f.Wait(4);
    EXPECT_TRUE(f.IsOpen(FormId::CongratulationsForm));
}

TEST_F(Win, AFailedVideoKeepsTheStoppedZoneAndTheClaimThenPaysTheBaseOnly) {
    GameWinForm& win = OpenWin();
    PutArrow(win, 290);
    f.Tap(FormId::GameWinForm, kBtnAd);
    f.Wait(1);
    f.AdResult(AdsType::AT_RewardVideo, "sp_003", CallBackStatus::CALL_SKIPPED);
    f.Wait(0.5f);
    EXPECT_EQ(PlayerManager::Instance().Gold(), 20);
    EXPECT_FALSE(win.IsArrowMoving());
    EXPECT_FALSE(f.IsOpen(FormId::AdLoadingForm));
    // After a skipped video the claim still has to work from the stopped arrow. It closes the
    // screen but adds nothing, since the base award was paid on opening.
    f.Tap(FormId::GameWinForm, kBtnClaim);
    f.Wait(4);
    EXPECT_EQ(PlayerManager::Instance().Gold(), 20);
    EXPECT_TRUE(f.IsOpen(FormId::CongratulationsForm));
}

TEST_F(Win, WithAdsRemovedTheMultiplierIsPaidAfterTheWaitWithNoVideo) {
    ShopPayManager::Instance().IsNoAd = true;
    GameWinForm& win = OpenWin();
    PutArrow(win, -250);
    f.Tap(FormId::GameWinForm, kBtnAd);
    // The second is split in two to place the payment: after the first half the gold is still 20,
    // by the end of the second half it is multiplied.
    f.Wait(0.5f);
    EXPECT_EQ(PlayerManager::Instance().Gold(), 20);
    f.Wait(0.5f);
    const auto row = GameEntryBase::DataTable->GetDataTable<CFChapterRole>()->GetDataRow(1)->DoubleL();
    EXPECT_EQ(PlayerManager::Instance().Gold(), 20 * row[0]);
    // rfind with position 0 only matches at the start of the line, so a call of this type counts
    // whatever id follows it.
    EXPECT_TRUE(
        std::none_of(f.calls.begin(), f.calls.end(), [](auto& c) { return c.rfind("ShowConfigAd 4", 0) == 0; }));
}

TEST_F(Win, AfterTheClaimTheVideoButtonIsDead) {
    OpenWin();
    f.Tap(FormId::GameWinForm, kBtnClaim);
    f.Wait(0.9f);
    // The log is emptied after the claim, so the check at the end sees only calls made from here
    // on. By now the form may have closed by itself, and then there is no button left to tap.
    f.calls.clear();
    if (f.IsOpen(FormId::GameWinForm)) f.Tap(FormId::GameWinForm, kBtnAd);
    f.Wait(2);
    EXPECT_EQ(PlayerManager::Instance().Gold(), 20);
    EXPECT_TRUE(
        std::none_of(f.calls.begin(), f.calls.end(), [](auto& c) { return c.rfind("ShowConfigAd 4", 0) == 0; }));
}

TEST_F(Win, TheThirdWinAsksForARating) {
    for (int win = 1; win <= 3; ++win) {
        f.TakeOpened();
        OpenWin();
        f.Wait(1.6f);
        const auto opened = f.TakeOpened();
        // The prompt counts in either of two shapes, a line in the list of opened forms or the
        // rating form itself. Only the second can be closed by a tap, hence the separate condition
        // below.
        const bool rated = std::find(opened.begin(), opened.end(), "20015 \"RemoteManager\"") != opened.end() ||
                           f.IsOpen(FormId::RatingForm);
        EXPECT_EQ(rated, win == 3) << "win " << win;
        if (f.IsOpen(FormId::RatingForm)) {
            f.Tap(FormId::RatingForm, "Center/Title/BtnClose");
            f.Wait(0.5f);
            EXPECT_TRUE(MatchSettings().GetBool(Constant::Setting::RatingSet));
        }
        f.Tap(FormId::GameWinForm, kBtnClaim);
        f.Wait(4);
        ASSERT_TRUE(f.IsOpen(FormId::CongratulationsForm)) << "win " << win;
        f.Tap(FormId::CongratulationsForm, "Center/Btn_Ani/Btn_Text");
        f.Wait(1);
    }
}

TEST_F(Win, TheWaitingDialogTakesEveryTapAtOnceAndClosesOnceOnTwoNotices) {
    OpenWin();
    f.Open(FormId::AdLoadingForm);
    ASSERT_TRUE(f.IsOpen(FormId::AdLoadingForm));
    EXPECT_FALSE(f.TapReaches(FormId::GameWinForm, kBtnClaim));
    f.Tap(FormId::GameWinForm, kBtnClaim);
    EXPECT_EQ(PlayerManager::Instance().Gold(), 20);
    // Both notices go out with no frame between them. The second must do no harm: the win screen
    // underneath has to stay open and take taps again.
    QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI, Constant::Notification::AdCloseForm);
    QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI, Constant::Notification::AdCloseForm);
    f.Wait(1);
    EXPECT_FALSE(f.IsOpen(FormId::AdLoadingForm));
    EXPECT_TRUE(f.IsOpen(FormId::GameWinForm));
    EXPECT_TRUE(f.TapReaches(FormId::GameWinForm, kBtnClaim));
}

}  // namespace
}  // namespace sol::game::test
