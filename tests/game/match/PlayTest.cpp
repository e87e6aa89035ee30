// Whole deals played through the controller, as the table view reports the player's taps.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"

namespace sol::game::test {
namespace {

constexpr int kDealWId = 5000;

std::string RowsOf(int id, const std::string& deal, const std::string& types = "7", const std::string& values = "") {
    return "\t" + std::to_string(id) + "\t" + deal + "\t1\t" + types + "\t" + values + "\n";
}

/// Deals W as the unfinished chapter deal that the next game continues.
void DealW(Match& m, bool drawOne) {
    MatchSettings().SetInt("DeckId", kDealWId);
    m.NewGame(drawOne);
}

/// Empties the columns left to right by taps, then draws and taps the waste until the stock
/// and the waste are empty.
void PlayOut(Match& m) {
    for (int column : rules::COMMUNITY_PIVOT_IDS) {
        for (int guard = 0; !m.table.piles[column].empty() && guard < 20; ++guard)
            m.Tap(m.table.piles[column].back().id);
        ASSERT_TRUE(m.table.piles[column].empty()) << m.table.Describe();
    }
    auto& waste = m.table.piles[rules::WASTE_HOLDER];
    for (int guard = 0; !m.table.piles[rules::DECK_PIVOT].empty() && guard < 30; ++guard) {
        m.TapStock();
        while (!waste.empty()) {
            const size_t before = waste.size();
            m.Tap(waste.back().id);
            if (waste.size() == before) break;
        }
    }
    ASSERT_TRUE(waste.empty()) << m.table.Describe();
}

struct WholeDeal {
    bool drawOne;
    int score;
    int moves;
};

class DealWPlayed : public testing::TestWithParam<WholeDeal> {};

TEST_P(DealWPlayed, ScoresWinsOnceAndForgetsTheDeck) {
    Match m(RowsOf(kDealWId, kDealW));
    DealW(m, GetParam().drawOne);
    EXPECT_EQ(m.c.GetDeckId(), kDealWId);
    PlayOut(m);
    auto& board = GameDataManager::Instance();
    EXPECT_EQ(board.Score, GetParam().score);
    EXPECT_EQ(board.Moves, GetParam().moves);
    // The periodic checks find the foundations complete; later ones change nothing.
    for (int i = 0; i < 4; ++i)
        m.c.Update();
    m.Advance(0.6f);
    auto& stats = StatisticsManager::Instance().Data();
    const int type = GetParam().drawOne ? 0 : 1;
    EXPECT_EQ(stats.gamesWonData[type], 1);
    EXPECT_EQ(stats.gamesPlayedData[type], 1);
    EXPECT_EQ(stats.topScoreData[type], GetParam().score);
    EXPECT_EQ(m.c.GameState, PlayState::End);
    EXPECT_EQ(MatchSettings().GetInt("DeckId", -1), 0);
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20003"});
    // Marking a goal again after the win records no second win.
    m.c.SetConditionComplete(ConditonType::CompleteGame, true);
    EXPECT_EQ(stats.gamesWonData[type], 1);
    EXPECT_EQ(StatisticsManager::Instance().GameStats().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothDrawModes, DealWPlayed,
                         testing::Values(WholeDeal{true, 420, 76}, WholeDeal{false, 580, 60}),
                         [](const auto& info) { return info.param.drawOne ? "DrawOne" : "DrawThree"; });

TEST(Win, ANewDealDealtBeforeTheWinScreenShowsKeepsItAway) {
    Match m(RowsOf(kDealWId, kDealW));
    DealW(m, true);
    PlayOut(m);
    m.c.Update();
    ASSERT_EQ(m.c.GameState, PlayState::End);
    // A new deal is asked for in the moment before the win's screen (the scoring option
    // changed in the settings, say) and is dealt.
    m.c.OnNewGamePressed();
    m.table.FinishDeal();
    m.Advance(3.5f);
    EXPECT_TRUE(m.services.forms.empty()) << "the won deal's screen over the new one";
    EXPECT_EQ(m.c.GameState, PlayState::Start);
    // The won deal's own screen still follows its win when nothing came between.
    PlayOut(m);
    m.c.Update();
    m.Advance(0.6f);
    EXPECT_EQ(m.services.forms, std::vector<std::string>{"20003"});
}

TEST(Undo, TakesTwoTapsBackToTheDeal) {
    Match m(RowsOf(kDealWId, kDealW));
    DealW(m, true);
    const std::string dealt = m.table.Describe();
    m.Tap(14);
    m.Tap(1);
    auto& board = GameDataManager::Instance();
    EXPECT_EQ(board.Score, 30);
    EXPECT_EQ(ContinueManager::Instance().Steps().dataCardResumes.size(), 2u);
    m.c.OnUndoPressed();
    m.c.OnUndoPressed();
    EXPECT_EQ(m.table.Describe(), dealt);
    EXPECT_EQ(board.Score, 0);
    EXPECT_EQ(board.Moves, 4);  // an undo counts as a move
    EXPECT_FALSE(m.c.Excutor().HasCommands());
    EXPECT_TRUE(ContinueManager::Instance().Steps().dataCardResumes.empty());
    m.c.OnUndoPressed();  // nothing left: nothing happens
    EXPECT_EQ(board.Moves, 4);
}

TEST(Drop, ARunNeverGoesOntoAFoundationWhileASingleCardDropIsRecorded) {
    // Column 1 the Ace of Hearts; column 2 the 2 of Hearts over card 2; column 3 the Ace of
    // Spades over cards 3 and 4.
    std::string deal = "14,2,15,3,4,1";
    for (int id = 5; id <= rules::CARD_COUNT; ++id)
        if (id != 14 && id != 15) deal += "," + std::to_string(id);
    Match m(RowsOf(1, deal));
    m.NewGame(true);
    m.Tap(14);
    const int foundation = m.table.PileOf(14);
    ASSERT_TRUE(rules::IsFoundationId(foundation));
    auto& record = ContinueManager::Instance();
    auto& board = GameDataManager::Instance();
    m.services.sounds.clear();

    m.c.OnDropCard(1, 4, {-101, 15}, nullptr);
    EXPECT_EQ(m.table.PileOf(1), rules::COMMUNITY_PIVOT_IDS[1]);
    const auto& step = record.Steps().dataCardResumes.back();
    EXPECT_EQ((std::vector<int>{step.id, step.bestPlaceId, step.parentID, step.isOpen}),
              (std::vector<int>{1, 15, 4, false}));
    EXPECT_EQ(board.Moves, 2);
    EXPECT_EQ(m.services.sounds, std::vector<int>{ids::CardMoveStep});

    // The 2 of Hearts would go onto its Ace alone, but it carries the Ace of Spades.
    const std::string before = m.table.Describe();
    const size_t steps = record.Steps().dataCardResumes.size();
    const size_t undoable = m.c.Excutor().Count();
    m.c.OnDropCard(15, 2, {14, foundation}, nullptr);
    EXPECT_EQ(m.table.Describe(), before);
    EXPECT_EQ(record.Steps().dataCardResumes.size(), steps);
    EXPECT_EQ(m.c.Excutor().Count(), undoable);
    EXPECT_EQ(board.Moves, 2);
}

}  // namespace
}  // namespace sol::game::test
