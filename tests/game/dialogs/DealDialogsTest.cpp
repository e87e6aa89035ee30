// The dialogs of a running deal: the failure and its continue, the wand offer, the menu's way
// home, the daily wand and the guide, each through taps on its real layout.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/scene/Object.h"
#include "framework/core/QXNotification.h"
#include "game/board/GameReplayForm.h"
#include "game/board/Register.h"
#include "game/dialogs/DailyRewardForm.h"
#include "game/dialogs/GameCanNotPlayedForm.h"
#include "game/forms/UIFormId.h"
#include "game/match/GameDataManager.h"
#include "game/match/SettingsStore.h"
#include "game/options/GuideForm.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "game/shop/ShopPayManager.h"
#include "rules/Ids.h"

namespace sol::game::test {
namespace {

/// The controller's shell on the player profile and the real forms, as the game wires it.
class ProfileServices : public FakeServices {
public:
    // The base class records the call first, then the real form opens, so a test can check both
    // the request and the dialog.
    void OpenUIForm(int formId, const Value& userData) override {
        FakeServices::OpenUIForm(formId, userData);
        Dialogs::Open(formId, userData);
    }
    // Wands are taken from the player profile, which is where the tests read the counts back.
    bool MinusMagicWandCount(int count) override { return PlayerManager::Instance().MinusMagicWandCount(count); }
    bool MinusRefreshWandCount(int count) override { return PlayerManager::Instance().MinusRefreshWandCount(count); }
};

// The id of the only deck row the fixture is given; DeckId is set to it so that NewGame plays this
// row.
constexpr int kRow = 5000;
// Builds one tab-separated table line with an empty first column. Types are split by commas and
// values by bars: types 1,7 with values 3| give type 1 the value 3 and leave type 7 without one.
std::string Row(const std::string& types, const std::string& values) {
    return "\t" + std::to_string(kRow) + "\t" + kDealW + "\t1\t" + types + "\t" + values + "\n";
}

// A started deal on one chosen deck row. The services member is declared before the fixture, so it
// is built first and destroyed last, and the controller's pointer to it stays valid for as long as
// the fixture lives.
class Deal : public testing::Test {
protected:
    explicit Deal(const std::string& types = "7", const std::string& values = "")
        : f(DialogOptions::Deck(Row(types, values))) {
        // Set before NewGame, so that the deal already starts with these services.
        f.m.c.Services = &services;
        MatchSettings().SetInt("DeckId", kRow);
        f.m.NewGame();
    }
    // This body runs before the members are destroyed, so the controller has no services left
    // while the fixture closes its forms.
    ~Deal() override { f.m.c.Services = nullptr; }
    ProfileServices services;
    DialogFixture f;
};

class StepLimit : public Deal {
protected:
    // The limit of 3 is exactly what ThreeMoves uses up, so the failure dialog is open when that
    // helper returns.
    StepLimit() : Deal("1,7", "3|") {}
};

/// Three moves: the top cards of the columns, left to right, go up as deal W allows.
void ThreeMoves(DialogFixture& f) {
    for (int move = 0; move < 3; ++move) {
        // Takes the first column that still has cards and stops there, which makes one tap per
        // move.
        for (int column : rules::COMMUNITY_PIVOT_IDS)
            if (!f.m.table.piles[column].empty()) {
                f.m.Tap(f.m.table.piles[column].back().id);
                break;
            }
        // The commands and a frame run before the next pass, so it picks its card from the table
        // as the last move left it.
        f.m.RunCommands();
        f.Frames(1);
    }
}

TEST_F(StepLimit, CountsDownToTheFailureAndContinueGivesTheLimitAgainWithTheCardsUnmoved) {
    ThreeMoves(f);
    ASSERT_TRUE(f.IsOpen(FormId::GameFailForm));
    EXPECT_TRUE(f.m.c.isConditionFail);
    // Taken after the failure and before the continue, to show that the continue restores the
    // moves but leaves the cards alone.
    const std::string table = f.m.table.Describe();
    f.Tap(FormId::GameFailForm, "Center/Btn/BtnAd");
    EXPECT_TRUE(f.IsOpen(FormId::AdLoadingForm));
    // The advertisement is requested some time after the loading form opens, so the call is looked
    // for only after a second.
    f.Wait(1);
    EXPECT_EQ(f.calls.back(), "ShowConfigAd 4 sp_004");
    f.AdResult(AdsType::AT_RewardVideo, "sp_004", CallBackStatus::CALL_SUCCESS);
    f.Wait(0.5f);
    EXPECT_FALSE(f.IsOpen(FormId::GameFailForm));
    EXPECT_FALSE(f.IsOpen(FormId::AdLoadingForm));
    EXPECT_FALSE(f.m.c.isConditionFail);
    EXPECT_EQ(f.m.c.GameState, PlayState::Start);
    // Moves is back at 0, so all of the limit is left: 3 - 0 gives the Steps 3 checked below.
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
    EXPECT_EQ(f.m.form.calls.back(), "Steps 3") << "the full limit shows again";
    EXPECT_EQ(f.m.table.Describe(), table) << "the cards stay where they are";
}

TEST_F(StepLimit, TheCloseButtonReplaysTheDealAndEndsTheStreak) {
    ThreeMoves(f);
    ASSERT_TRUE(f.IsOpen(FormId::GameFailForm));
    f.Tap(FormId::GameFailForm, "Center/BtnClose");
    f.Wait(0.5f);
    EXPECT_FALSE(f.IsOpen(FormId::GameFailForm));
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
    EXPECT_EQ(services.fails, 1) << "the failure is reported once, when the dialog opens";
}

TEST_F(Deal, TheReplayDialogsCloseLeavesTheDealAsItIs) {
    // The fixture does not register the board components, and the replay form is one of them.
    RegisterBoardComponents();
    constexpr int kReplay = static_cast<int>(UIFormId::GameReplayForm);
    ThreeMoves(f);
    // The same three moves that fail a StepLimit deal are allowed here, because this row carries
    // no limit.
    ASSERT_EQ(GameDataManager::Instance().Moves, 3);
    f.Open(kReplay);
    // Drops the sounds of the moves and of the opening, so that only the close sound is compared.
    services.sounds.clear();
    f.Need<GameReplayForm>(kReplay).OnBtnClose();
    EXPECT_EQ(services.sounds, std::vector<int>{GameReplayForm::kSoundClickClose});
    EXPECT_TRUE(f.IsOpen(kReplay)) << "while the close clip plays";
    f.Wait(0.5f);
    EXPECT_FALSE(f.IsOpen(kReplay));
    EXPECT_EQ(GameDataManager::Instance().Moves, 3) << "closing changes nothing in the game";
    EXPECT_EQ(f.m.c.GameState, PlayState::Start);
    EXPECT_EQ(services.fails, 0);
}

TEST_F(Deal, BuyingTheMagicWandWithGoldLeavesTheRestAndFliesACard) {
    auto& player = PlayerManager::Instance();
    // The 30 expected at the end is 130 less the price of 100, so it relies on the gold starting
    // at zero.
    player.AddGold(130);
    // With a wand in hand the offer would show BtnUse instead of the gold button.
    player.MinusMagicWandCount(player.MagicWandCount());
    f.Open(FormId::GameCanNotPlayedForm, Value(0));
    auto& offer = f.Need<GameCanNotPlayedForm>(FormId::GameCanNotPlayedForm);
    EXPECT_EQ(f.m.c.GameState, PlayState::Pause);
    EXPECT_FALSE(offer.Owner().At("Center/BtnUse").ActiveSelf());
    EXPECT_FALSE(offer.Owner().At("Center/BtnFreeAd").ActiveSelf());
    EXPECT_EQ(f.TextAt(FormId::GameCanNotPlayedForm, "Center/BtnUseGold/Text"), "x100");
    f.Tap(FormId::GameCanNotPlayedForm, "Center/BtnUseGold");
    f.Tap(FormId::GameCanNotPlayedForm, "Center/BtnUseGold");  // a second tap buys nothing
    EXPECT_EQ(player.Gold(), 30);
    EXPECT_EQ(player.MagicWandCount(), 0) << "the bought wand is used at once";
    EXPECT_TRUE(static_cast<bool>(f.m.form.pendingFly)) << "the wand flies onto a card";
    f.Wait(0.5f);
    EXPECT_FALSE(f.IsOpen(FormId::GameCanNotPlayedForm));
    EXPECT_EQ(f.m.c.GameState, PlayState::Start);
}

// A wand in hand comes first, then gold if it covers the price of 100, and the advertisement
// otherwise. The gold values 99 and 100 stand on both sides of that limit.
TEST_F(Deal, TheOfferShowsOneWayToTheWandByWhatThePlayerHas) {
    struct Case {
        int magic, gold;
        const char* shown;
    };
    auto& player = PlayerManager::Instance();
    for (const Case& c :
         {Case{2, 0, "Center/BtnUse"}, Case{0, 99, "Center/BtnFreeAd"}, Case{0, 100, "Center/BtnUseGold"}}) {
        SCOPED_TRACE(c.shown);
        player.MinusMagicWandCount(player.MagicWandCount());
        player.AddMagicWandCount(c.magic);
        // AddGold takes a difference, so this sets the balance to the case's value: the third case
        // adds 100 - 99 = 1.
        player.AddGold(c.gold - player.Gold());
        f.Open(FormId::GameCanNotPlayedForm, Value(0));
        for (const char* button : {"Center/BtnUse", "Center/BtnFreeAd", "Center/BtnUseGold"})
            EXPECT_EQ(f.Form(FormId::GameCanNotPlayedForm)->Owner().At(button).ActiveSelf(),
                      std::string(button) == c.shown)
                << button;
        // The badge with the number of wands is checked only where there are wands; the one such
        // case has 2.
        if (c.magic) {
            EXPECT_EQ(f.TextAt(FormId::GameCanNotPlayedForm, "Center/BtnUse/RedPoint/Text"), "2");
        }
        // The offer is closed for good before the next case, so each case opens a form that reads
        // the new counts.
        f.Tap(FormId::GameCanNotPlayedForm, "Center/BtnClose");
        f.Wait(0.5f);
    }
}

TEST_F(Deal, LeavingAStartedGameAsksFirstAndDecliningKeepsTheMenu) {
    // One move has to be made first, because the question is asked for a game that has started.
    f.m.Tap(14);
    f.m.RunCommands();
    ASSERT_GT(GameDataManager::Instance().Moves, 0);
    f.Open(FormId::GameMenuForm);
    f.Wait(0.5f);
    f.Tap(FormId::GameMenuForm, "Center/BtnBackHome");
    ASSERT_EQ(f.confirms.size(), 1u);
    EXPECT_EQ(f.confirms.back().MessageKey, "Game.GiveUpGame");
    f.Answer(false);
    f.Wait(0.5f);
    EXPECT_TRUE(f.IsOpen(FormId::GameMenuForm));
    // The declined question was taken off the list by Answer, so this tap has to ask anew for the
    // next Answer to have one.
    f.Tap(FormId::GameMenuForm, "Center/BtnBackHome");
    f.Answer(true);
    f.Wait(0.5f);
    EXPECT_FALSE(f.IsOpen(FormId::GameMenuForm));
}

TEST_F(Deal, TheDailyWandIsShownThenFliesAndTheSecondCallOfTheDayGivesNothing) {
    auto& shop = ShopPayManager::Instance();
    // The checks below compare with this count, so they hold whatever number the profile starts
    // with.
    const int wands = PlayerManager::Instance().MagicWandCount();
    shop.CheckDailyReward();  // the first call ever only marks yesterday
    f.Frames(2);
    EXPECT_FALSE(f.IsOpen(FormId::DailyRewardForm));
    // Running frames does not move the fixture's clock, so all three calls of this test fall on
    // the same day.
    shop.CheckDailyReward();
    f.Frames(2);
    ASSERT_TRUE(f.IsOpen(FormId::DailyRewardForm));
    EXPECT_EQ(f.TextAt(FormId::DailyRewardForm, "Center/CtnMagic/Text"), "+1");
    EXPECT_EQ(f.TextAt(FormId::DailyRewardForm, "Center/ImgBg/Image/Text"), f.En("Reward.Magic"));
    EXPECT_EQ(f.TextAt(FormId::DailyRewardForm, "Center/TextMsg"), f.En("Reward.Daily"));
    // The wand is already in the profile while the dialog is still showing; the tap only starts
    // the flight.
    EXPECT_EQ(PlayerManager::Instance().MagicWandCount(), wands + 1);
    int updates = 0;
    // The handler writes to a local variable, so it has to be removed before the test ends.
    auto count = EventHandler::Named(this, "count", [&](const void*, GameEventArgs& e) {
        if (dynamic_cast<QXEventArgs&>(e).EventType() == Constant::Notification::UPDATE_SKILLS_NUM) ++updates;
    });
    QXNotification::AddNotification(Constant::Notification::EID_GAME_UI, count);
    f.Tap(FormId::DailyRewardForm, "Center/BtnUse");
    // Longer than the usual half second, because the wand flies before the dialog is gone.
    f.Wait(1.5f);
    EXPECT_FALSE(f.IsOpen(FormId::DailyRewardForm));
    EXPECT_EQ(updates, 1);
    QXNotification::RemoveNotification(Constant::Notification::EID_GAME_UI, count);
    shop.CheckDailyReward();
    f.Frames(2);
    EXPECT_FALSE(f.IsOpen(FormId::DailyRewardForm));
    EXPECT_EQ(PlayerManager::Instance().MagicWandCount(), wands + 1);
}

TEST_F(Deal, TheFirstDealGuidePagesToItsLastPageAndClosesWithTwoSounds) {
    f.Open(FormId::GuiderForm, Value(1));
    auto& guide = f.Need<GuideForm>(FormId::GuiderForm);
    EXPECT_EQ(f.TextAt(FormId::GuiderForm, "Center/background/Image/Text (Legacy)"), f.En("Guide.TitleNew"));
    // The guide opens on page 0, so four taps reach page 4, the last one. There the same button
    // reads Done, and a fifth tap closes the guide.
    for (int page = 1; page <= 4; ++page) {
        f.Tap(FormId::GuiderForm, "Center/Content-scroll/BtnSkip");
        f.Wait(0.2f);
        EXPECT_EQ(guide.Page(), page);
    }
    EXPECT_EQ(f.TextAt(FormId::GuiderForm, "Center/Content-scroll/BtnSkip/Text"), f.En("Guide.Done"));
    // Leaves only the last tap's sounds: the click, then the close, in that order.
    f.sounds.clear();
    f.Tap(FormId::GuiderForm, "Center/Content-scroll/BtnSkip");
    f.Wait(0.5f);
    EXPECT_FALSE(f.IsOpen(FormId::GuiderForm));
    EXPECT_EQ(f.sounds, (std::vector<int>{Constant::SoundId::Click, Constant::SoundId::ClickClose}));
}

}  // namespace
}  // namespace sol::game::test
