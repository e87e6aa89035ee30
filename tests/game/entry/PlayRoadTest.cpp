// The main road in the game as it starts: home, Play, and a table that answers the player.
#include <gtest/gtest.h>

#include "RunningForms.h"
#include "StartFixture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameEntryBase.h"
#include "framework/util/QXTimeUtils.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/profile/ActivityManager.h"
#include "rules/Ids.h"
#include "tour/play/SolutionPlay.h"

namespace sol::game::test {
namespace {

// Cards on a pile, as the rules read the table (the listing may name the holder itself).
size_t CardsOn(const CardTable& table, int pile) {
    // Each card adds one and a root entry adds nothing, so a listing of the holder and 24 cards
    // gives 24.
    size_t n = 0;
    for (const auto& card : table.List(pile))
        n += !card.isRoot;
    return n;
}

TEST(PlayRoad, AFreshPlayerClosesTheGuideDrawsFromTheStockWinsTheDealAndClaimsItAtHome) {
    // Reaches home, closes the guide, draws and undoes one card, then plays to the win and claims
    // it. The steps build on one another: the solution is played from the untouched deal, so the
    // undo has to be complete first.
    Start start;
    ASSERT_TRUE(start.RunToHome());
    auto& ui = *GameEntryBase::UI;
    ASSERT_TRUE(start.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::HomeForm); }, 10));
    Object* play = UIExtension::GetUIForm(ui, UIFormId::HomeForm)->Owner().Find("Center/Buttom/BtnPlay");
    ASSERT_NE(play, nullptr);
    start.Run(1);
    start.Drive().Tap(play->Path());
    auto& controller = GameSolitaireService::Instance();
    ASSERT_TRUE(start.Until([&] { return controller.GameState == PlayState::Start; }, 20)) << "the deal ends";
    // A new player's first deal brings the how-to guide, which is closed first.
    ASSERT_TRUE(start.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::GuiderForm); }, 3));
    start.Run(0.5f);
    start.Drive().Tap(UIExtension::GetUIForm(ui, UIFormId::GuiderForm)->Owner().At("Center/BtnClose").Path());
    ASSERT_TRUE(start.Until([&] { return !UIExtension::HasUIForm(ui, UIFormId::GuiderForm); }, 3));
    start.Run(1);
    CardTable* table = CardTable::Current();
    ASSERT_NE(table, nullptr);
    const auto stock = CardsOn(*table, rules::DECK_PIVOT);
    // Of the 52 cards, 24 stay in the stock and the other 28 are dealt out.
    ASSERT_EQ(stock, 24u);
    // Read together with the next check: no view was made and none is left in the pool, so the
    // deal used exactly the views the preload had put there.
    EXPECT_EQ(table->CardViewsMade(), 0) << "the deal takes the card views the preload pooled";
    EXPECT_EQ(start.PooledCards(), 0);
    start.Drive().Tap(table->StockHitArea().Path());
    start.Run(1);
    EXPECT_EQ(CardsOn(*table, rules::DECK_PIVOT), stock - 1) << "one card leaves the stock";
    EXPECT_EQ(CardsOn(*table, rules::WASTE_HOLDER), 1u);

    controller.OnUndoPressed();
    // The undo may still be moving the card when the call returns, so the piles are counted once
    // the table is no longer busy.
    ASSERT_TRUE(start.Until([&] { return !table->IsBusy(); }, 5));
    EXPECT_EQ(CardsOn(*table, rules::DECK_PIVOT), stock) << "the undo puts it back";

    // The rest of the road: the deal's solution played to the win, the claim, and home.
    ASSERT_EQ(play::PlayDealToWin([&](const std::function<bool()>& condition, float seconds) {
                  return start.Until(condition, seconds);
              }),
              "");
    ASSERT_TRUE(start.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::GameWinForm); }, 240)) << "a win";
    start.Run(2);
    Object* claim = UIExtension::GetUIForm(ui, UIFormId::GameWinForm)->Owner().Find("Center/ImgBg/Btn/Btn2/BtnClaim");
    ASSERT_NE(claim, nullptr);
    start.Drive().Tap(claim->Path());
    // Both conditions must hold at the same moment: the game screen is closed and home is open.
    // Home showing while the board is still there does not count.
    EXPECT_TRUE(start.Until(
        [&] {
            return !UIExtension::HasUIForm(ui, UIFormId::GameSolitaireForm) &&
                   UIExtension::HasUIForm(ui, UIFormId::HomeForm);
        },
        20))
        << "the claim leads home";
    // The counterpart of the zero after the deal: all 52 views are back for the next one.
    EXPECT_EQ(start.PooledCards(), 52) << "the views went back to the pool with the deal";
}

// The replay dialog opens over the board with the dialogs' animation and closes with it; its
// confirm button plays the deal again from its start.
TEST(PlayRoad, TheReplayDialogAnimatesInAndOutAndReplaysTheDeal) {
    Start start;
    // A fatal assertion inside a helper leaves just the helper, so this wrapper is needed to stop
    // the test itself when the deal was not reached.
    ASSERT_NO_FATAL_FAILURE(RunToFirstDeal(start, 1));
    auto& ui = *GameEntryBase::UI;
    auto& controller = GameSolitaireService::Instance();
    Object& board = UIExtension::GetUIForm(ui, UIFormId::GameSolitaireForm)->Owner();
    CardTable* table = CardTable::Current();
    ASSERT_NE(table, nullptr);
    // One draw makes the move count positive. That lets the checks below tell a dialog that was
    // merely closed, which keeps the count, from a replay, which sets it to zero.
    start.Drive().Tap(table->StockHitArea().Path());
    start.Run(1);
    ASSERT_GT(GameDataManager::Instance().Moves, 0);
    // Taps the retry button and waits up to three seconds. It returns null instead of asserting,
    // as a fatal assertion cannot be used in a lambda with a return value; callers check the
    // result. The pointer is good for one opening, so it is fetched again each time.
    const auto openReplay = [&]() -> Object* {
        start.Drive().Tap(board.At("Bottom/Buttons/BtnRetry").Path());
        if (!start.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::GameReplayForm); }, 3)) return nullptr;
        return &UIExtension::GetUIForm(ui, UIFormId::GameReplayForm)->Owner();
    };
    Object* dialog = openReplay();
    ASSERT_NE(dialog, nullptr);
    // Read as soon as the form is open, while the panel is still small, and compared with the
    // scale a second later.
    const float opening = dialog->At("Center").LocalScale().x;
    start.Run(1);
    EXPECT_LT(opening, dialog->At("Center").LocalScale().x) << "the panel grows in";
    start.Drive().Tap(dialog->At("Center/BtnClose").Path());
    // One frame at 60 per second: too short for the fade, so a dialog that closed at once would be
    // caught here.
    start.Run(1.0f / 60);
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::GameReplayForm)) << "it fades out first";
    ASSERT_TRUE(start.Until([&] { return !UIExtension::HasUIForm(ui, UIFormId::GameReplayForm); }, 2));
    EXPECT_GT(GameDataManager::Instance().Moves, 0) << "closing changes nothing";

    dialog = openReplay();
    ASSERT_NE(dialog, nullptr);
    start.Run(1);
    start.Drive().Tap(dialog->At("Center/BtnReplay").Path());
    ASSERT_TRUE(start.Until([&] { return !UIExtension::HasUIForm(ui, UIFormId::GameReplayForm); }, 2));
    // The state must be Start and the dealing over before the stock is counted, as cards still on
    // their way would give a wrong number. The table pointer is the one from before the replay, so
    // the table has to outlive it.
    ASSERT_TRUE(start.Until([&] { return controller.GameState == PlayState::Start && !table->IsDealing(); }, 20));
    EXPECT_EQ(GameDataManager::Instance().Moves, 0);
    EXPECT_EQ(CardsOn(*table, rules::DECK_PIVOT), 24u) << "the deal starts again";
}

// While the shipped special-gold activity runs, every marked card that reaches a foundation
// sends its token to the activity counter, and each token credits the activity as it lands,
// also the last ones, which land after the win.
TEST(PlayRoad, WinningADealDuringTheGoldActivityCreditsEveryMarkedCard) {
    // Set before the start is built, so that the activity is already running when the first deal
    // marks its cards.
    QXTimeUtils::SetNetTimeMillis(ActivityManager::WindowMillis("2027-01-05 12:00:00"));
    Start start;
    ASSERT_NO_FATAL_FAILURE(RunToFirstDeal(start, 1));
    auto& ui = *GameEntryBase::UI;
    auto& controller = GameSolitaireService::Instance();

    auto& activities = ActivityManager::Instance();
    ASSERT_TRUE(activities.HasSpeColletActivity());
    const int activity = activities.GetSpeActivityId();
    // Kept now, because the list empties as the cards are collected; the last check needs the
    // original number.
    const auto marked = static_cast<int>(activities.MarkedCards().size());
    ASSERT_GE(marked, ActivityManager::kFewestMarks);
    ASSERT_EQ(activities.GetActivitySetData(activity)->SpeGold, 0);
    CardTable* table = CardTable::Current();
    ASSERT_NE(table, nullptr);
    // Adds one for each open card that shows a mark, then takes one off for each open card the
    // activity lists. Three shown and three listed give 0; a listed card without its mark gives -1
    // and an extra mark gives 1.
    int shown = 0;
    for (int id = 1; id <= rules::CARD_COUNT; ++id)
        if (auto* card = table->Item(id); card && card->isOpen) shown += card->IsSpeGoldShown();
    // The activity keeps card ids as text, while the table looks them up by number.
    for (const auto& id : activities.MarkedCards())
        if (auto* card = table->Item(std::stoi(id)); card && card->isOpen) --shown;
    EXPECT_EQ(shown, 0) << "open cards show their mark exactly when the activity lists them";

    // Every token in the air draws above the table.
    Object* screen = controller.GameForm ? controller.GameForm->FormObject() : nullptr;
    ASSERT_NE(screen, nullptr);
    int tokens = 0, hidden = 0;
    // Counts sightings, not tokens: one token in the air during ten calls adds ten. That is why
    // the test asks just for more than zero. A token counts as hidden when it has no canvas or
    // when its order is not above the table's.
    const auto watch = [&] {
        for (Object* child : screen->Children()) {
            if (child->Name().rfind("SpeGold ", 0) != 0) continue;
            ++tokens;
            const auto* canvas = child->Get<Canvas>();
            hidden += !canvas || canvas->EffectiveSortingOrder() <= CardTable::DrawOrderOf(table->Owner());
        }
    };
    // Wraps each condition so that the tokens are looked at whenever the wait tests it. The look
    // comes before the condition, so the moment at which a wait ends is covered too.
    ASSERT_EQ(play::PlayDealToWin([&](const std::function<bool()>& condition, float seconds) {
                  return start.Until(
                      [&] {
                          watch();
                          return condition();
                      },
                      seconds);
              }),
              "");
    ASSERT_TRUE(start.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::GameWinForm); }, 240));
    // Gives the last tokens, still in the air at the win, time to land and be credited before the
    // totals are compared.
    start.Run(3);
    EXPECT_GT(tokens, 0);
    EXPECT_EQ(hidden, 0) << "a token flies under the table";
    EXPECT_TRUE(activities.MarkedCards().empty()) << "every mark is collected";
    EXPECT_EQ(activities.GetActivitySetData(activity)->SpeGold, marked) << "every token credits one on landing";
}

}  // namespace
}  // namespace sol::game::test
