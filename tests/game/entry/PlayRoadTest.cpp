// The main road in the game as it starts: home, Play, and a table that answers the player.
#include <gtest/gtest.h>

#include "StartFixture.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "game/cards/CardTable.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "rules/Ids.h"
#include "tour/play/SolutionPlay.h"

namespace sol::game::test {
namespace {

// Cards on a pile, as the rules read the table (the listing may name the holder itself).
size_t CardsOn(const CardTable& table, int pile) {
    size_t n = 0;
    for (const auto& card : table.List(pile))
        n += !card.isRoot;
    return n;
}

TEST(PlayRoad, AFreshPlayerClosesTheGuideDrawsFromTheStockWinsTheDealAndClaimsItAtHome) {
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
    ASSERT_EQ(stock, 24u);
    start.Drive().Tap(table->StockHitArea().Path());
    start.Run(1);
    EXPECT_EQ(CardsOn(*table, rules::DECK_PIVOT), stock - 1) << "one card leaves the stock";
    EXPECT_EQ(CardsOn(*table, rules::WASTE_HOLDER), 1u);

    controller.OnUndoPressed();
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
    EXPECT_TRUE(start.Until(
        [&] {
            return !UIExtension::HasUIForm(ui, UIFormId::GameSolitaireForm) &&
                   UIExtension::HasUIForm(ui, UIFormId::HomeForm);
        },
        20))
        << "the claim leads home";
}

}  // namespace
}  // namespace sol::game::test
