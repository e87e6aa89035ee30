// The roads of a game across screens, in the game as it starts: the consent request when the
// table is made, the magic wand used from a dialog over the board, and the daily challenge
// started from the calendar and left for another game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Error.h"
#include "engine/scene/Object.h"
#include "framework/platform/PlatformInterface.h"
#include "game/challenge/CalendarIOManager.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/platform/GamePlatform.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "tour/play/HeadlessGame.h"

namespace sol::play::test {
namespace {

using game::GameSolitaireService;
using game::PlayState;
using game::UIExtension;
using game::UIFormId;

constexpr const char* kHomePlay = "Center/Buttom/BtnPlay";
constexpr const char* kHomeCalendar = "Top/BtnCalendar";
constexpr const char* kCalendarPlay = "Content/DailyContent/PlayButton";
constexpr float kSettle = 0.8f;

HeadlessOptions Options() {
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    return options;
}

bool IsOpen(HeadlessGame& game, UIFormId id) { return UIExtension::HasUIForm(game.UI(), static_cast<int>(id)); }

Object& At(HeadlessGame& game, UIFormId id, const std::string& path) {
    auto* form = UIExtension::GetUIForm(game.UI(), id);
    if (!form) throw StateError("form " + std::to_string(static_cast<int>(id)) + " is not open");
    return form->Owner().At(path);
}

/// Every dialog that opened by itself over home or the board (the how-to guide of a first
/// deal, the day's wand) goes.
void CloseDialogs(HeadlessGame& game) {
    auto others = [&] {
        std::vector<UIFormId> open;
        for (int id = static_cast<int>(UIFormId::GameMenuForm); id <= static_cast<int>(UIFormId::PhotoMenuForm); ++id)
            if (IsOpen(game, static_cast<UIFormId>(id))) open.push_back(static_cast<UIFormId>(id));
        if (IsOpen(game, UIFormId::MsgDialog)) open.push_back(UIFormId::MsgDialog);
        return open;
    };
    ASSERT_TRUE(game.Until(
        [&] {
            for (UIFormId id : others())
                UIExtension::CloseUIForm(game.UI(), id);
            return others().empty();
        },
        5));
    game.Wait(kSettle);
}

/// Home's Play: the board opens and its deal plays out.
void PlayFromHome(HeadlessGame& game) {
    game.Tap(At(game, UIFormId::HomeForm, kHomePlay));
    auto& controller = GameSolitaireService::Instance();
    ASSERT_TRUE(game.Until([&] { return controller.GameState == PlayState::Start; }, 10));
    game.Wait(kSettle);
    CloseDialogs(game);
}

int PlaysCounted() { return game::MatchSettings().GetInt("LifePlayNum", 0); }

/// A bridge to the platform side that keeps the custom calls it is handed.
class RecordingBridge : public PlatformInterface {
public:
    using PlatformInterface::PlatformInterface;
    void CustomMethod(std::string_view action, std::string_view text) override {
        Heard().push_back(std::string(action) + " " + std::string(text));
        PlatformInterface::CustomMethod(action, text);
    }
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
};

int ConsentRequests() {
    int n = 0;
    for (const auto& line : RecordingBridge::Heard())
        n += line == "CMPPolicy request";
    return n;
}

TEST(GameFlow, TheTableAsksForConsentWhenItIsMadeBeforeAnyGameIsWon) {
    game::GamePlatform::MakeBridgeWith([](BridgeHost& host, DesktopBridgeConfig config, AdOverlays* overlays) {
        return std::make_unique<RecordingBridge>(host, std::move(config), overlays);
    });
    HeadlessGame game(Options());
    ASSERT_TRUE(game.RunToHome());
    CloseDialogs(game);
    EXPECT_EQ(ConsentRequests(), 0) << "home asks nothing";
    PlayFromHome(game);
    EXPECT_EQ(game::GameDataManager::Instance().IsGameWin, false);
    EXPECT_EQ(ConsentRequests(), 1) << "the new table asks once";
    game::GamePlatform::MakeBridgeWith(nullptr);
}

/// A wand is taken from the dialog's button and the dialog closes: the magic wand's picture
/// flies onto the card and the card goes up, the refresh wand shuffles the closed cards. The
/// wand's move is counted and recorded like any other.
void UseTheWandFrom(HeadlessGame& game, const char* button) {
    auto& controller = GameSolitaireService::Instance();
    auto& board = game::GameDataManager::Instance();
    ASSERT_TRUE(game.Until([&] { return IsOpen(game, UIFormId::GameCanNotPlayedForm); }, 3));
    game.Wait(kSettle);
    EXPECT_EQ(controller.GameState, PlayState::Pause) << "the dialog holds the deal";
    const int moves = board.Moves;
    game.Tap(At(game, UIFormId::GameCanNotPlayedForm, button));
    ASSERT_TRUE(controller.mUsingSkill) << "the wand is on its way";
    ASSERT_TRUE(game.Until([&] { return !controller.mUsingSkill; }, 10));
    game.Wait(kSettle);
    EXPECT_FALSE(IsOpen(game, UIFormId::GameCanNotPlayedForm));
    EXPECT_EQ(controller.GameState, PlayState::Start);
    EXPECT_EQ(board.Moves, moves + 1) << button;
    const std::string status = game::MatchSettings().GetString(game::ContinueManager::kStatusKey, "");
    EXPECT_NE(status.find("\"move\":" + std::to_string(moves + 1)), std::string::npos) << status;
}

/// A fresh player's first deal, dealt from home with the opening dialogs closed.
void DealFromHome(HeadlessGame& game) {
    ASSERT_TRUE(game.RunToHome());
    CloseDialogs(game);
    PlayFromHome(game);
}

TEST(GameFlow, AMagicWandFromTheNoMovesDialogAndFromTheWandOfferCountsItsMove) {
    HeadlessGame game(Options());
    ASSERT_NO_FATAL_FAILURE(DealFromHome(game));
    auto& controller = GameSolitaireService::Instance();
    auto& player = game::PlayerManager::Instance();
    ASSERT_TRUE(controller.HasMagicCard()) << "every deal has a card for the wand at its start";

    // Stuck, with one wand owned: the dialog offers to use it.
    player.MinusMagicWandCount(player.MagicWandCount());
    player.AddMagicWandCount(1);
    controller.ShowCanNotMove();
    UseTheWandFrom(game, "Center/BtnUse");
    EXPECT_EQ(player.MagicWandCount(), 0);

    // No wand left: the wand button offers one for gold.
    ASSERT_TRUE(controller.HasMagicCard());
    player.AddGold(100 - player.Gold());
    controller.OnMagicWandPressed(false, {});
    UseTheWandFrom(game, "Center/BtnUseGold");
    EXPECT_EQ(player.Gold(), 0);
}

TEST(GameFlow, ARefreshWandFromTheNoMovesDialogAndFromTheWandOfferCountsItsMove) {
    HeadlessGame game(Options());
    ASSERT_NO_FATAL_FAILURE(DealFromHome(game));
    auto& controller = GameSolitaireService::Instance();
    auto& player = game::PlayerManager::Instance();
    ASSERT_TRUE(controller.HasCanFresh()) << "a dealt table has closed cards to shuffle";

    // Stuck with no card for the magic wand, one refresh wand owned: the dialog offers it.
    player.MinusRefreshWandCount(player.RefreshWandCount());
    player.AddRefreshWandCount(1);
    controller.IsCanNotMove = true;
    UIExtension::OpenUIForm(game.UI(), UIFormId::GameCanNotPlayedForm,
                            Value(static_cast<int>(game::SkillType::RefreshWand)));
    UseTheWandFrom(game, "Center/BtnUse");
    EXPECT_EQ(player.RefreshWandCount(), 0);

    // No wand left: the refresh button offers one for gold.
    controller.IsCanNotMove = false;
    ASSERT_TRUE(controller.HasCanFresh());
    player.AddGold(50 - player.Gold());
    controller.OnRefreshWandPressed();
    UseTheWandFrom(game, "Center/BtnUseGold");
    EXPECT_EQ(player.Gold(), 0);
}

/// The calendar from home, and its Play for today.
void PlayTodaysChallenge(HeadlessGame& game, int taps) {
    game.Tap(At(game, UIFormId::HomeForm, kHomeCalendar));
    ASSERT_TRUE(game.Until([&] { return IsOpen(game, UIFormId::CalendarForm); }, 3));
    game.Wait(kSettle);
    Object& play = At(game, UIFormId::CalendarForm, kCalendarPlay);
    for (int tap = 0; tap < taps; ++tap)
        game.Tap(play);  // the later taps land while the panel fades out
    auto& controller = GameSolitaireService::Instance();
    ASSERT_TRUE(game.Until([&] { return controller.GameState == PlayState::Start; }, 10));
    game.Wait(2);
    CloseDialogs(game);
}

TEST(GameFlow, AQuickSecondTapOnTheCalendarsPlayDealsTheChallengeOnce) {
    HeadlessGame game(Options());
    ASSERT_TRUE(game.RunToHome());
    CloseDialogs(game);
    const int plays = PlaysCounted();
    PlayTodaysChallenge(game, 2);
    auto& controller = GameSolitaireService::Instance();
    EXPECT_EQ(PlaysCounted(), plays + 1) << "one deal";
    EXPECT_TRUE(game::GameSettings::Instance().isCalendarGame);
    EXPECT_FALSE(controller.IsStartingNew) << "the dealt table lets the calendar start another";
    ASSERT_NE(controller.ChallengeDeckInfo, nullptr);
    EXPECT_EQ(controller.GetDeckId(), controller.ChallengeDeckInfo->Id());
}

TEST(GameFlow, AGiftGameAfterADailyChallengeIsNoChallengeAndItsWinMarksNoDay) {
    HeadlessGame game(Options());
    ASSERT_TRUE(game.RunToHome());
    CloseDialogs(game);
    PlayTodaysChallenge(game, 1);
    auto& controller = GameSolitaireService::Instance();
    auto& settings = game::GameSettings::Instance();
    ASSERT_TRUE(settings.isCalendarGame);
    const int challenge = controller.GetDeckId();
    const int day = settings.calendarGameDay, month = settings.calendarGameMonth, year = settings.calendarGameYear;

    // A gift's game, played from the gift theme while the board is open, as its Play does.
    auto& player = game::PlayerManager::Instance();
    player.GamePlayType(game::Constant::GameType::ThemeActivity);
    controller.GeneralNewGame();
    ASSERT_TRUE(game.Until([&] { return controller.GameState == PlayState::Start; }, 10));
    game.Wait(kSettle);
    CloseDialogs(game);
    EXPECT_FALSE(settings.isCalendarGame);
    EXPECT_NE(controller.GetDeckId(), challenge);
    ASSERT_NE(controller.DeckInfo, nullptr);
    EXPECT_EQ(controller.DeckInfo->Type(), 3) << "the gift themes' deck group";
    EXPECT_NE(controller.GetGameType(), 1);

    controller.ConditionSuccsee();
    ASSERT_TRUE(game.Until([&] { return IsOpen(game, UIFormId::GameActivityWinForm); }, 10));
    EXPECT_EQ(game::CalendarIOManager::Instance().LoadMonthRanking(month, year)[static_cast<size_t>(day - 1)], 0)
        << "the challenge's day was not won";
}

}  // namespace
}  // namespace sol::play::test
