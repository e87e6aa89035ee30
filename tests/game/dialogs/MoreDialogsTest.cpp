// The rest of the deal's dialogs: the claim with interstitials on and a failed one, the
// theme win, the role dialog at the last role, the rating prompt's two ways on, and the
// guide overlay that nothing opens.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/core/QXNotification.h"
#include "game/dialogs/CongratulationsForm.h"
#include "game/dialogs/GameActivityThemeForm.h"
#include "game/dialogs/GameGuideForm.h"
#include "game/match/SettingsStore.h"
#include "game/options/RatingForm.h"
#include "game/profile/ChapterManager.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"

namespace sol::game::test {
namespace {

// Each test builds its own fixture, puts the managers and settings into the state a form will
// read, opens the form, and then moves it on with taps and waits. Results are read from which
// forms are open, from the managers and from the fixture's records. TakeOpened empties its record,
// so it is called just before the step to be observed. Where a dialog calls out through its
// services, the test changes one entry in a copy of the installed set and installs that copy
// before the entry is needed.
TEST(InterstitialClaim, AnInterstitialThatFailsToLoadStillLetsTheClaimGoHome) {
    DialogOptions options;
    // Any entry given here replaces the shipped start configuration as a whole, so both keys are
    // spelled out.
    options.remote = {{"ad_opts", R"({"banner_on":0,"full_on":1,"rewardedvideo_on":1})"},
                      {"app_opts", R"({"rate_pop":3,"ad_after_rate":0})"}};
    DialogFixture f(options);
    f.m.NewGame();
    f.Open(FormId::GameWinForm);
    f.Tap(FormId::GameWinForm, "Center/ImgBg/Btn/Btn2/BtnClaim");
    f.Wait(2);
    // The request stays unanswered until AdResult below. In between, the claim has to hold the win
    // form open, which is what the next two checks read.
    ASSERT_EQ(f.calls.back(), "ShowConfigAd 3 cp_001");
    EXPECT_FALSE(f.IsOpen(FormId::AdLoadingForm)) << "the waiting dialog closes while the policy waits";
    EXPECT_TRUE(f.IsOpen(FormId::GameWinForm));
    // The failure names the same placement as the recorded request. It has to release the claim
    // just as a finished advertisement would: the win form goes and the role dialog comes.
    f.AdResult(AdsType::AT_Interstitial, "cp_001", CallBackStatus::CALL_LOADFALIED);
    f.Wait(3);
    EXPECT_FALSE(f.IsOpen(FormId::GameWinForm));
    EXPECT_TRUE(f.IsOpen(FormId::CongratulationsForm));
}

TEST(ThemeWin, AnAnimationGiftShowsItsFrameIsMarkedPlayedAndBackEndsTheGiftGame) {
    DialogFixture f;
    f.m.NewGame();
    auto& player = PlayerManager::Instance();
    constexpr int kAnimationGift = 700001;
    // The gift needs its cache entry before the form opens, because the played mark is looked up
    // in that entry below.
    player.AddDrawGiftCacheData(kAnimationGift);
    player.CurPassGameId(kAnimationGift);
    f.Open(FormId::GameActivityWinForm);
    auto& form = f.Need<GameActivityThemeForm>(FormId::GameActivityWinForm);
    EXPECT_TRUE(form.mObjGif->ActiveSelf());
    EXPECT_FALSE(form.mObjJpg->ActiveSelf());
    EXPECT_FALSE(form.mObjMp4->ActiveSelf());
    // Guards the access through the optional on the next line.
    ASSERT_TRUE(player.GetDrawGiftCacheDataById(kAnimationGift).has_value());
    EXPECT_TRUE(player.GetDrawGiftCacheDataById(kAnimationGift)->isPlayed);
    // Drops the win form's own opening, so that the first entry below comes from the tap on back.
    f.TakeOpened();
    f.Tap(FormId::GameActivityWinForm, "Center/BtnBack");
    f.Wait(0.5f);
    EXPECT_EQ(player.CurPassGameId(), 0);
    const auto opened = f.TakeOpened();
    ASSERT_FALSE(opened.empty());
    // A prefix match: rfind from position 0 returns 0 when the record starts with the id, whether
    // or not data follows it.
    EXPECT_EQ(opened.front().rfind(std::to_string(FormId::GiftThemePhotoForm), 0), 0u);
    EXPECT_FALSE(f.IsOpen(FormId::GameActivityWinForm));
}

// The counterpart of going back: the current gift stays at 600001 instead of returning to 0. The
// record is compared as a whole, so the viewer must be the only form that opens.
TEST(ThemeWin, EnjoyKeepsTheGiftAndOpensItsViewer) {
    DialogFixture f;
    f.m.NewGame();
    auto& player = PlayerManager::Instance();
    player.CurPassGameId(600001);
    f.Open(FormId::GameActivityWinForm);
    f.TakeOpened();
    f.Tap(FormId::GameActivityWinForm, "Center/BtnEnjoy");
    f.Wait(0.5f);
    EXPECT_EQ(player.CurPassGameId(), 600001);
    EXPECT_EQ(f.TakeOpened(), std::vector<std::string>{std::to_string(FormId::GiftPhotoShowForm) + " 600001"});
}

TEST(RoleDialog, TheLastRoleIsCompletedAndTheCurrentRoleStaysAndAnUnlockedRoleSavesAtOnce) {
    DialogFixture f;
    int saved = 0, asked = 0;
    DialogServices services = Dialogs::Services();
    // The first callback reports every role as unlocked, so a tap should save directly. The third
    // only counts and never runs the function it is given, so a save cannot arrive by that route
    // unnoticed.
    services.Photos = {[](int) { return true; }, [&saved](int) { ++saved; },
                       [&asked](int, std::function<void()>) { ++asked; }};
    Dialogs::Install(services);
    constexpr int kLast = 24;
    // The last role is made the current one before the dialog opens. Completing it must leave the
    // stored id at 24 and not move it on to 25.
    MatchSettings().SetInt(Constant::Setting::HomeCurRoleId, kLast);
    f.Open(FormId::CongratulationsForm, Value(kLast));
    EXPECT_TRUE(ChapterManager::Instance().IsChapterRoleCollected(kLast));
    EXPECT_EQ(MatchSettings().GetInt(Constant::Setting::HomeCurRoleId), kLast);
    auto& role = f.Need<CongratulationsForm>(FormId::CongratulationsForm);
    EXPECT_FALSE(role.Owner().At("Center/Btn_Ani1/BtnSavePhoto/Icon/imgAd").ActiveSelf());
    f.Tap(FormId::CongratulationsForm, "Center/Btn_Ani1/BtnSavePhoto");
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(f.IsOpen(FormId::CongratulationsForm)) << "the dialog stays after a save";
}

TEST(Rating, AFewStarsOfferTheFeedbackFormAndFiveStarsGoToTheReview) {
    DialogFixture f;
    f.Open(FormId::RatingForm);
    f.Tap(FormId::RatingForm, "Center/Content/Button2");
    EXPECT_TRUE(MatchSettings().GetBool(Constant::Setting::RatingSet));
    auto& rating = f.Need<RatingForm>(FormId::RatingForm);
    // Buttons count from 0, so tapping Button2 fills stars 0, 1 and 2. Comparing two truth values
    // checks both sides: the first three are filled and the rest are not.
    for (int i = 0; i < RatingForm::kStars; ++i)
        EXPECT_EQ(rating.Owner().At("Center/Content/Button" + std::to_string(i)).Need<Image>().SpriteName() ==
                      RatingForm::kFilledStar,
                  i <= 2)
            << "star " << i;
    // Time is sampled on both sides of the half second: at 0.4 s there is no question yet, and at
    // 1.0 s the form has closed and the question is there.
    f.Wait(0.4f);
    EXPECT_TRUE(f.confirms.empty()) << "the choice shows for half a second first";
    f.Wait(0.6f);
    EXPECT_FALSE(f.IsOpen(FormId::RatingForm));
    ASSERT_EQ(f.confirms.size(), 1u);
    EXPECT_EQ(f.confirms[0].MessageKey, "Rate.Desc");
    EXPECT_EQ(f.confirms[0].OkKey, "Reward.Ok");
    EXPECT_EQ(f.confirms[0].TitleKey, "GameFail.TipTitle");
    f.TakeOpened();
    f.Answer(true);
    f.Frames(2);
    const auto opened = f.TakeOpened();
    // Searched for anywhere in the record, so other forms opened in the same frames do not matter.
    EXPECT_NE(std::find(opened.begin(), opened.end(), std::to_string(FormId::FreeBackForm)), opened.end());

    f.Open(FormId::RatingForm);
    // Button4 is the fifth star, which is why the review call carries 5. The empty list below also
    // requires that the first question was taken out when it was answered.
    f.Tap(FormId::RatingForm, "Center/Content/Button4");
    f.Wait(1);
    EXPECT_EQ(f.calls.back(), "GotoReview 5");
    EXPECT_TRUE(f.confirms.empty()) << "five stars ask nothing";
}

TEST(GuideOverlay, NothingOpensItAndOnceOpenTheFingerGoesToTheStockAndHides) {
    DialogFixture f;
    f.m.NewGame();
    // A whole deal's dialogs, from the win to home: none opens the overlay.
    f.Open(FormId::GameWinForm);
    f.Tap(FormId::GameWinForm, "Center/ImgBg/Btn/Btn2/BtnClaim");
    f.Wait(4);
    for (const auto& opened : f.TakeOpened())
        EXPECT_NE(opened.rfind(std::to_string(FormId::GameGuideForm), 0), 0u) << opened;

    const Vec3 stock{-300, 700, 0};
    DialogServices services = Dialogs::Services();
    // Only id -50 has a position, so the finger can reach the stock point only if the overlay asks
    // for that id at step 6.
    services.GuidePoint = [stock](int id) -> std::optional<Vec3> {
        if (id == -50) return stock;
        return std::nullopt;
    };
    Dialogs::Install(services);
    f.m.c.GuidNum = 6;  // the step on the stock
    QXNotification::Push(nullptr, Constant::Notification::EID_GUIDE_UI, Constant::Notification::GuideFingerShow);
    f.Frames(2);  // heard by no one while closed
    f.Open(FormId::GameGuideForm);
    auto& overlay = f.Need<GameGuideForm>(FormId::GameGuideForm);
    // The notification sent while the form was closed must not be kept and acted on at opening.
    EXPECT_FALSE(overlay.IsFingerShown());
    QXNotification::Push(nullptr, Constant::Notification::EID_GUIDE_UI, Constant::Notification::GuideFingerShow);
    // Notifications are handed out as frames advance, so a check straight after the push would
    // still see the old state.
    f.Frames(2);
    EXPECT_TRUE(overlay.IsFingerShown());
    EXPECT_EQ(overlay.Owner().At("Content/Bottom/EffFingerSpin").WorldPosition(), stock);
    QXNotification::Push(nullptr, Constant::Notification::EID_GUIDE_UI, Constant::Notification::GuideFingerHide);
    f.Frames(2);
    EXPECT_FALSE(overlay.IsFingerShown());
}

}  // namespace
}  // namespace sol::game::test
