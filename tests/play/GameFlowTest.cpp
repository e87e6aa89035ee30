// The roads of a game across screens, in the game as it starts: the magic wand used from a
// dialog over the board.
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

/// The magic wand is taken from the dialog's button; the dialog closes, the picture flies onto
/// the card and the card goes up. The wand's move is counted and recorded like any other.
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

TEST(GameFlow, AMagicWandFromTheNoMovesDialogAndFromTheWandOfferCountsItsMove) {
    HeadlessGame game(Options());
    ASSERT_TRUE(game.RunToHome());
    CloseDialogs(game);
    PlayFromHome(game);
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

}  // namespace
}  // namespace sol::play::test
