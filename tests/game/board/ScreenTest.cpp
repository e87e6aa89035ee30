// The whole board, drawn: a game played by pointer events from the deal to the win.
#include "ScreenFixture.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"

namespace sol::game::test {
namespace {

TEST_F(ScreenTest, ADealtBoardDrawsItsTableAndControls) {
    Open(DealW());
    Picture("board-540x960");
    EXPECT_GT(driver->FramesDrawn(), 0u);
    ExpectConsistent();
    ExpectOnScreen();
}

}  // namespace
}  // namespace sol::game::test

namespace sol::game::test {
namespace {

struct WholeDeal {
    bool drawOne;
    int score, moves;
};

/// The board in both draw modes.
class WholeGame : public ScreenTest, public testing::WithParamInterface<WholeDeal> {
protected:
    WholeGame() : ScreenTest({.drawOne = GetParam().drawOne}) {}
};

TEST_P(WholeGame, ColumnTapsThenDrawsWinDealWOnceAndForgetTheDeck) {
    Open(DealW());
    // Each column is tapped empty from left to right, then the stock is drawn and the waste
    // top tapped until nothing is left.
    for (int column : rules::COMMUNITY_PIVOT_IDS) {
        for (int guard = 0; !Pile(column).empty() && guard < 20; ++guard) {
            Tap(Pile(column).back());
            Settle();
        }
        ASSERT_TRUE(Pile(column).empty()) << column;
    }
    for (int guard = 0; !Pile(rules::DECK_PIVOT).empty() && guard < 30; ++guard) {
        TapStock();
        Settle();
        while (!Pile(rules::WASTE_HOLDER).empty()) {
            const size_t before = Pile(rules::WASTE_HOLDER).size();
            Tap(Pile(rules::WASTE_HOLDER).back());
            Settle();
            if (Pile(rules::WASTE_HOLDER).size() == before) break;
        }
    }
    ASSERT_TRUE(Pile(rules::WASTE_HOLDER).empty());
    auto& scores = GameDataManager::Instance();
    EXPECT_EQ(scores.Score, GetParam().score);
    EXPECT_EQ(scores.Moves, GetParam().moves);
    ASSERT_TRUE(driver->StepUntil([&] { return c.GameState == PlayState::End; }, 300));
    driver->Wait(1.0f);
    const int type = GetParam().drawOne ? 0 : 1;
    EXPECT_EQ(StatisticsManager::Instance().Data().gamesWonData[type], 1);
    EXPECT_EQ(MatchSettings().GetInt("DeckId", -1), 0);
    EXPECT_EQ(std::count(services.forms.begin(), services.forms.end(), ids::GameWinForm), 1);
}

INSTANTIATE_TEST_SUITE_P(BothDrawModes, WholeGame, testing::Values(WholeDeal{true, 420, 76}, WholeDeal{false, 580, 60}),
                         [](const auto& info) { return info.param.drawOne ? "DrawOne" : "DrawThree"; });

}  // namespace
}  // namespace sol::game::test

namespace sol::game::test {
namespace {

struct Shape {
    PixelSize size;
    bool leftHand;
    const char* name;
};

/// The board mid-game on phone and tablet windows, upright and turned, in both hands.
class Shapes : public ScreenTest, public testing::WithParamInterface<Shape> {
protected:
    Shapes() : ScreenTest({.size = GetParam().size, .leftHand = GetParam().leftHand, .drawOne = false}) {}
};

TEST_P(Shapes, MidGameEveryCardAndControlIsOnScreenAndPlayable) {
    Open(DealW());
    for (int id : {14, 1, 27, 2})
        Tap(id);
    TapStock();
    Settle();
    Picture(std::string("board-") + GetParam().name);
    ExpectOnScreen();
    ExpectConsistent();
    // The top card of every column still answers a tap where it shows.
    const int before = GameDataManager::Instance().Moves;
    Tap(Pile(rules::COMMUNITY_PIVOT_IDS[2]).back());
    Settle();
    EXPECT_GT(GameDataManager::Instance().Moves, before);
}

INSTANTIATE_TEST_SUITE_P(Windows, Shapes,
                         testing::Values(Shape{{540, 960}, false, "540x960"}, Shape{{540, 960}, true, "540x960-left"},
                                         Shape{{405, 720}, false, "405x720"}, Shape{{405, 720}, true, "405x720-left"},
                                         Shape{{1280, 720}, false, "1280x720"},
                                         Shape{{1280, 720}, true, "1280x720-left"},
                                         Shape{{900, 1200}, false, "900x1200"},
                                         Shape{{900, 1200}, true, "900x1200-left"}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace sol::game::test

namespace sol::game::test {
namespace {

TEST_F(ScreenTest, TurningTheWindowOrChangingHandMidGameKeepsTheGameOnScreenAndPlayable) {
    Open(DealW());
    for (int id : {14, 1, 27})
        Tap(id);
    TapStock();
    Settle();
    const auto before = table->LogForEmail();
    // Every open card on top of a pile takes a press where it shows.
    auto playable = [&](int) {
        for (int pile : rules::COMMUNITY_PIVOT_IDS)
            if (!Pile(pile).empty() && !TakesTap(Pile(pile).back())) return false;
        return Pile(rules::WASTE_HOLDER).empty() || TakesTap(Pile(rules::WASTE_HOLDER).back());
    };
    Resize({960, 540});
    EXPECT_TRUE(table->IsLandscape());
    EXPECT_EQ(table->LogForEmail(), before) << "a turn moves no card between piles";
    ExpectOnScreen();
    EXPECT_TRUE(playable(2));
    Picture("turned");

    GameSettings::Instance().isHandSet = true;
    Step(10);
    EXPECT_TRUE(table->IsLeftHand());
    ExpectOnScreen();
    EXPECT_LT(form->At("Bottom/MagicWand").WorldPosition().x, 0) << "the wands follow the hand";
    EXPECT_TRUE(playable(3));

    Resize({540, 960});
    EXPECT_FALSE(table->IsLandscape());
    ExpectOnScreen();
    ExpectConsistent();
    EXPECT_TRUE(playable(4));
}

}  // namespace
}  // namespace sol::game::test
