// The gift lottery on the shipped gifts: which pools a player sees, the free, single and ten
// draws with their prices and refusals, the countdown, and the reveal of a draw.
#include <gtest/gtest.h>

#include <cmath>

#include "CollectionWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/QXTimeUtils.h"
#include "game/collection/FeatureUnlockForm.h"
#include "game/collection/LotteryDrawForm.h"
#include "game/collection/LotteryItem.h"
#include "game/collection/LotteryMainForm.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "support/FlightPath.h"

namespace sol::game::test {
namespace {

// Opens the lottery's forms at a chosen role level, makes draws through the pool items and checks
// gold, progress, messages and the forms asked for. The role level and the player's attribution
// must be stored before the main form opens, because they decide which pools appear and which are
// masked. A draw on the main form only records a request for the draw form, so the reveal is
// tested by opening that layout with the recorded data or with a map built by hand. Animated parts
// are checked by stepping frames at 60 to the second.
constexpr const char* kMain = "Modules/Lottery/Templates/LotteryMainForm";
constexpr const char* kDraw = "Modules/Lottery/Templates/LotteryDrawForm";
constexpr int kDrawForm = 20037, kShop = 20034, kGiftTheme = 20039;

class Lottery : public testing::Test {
protected:
    // The order matters: the settings belong to the new world, and the form must find the role
    // already stored when it opens. Two more frames run before a test reads the items.
    void Open(int role, PixelSize size = {540, 960}) {
        world = std::make_unique<CollectionWorld>(size, "lottery");
        MatchSettings().SetInt("HomeCurRoleId", role);
        Object& root = world->OpenLayout(kMain);
        form = &root.Need<LotteryMainForm>();
        world->Step(2);
    }
    std::string Progress(int pool) { return form->Item(pool)->mProText->Need<Text>().Value(); }
    std::unique_ptr<CollectionWorld> world;
    // Borrowed from the scene inside world, so it is valid only as long as that world; opening a
    // new world means fetching the form again.
    LotteryMainForm* form = nullptr;
};

// The counts fit exactly: the free draw takes 1 of 11 pictures and leaves 10, the ten draw takes
// those, and nothing is left for a third.
TEST_F(Lottery, TheFreeDrawThenTheTenDrawTakeEveryPictureAndAThirdDrawIsRefused) {
    Open(5);
    auto& player = PlayerManager::Instance();
    LotteryItem& pictures = *form->Item(0);
    EXPECT_TRUE(pictures.Owner().ActiveSelf());
    EXPECT_FALSE(pictures.IsMasked());
    EXPECT_FALSE(form->Item(1)->Owner().ActiveSelf()) << "an A player sees pictures alone before the last lock level";
    EXPECT_EQ(Progress(0), "0/11");
    EXPECT_EQ(pictures.mOnePriceText->Need<Text>().Value(), "Free");

    // The game clock holds still, so that a slow host cannot carry the draw into a later second.
    struct HeldClock {
        // CheckNowTime is called right after the source is swapped, so that the game time follows
        // the held source from here on.
        HeldClock() {
            QXTimeUtils::SetRealtimeSource([] { return 0.0f; });
            QXTimeUtils::CheckNowTime();
        }
        // Restoring in a destructor matters because a failed ASSERT returns from the test early;
        // the clock source is shared state and must not stay frozen for later tests.
        ~HeldClock() {
            QXTimeUtils::SetRealtimeSource(nullptr);
            QXTimeUtils::CheckNowTime();
        }
    } held;
    // In whole seconds, the unit of the stored end time.
    const auto before = QXTimeUtils::CurrentTimeMillis() / 1000;
    ASSERT_TRUE(pictures.OneDrawCondition(true));
    EXPECT_EQ(Progress(0), "1/11");
    EXPECT_EQ(player.Gold(), 0);
    const auto draw = world->LastOpened(kDrawForm);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->userData.At("GiftType").AsInt(), 1);
    EXPECT_EQ(draw->userData.At("DrawNum").AsInt(), 1);
    const int freeAgain = MatchSettings().GetInt("DrawGiftCdFreeEndTime1", 0);
    // 172800 seconds are two days. Exact equality is possible only because the clock is held.
    EXPECT_EQ(freeAgain, before + 172800);

    // The next single draw costs 200: 199 is not enough and takes nothing.
    player.AddGold(199);
    EXPECT_FALSE(pictures.OneDrawCondition(true));
    EXPECT_TRUE(world->LastOpened(kShop));
    EXPECT_EQ(world->LastMessage(), "Not enough gold.");
    EXPECT_EQ(player.Gold(), 199);
    EXPECT_EQ(Progress(0), "1/11");

    // Tops the 199 gold up by 1401 to exactly 1600, the price of ten, so the draw must leave 0.
    player.AddGold(1600 - 199);
    ASSERT_TRUE(pictures.TenDrawCondition(true));
    EXPECT_EQ(Progress(0), "11/11");
    EXPECT_EQ(player.Gold(), 0);
    EXPECT_EQ(player.GetDrawGiftCacheDataCount(), 11);

    // 5000 gold covers either price, so this refusal can only come from having no gift left, and
    // it must not take any gold.
    player.AddGold(5000);
    EXPECT_FALSE(pictures.OneDrawCondition(true));
    EXPECT_EQ(world->LastMessage(), world->Text("Lottery.AllGetNoDraw"));
    EXPECT_EQ(player.Gold(), 5000);
}

// Separates the two reasons for refusing a ten draw. With ten gifts left and 1599 gold the price
// of 1600 is missed by one; with nine left, even 5000 gold does not help, and the message differs.
TEST_F(Lottery, ATenDrawNeedsTenUndrawnGiftsAndTheGoldForIt) {
    Open(5);
    auto& player = PlayerManager::Instance();
    LotteryItem& pictures = *form->Item(0);
    ASSERT_TRUE(pictures.OneDrawCondition(false));  // free: ten are left
    player.AddGold(1599);
    EXPECT_FALSE(pictures.TenDrawCondition(false));
    EXPECT_EQ(world->LastMessage(), "Not enough gold.");
    // A negative amount takes gold away: 1599 + (200 - 1599) leaves exactly the 200 for one paid
    // draw.
    player.AddGold(200 - 1599);
    ASSERT_TRUE(pictures.OneDrawCondition(false));  // paid: nine are left
    EXPECT_EQ(player.Gold(), 0);
    player.AddGold(5000);
    EXPECT_FALSE(pictures.TenDrawCondition(false));
    EXPECT_EQ(world->LastMessage(), world->Text("Lottery.NoTenDraw"));
    EXPECT_EQ(player.Gold(), 5000);
    EXPECT_EQ(Progress(0), "2/11");
}

// Above one day only whole days are shown, rounded down: 100000 / 86400 is 1.16 and gives 1d.
// Exactly 86400 is not above one day, so it reads 24:00:00. 3725 is 3600 + 2 * 60 + 5, hence
// 01:02:05. The day form ends in a space.
TEST_F(Lottery, TheCountdownShowsDaysAboveOneDayAndTheClockBelow) {
    Open(5);
    EXPECT_EQ(LotteryItem::CountdownText(172800), "Free in 2d ");
    EXPECT_EQ(LotteryItem::CountdownText(100000), "Free in 1d ");
    EXPECT_EQ(LotteryItem::CountdownText(86400), "Free in 24:00:00");
    EXPECT_EQ(LotteryItem::CountdownText(3725), "Free in 01:02:05");
}

TEST_F(Lottery, ABPlayerSeesEveryPoolLockedBelowItsLevel) {
    // Built by hand instead of through Open, because the attribution has to be set after the world
    // exists and before the form opens.
    world = std::make_unique<CollectionWorld>(PixelSize{540, 960}, "lottery");
    PlayerManager::Instance().SingularAttributionConfig("Network");
    MatchSettings().SetInt("HomeCurRoleId", 6);
    form = &world->OpenLayout(kMain).Need<LotteryMainForm>();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(form->Item(i)->Owner().ActiveSelf()) << i;
    EXPECT_FALSE(form->Item(0)->IsMasked());
    EXPECT_FALSE(form->Item(1)->IsMasked());
    // Role 6 is one short of the third pool's level 7: the pool is shown but masked, with the
    // level in its text.
    EXPECT_TRUE(form->Item(2)->IsMasked());
    EXPECT_EQ(form->Item(2)->mUnLockText->Need<Text>().Value(), "Unlocks at level 7");
    world->SavePng("lottery-b-540x960.png");
}

TEST_F(Lottery, TheRevealTurnsTheDrawnCardsAndPlayLeadsToTheGiftsTheme) {
    Open(5);
    LotteryItem& pictures = *form->Item(0);
    world->SavePng("lottery-main-540x960.png");
    ASSERT_TRUE(pictures.OneDrawCondition(true));
    // After a single draw the list of gifts to show has the drawn one in front, which is the gift
    // that card, picture and theme are checked against.
    const int drawn = PlayerManager::Instance().GetShowDarwLotteryIds().front();
    auto& reveal = world->OpenLayout(kDraw, world->LastOpened(kDrawForm)->userData).Need<LotteryDrawForm>();
    EXPECT_EQ(reveal.CardGift(LotteryDrawForm::kSingleCard), drawn);
    EXPECT_FALSE(reveal.ShowsResult());
    // The cards turn only after the opening effect, so both times are added, with 0.2 seconds to
    // spare.
    world->Wait(LotteryDrawForm::kPreEffectSeconds + LotteryDrawForm::kRevealOne + 0.2f);
    EXPECT_TRUE(reveal.ShowsResult());
    Object& face = reveal.Owner().At("Center/One/Card10/CardFace");
    EXPECT_TRUE(face.ActiveSelf());
    // The card and the gift's picture on it are drawn, not left as blank boxes.
    EXPECT_NE(face.Need<Image>().GetSprite(), nullptr) << "the card's face comes from the gift atlas";
    EXPECT_NE(reveal.Owner().At("Center/One/Card10/CardBack").Need<Image>().GetSprite(), nullptr);
    const Image& picture = face.At("Jpg/GirlMask/Gril").Need<Image>();
    EXPECT_NE(picture.GetSprite(), nullptr);
    EXPECT_EQ(picture.GetColor().a, 1.0f);
    world->SavePng("lottery-draw-540x960.png");
    reveal.OnBtnPlay();
    const auto theme = world->LastOpened(kGiftTheme);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->userData.AsInt(), PlayerManager::FindGift(drawn)->Theme);
}

// The form is opened straight from a parameter map, without a draw or gold. In each case the
// charged price is 80 percent of the struck one, for example 2000 * 0.8 = 1600.
TEST_F(Lottery, ADrawShowsTheTenPriceUndiscountedAndBurstsOnlyItsOwnPoolsStars) {
    Open(5);
    const struct {
        int type;
        const char* was;
        const char* charged;
    } cases[] = {{1, "2000", "1600"}, {2, "3000", "2400"}, {3, "5000", "4000"}};
    for (const auto& c : cases) {
        Value param = Value::MakeMap();
        param["GiftType"] = Value(c.type);
        param["DrawNum"] = Value(LotteryItem::kTenDraw);
        // OpenLayout returns after the 0.4 second clip, and the effect has been running meanwhile.
        // The count therefore starts at 1 + 24 = 25 frames instead of 0.
        Object& root = world->OpenLayout(kDraw, param);
        // The layout's open clip has played: the effect has run for this many frames.
        int frames = 1 + static_cast<int>(std::lround(CollectionWorld::kOpenClipSeconds * 60));
        EXPECT_EQ(root.At("Center/BtnDrawAgain/Ten/Was").Need<Text>().Value(), c.was) << c.type;
        EXPECT_EQ(root.At("Center/BtnDrawAgain/Ten/Price").Need<Text>().Value(), c.charged) << c.type;
        for (int k = 0; k < 3; ++k) {
            Object& effect = root.At("Center/Effect" + std::to_string(k));
            // Gift types count from 1 and the effect objects from 0, so type 1 belongs to Effect0.
            EXPECT_EQ(effect.ActiveSelf(), k == c.type - 1) << c.type << " effect " << k;
        }
        const auto systems =
            root.At("Center/Effect" + std::to_string(c.type - 1)).FindAllInChildren<ParticleSystem>(true);
        ASSERT_EQ(systems.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(systems[static_cast<std::size_t>(k)]->IsAlive(), k == c.type - 1) << c.type << " system " << k;
        // Frame by frame: the burst rests before the effect goes, which is at four seconds.
        Object& effect = root.At("Center/Effect" + std::to_string(c.type - 1));
        // The limit of 400 frames ends the loop if the effect never goes; the expected end is near
        // frame 240.
        while (effect.ActiveSelf() && frames < 400) {
            world->Step();
            ++frames;
        }
        // Two frames of tolerance absorb rounding in the clip and in the effect's time.
        EXPECT_NEAR(frames, LotteryDrawForm::kPreEffectSeconds * 60, 2) << c.type;
        EXPECT_FALSE(systems[static_cast<std::size_t>(c.type - 1)]->IsAlive())
            << c.type << ": the burst has played out";
        world->Wait(LotteryDrawForm::kRevealTen + 0.1f);
        EXPECT_TRUE(root.Need<LotteryDrawForm>().ShowsResult()) << c.type;
        EXPECT_TRUE(root.At("Center/BtnDrawAgain/Ten/Was").ActiveInHierarchy()) << c.type;
        if (c.type == 3) world->SavePng("lottery-draw-again-540x960.png");
        // The layout is taken away and a frame is run before the next case opens the same layout,
        // so that its lookups and effects are its own.
        root.Destroy();
        world->Step();
    }
}

// Role 8 is past the last lock level of 7, so all three items take part. The test asks where each
// ten-draw button lands on the screen and requires that point to lie strictly inside the window.
TEST_F(Lottery, StaysWholeInAWideWindow) {
    Open(8, {1280, 720});
    for (int i = 0; i < 3; ++i) {
        const Vec2 at =
            world->Drive().ScreenPoint("Canvas/LotteryMainForm/Center/Items/Item" + std::to_string(i) + "/BtnTen");
        EXPECT_TRUE(at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << i;
    }
    world->SavePng("lottery-main-1280x720.png");
}

TEST(FeatureUnlock, AtTheFirstLockLevelFetchesTenPicturesAndFliesOnce) {
    CollectionWorld world({540, 960}, "unlock");
    world.Framework().Resource().SetUpdatePrefixUri("http://127.0.0.1:9/packs");
    std::vector<std::string> fetched;
    // Stands in for the real fetch and only records the group. The report callback is ignored, so
    // no pack ever reports a result while the dialog runs.
    PlayerManager::SetPackUpdater([&](const std::string& group, PlayerManager::PackReport, int priority) {
        EXPECT_EQ(priority, 0);
        fetched.push_back(group);
    });
    MatchSettings().SetInt("HomeCurRoleId", 5);
    auto& dialog = world.OpenLayout("Modules/Home/Templates/FeatureUnlockForm").Need<FeatureUnlockForm>();
    EXPECT_EQ(dialog.NeedDownList().size(), 10u);
    EXPECT_EQ(fetched.size(), 10u);
    for (int id : dialog.NeedDownList())
        EXPECT_EQ(PlayerManager::FindGift(id)->GiftType, 1);
    EXPECT_FALSE(dialog.Owner().At("Center/img_gif").ActiveSelf());
    world.SavePng("unlock-540x960.png");
    // Tapped twice in the same frame: the second tap must not start a second flight. The icon
    // becomes a child of the button, so the child count shows how many are flying.
    dialog.OnBtnUnLock();
    dialog.OnBtnUnLock();
    EXPECT_EQ(dialog.Owner().At("Center/Buttom/BtnPassion").ChildCount(), 0u) << "the dialog plays out first";
    world.Wait(0.3f);
    Object& button = dialog.Owner().At("Center/Buttom/BtnPassion");
    ASSERT_EQ(button.ChildCount(), 1u) << "one flight for two taps";
    EXPECT_EQ(dialog.Owner().At("Center/Panel").Need<CanvasGroup>().Alpha(), 0.0f);
    // The icon swings along its curves onto the button while it shrinks away.
    const auto path = sol::test::TraceFlight(button.Child(0), [&] { world.Step(); });
    EXPECT_TRUE(path.arrived);
    // A straight flight would have almost no bow. The bow must exceed 15 percent of the length of
    // the start offset: for a start at (300, 400), length 500, that is more than 75.
    EXPECT_GT(path.bow, 0.15f * std::hypot(path.start.x, path.start.y));
    // Runs past three flight steps with a margin; the icon must then be gone from the button.
    world.Wait(3 * FeatureUnlockForm::kFlightStep + 0.2f);
    EXPECT_FALSE(dialog.IsClosing());
    EXPECT_EQ(dialog.Owner().At("Center/Buttom/BtnPassion").ChildCount(), 0u);
    PlayerManager::SetPackUpdater({});
}

}  // namespace
}  // namespace sol::game::test
