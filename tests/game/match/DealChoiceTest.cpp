// Which deck row is dealt, how a deal text becomes cards, restarts and the streaks of a
// deal left behind.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "services/datatable/DataTableComponent.h"
#include "support/LogWatch.h"

namespace sol::game::test {
namespace {

// Deal A and deal W alternate, so neighbouring rows differ: Rows(3, 1, 2) gives ids 2, 3 and 4
// with the deals A, W and A.
std::string Rows(int count, int group = 1, int firstId = 1) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\t" + std::to_string(firstId + i) + "\t" + (i % 2 ? kDealW : DealA()) + "\t" + std::to_string(group) +
                "\t7\t\n";
    return text;
}

/// Wins the deal in play at once by its only goal.
void Win(Match& m) {
    // Card 1 lies face up in both deals, alone in column 1 of A and on top of column 2 of W, so
    // one tap meets this goal whichever row was dealt.
    m.c.ChapterConditonInit({ConditonType::CollectCard}, "1");
    m.Tap(1);
    ASSERT_TRUE(m.c.isAllConditionComplete);
}

TEST(DeckParse, OpensTheTopOfEachColumnOnly) {
    Match m;
    std::string solver;
    const auto cards = m.c.DeckParse(DealA(), solver);
    ASSERT_EQ(cards.size(), 52u);
    EXPECT_EQ(solver, "1");
    std::vector<int> open;
    for (const auto& card : cards)
        if (card.isOpened) open.push_back(card.id);
    // Column n takes n cards and opens its last, so the open ids of deal A are the running sums 1,
    // 1+2=3, 3+3=6 and so on up to 28.
    EXPECT_EQ(open, (std::vector<int>{1, 3, 6, 10, 15, 21, 28}));
    EXPECT_EQ(cards[13].suit, 1);
    EXPECT_EQ(cards[13].rank, 1);
    // Too few cards, an empty text, a repeated card and a non-number must each throw instead of
    // yielding a partial deal.
    for (const char* bad : {"1,2,3", "", "1,1,2", "x"})
        EXPECT_THROW(m.c.DeckParse(bad, solver), ParseError) << bad;
}

TEST(DeckChoice, ANewPlayerGetsTheGroupInOrderThenAtRandomButNeverItsLastRow) {
    // Ids 100 to 102 belong to group 3, so a draw from the wrong group would break the bound of 5
    // below, just as row 5 itself would.
    Match m(Rows(5) + Rows(3, 3, 100));
    std::vector<int> dealt;
    for (int deal = 0; deal < 4; ++deal) {
        m.NewGame();
        dealt.push_back(m.c.GetDeckId());
        Win(m);
    }
    EXPECT_EQ((std::vector<int>(dealt.begin(), dealt.begin() + 4)), (std::vector<int>{1, 2, 3, 4}));
    for (int deal = 0; deal < 20; ++deal) {
        m.NewGame();
        EXPECT_LT(m.c.GetDeckId(), 5);
        Win(m);
    }
    // Every choice counts, also one drawn again because it repeated the deal just played.
    EXPECT_GE(MatchSettings().GetInt("BaseDeckLevel"), 24);
}

TEST(DeckChoice, AnUnfinishedDealComesBackUntilItIsWon) {
    Match m(Rows(5));
    m.NewGame();
    EXPECT_EQ(m.c.GetDeckId(), 1);
    m.Tap(1);
    m.c.LogGameFail();
    m.NewGame();
    EXPECT_EQ(m.c.GetDeckId(), 1);
    EXPECT_EQ(m.c.mGameLostNum, 1);
    Win(m);
    // The default of -1 tells a stored 0, which marks the deal as won, from a missing key.
    EXPECT_EQ(MatchSettings().GetInt("DeckId", -1), 0);
    m.NewGame();
    EXPECT_EQ(m.c.GetDeckId(), 2);
}

TEST(DeckChoice, AWonDealNeverComesStraightBackWhileItsGroupHasAnotherRow) {
    // With two rows, no repeats means that the draws alternate, so the last row has to be dealt
    // too; three rows leave more choice.
    for (int rows : {2, 3}) {
        SCOPED_TRACE(rows);
        Match m(Rows(rows));
        MatchSettings().SetInt("BaseDeckLevel", 10);  // past the fixed order: every choice is drawn
        int last = 0, repeats = 0;
        for (int deal = 0; deal < 1500; ++deal) {
            MatchSettings().SetInt("DeckId", 0);  // the deal in play was won
            m.c.GetNewDeck();
            repeats += m.c.GetDeckId() == last;
            last = m.c.GetDeckId();
        }
        EXPECT_EQ(repeats, 0);
    }
}

TEST(DeckChoice, AGroupOfOneRowDealsItAgainInsteadOfSearchingForever) {
    Match m(Rows(1));
    for (int deal = 0; deal < 3; ++deal) {
        m.NewGame();
        EXPECT_EQ(m.c.GetDeckId(), 1);
        Win(m);
    }
}

TEST(DeckChoice, ABrokenDealIsSkippedBeforeAnythingChanges) {
    Match m("\t1\t1,2,3\t1\t7\t\n" + Rows(3, 1, 2));
    sol::test::ExpectErrorLog("deck row 1 cannot be dealt");
    m.NewGame();
    EXPECT_EQ(m.c.GetDeckId(), 2);
    EXPECT_EQ(m.table.piles[rules::DECK_PIVOT].size(), 24u);
}

TEST(DeckChoice, TheDeveloperRowIsDealtEveryTime) {
    Match m(Rows(5));
    // Set once, the row outlasts a win: both deals give row 4, where the normal order would give 1
    // and then 2.
    m.c.DevDeckInfo = GameEntryBase::DataTable->GetDataTable<CFDecksInfo>()->GetDataRow(4);
    for (int deal = 0; deal < 2; ++deal) {
        m.NewGame();
        EXPECT_EQ(m.c.GetDeckId(), 4);
        Win(m);
    }
}

TEST(DailyChallenge, BeforeAnyChapterDealItIsPlayedToCompletion) {
    Match m(Rows(3));
    // As the calendar starts a challenge.
    GameSettings::Instance().isCalendarGame = true;
    m.c.IsStartingNew = true;
    m.c.ChallengeDeckInfo = GameEntryBase::DataTable->GetDataTable<CFChallengeDecksInfo>()->GetDataRow(20260101);
    // The row comes from the stores and not from Rows, so the test stops here if it is absent;
    // Value() is read through this pointer below.
    ASSERT_TRUE(m.c.ChallengeDeckInfo);
    m.NewGame();
    EXPECT_EQ(m.c.GetDeckId(), 20260101);
    EXPECT_EQ(m.c.mNeedCondition, std::vector<int>{ConditonType::CompleteGame});
    m.c.Update();
    EXPECT_FALSE(m.c.isAllConditionComplete);
    const std::string& deal = m.c.ChallengeDeckInfo->Value();
    // Column 1 holds one card, the first of the deal text, so comparing it with the number before
    // the first comma shows which deal lies on the table.
    EXPECT_EQ(std::to_string(m.table.piles[rules::COMMUNITY_PIVOT_IDS[0]].front().id), deal.substr(0, deal.find(',')));
}

TEST(DailyChallenge, WithNoRowForTheDayAChapterDealIsDealt) {
    Match m(Rows(3));
    GameSettings::Instance().isCalendarGame = true;
    m.c.IsStartingNew = true;
    m.NewGame();
    EXPECT_EQ(m.c.GetDeckId(), 1);
    Win(m);
    // The match still counts as a calendar game, although the row dealt is a chapter row.
    EXPECT_EQ(m.services.calendarWins, 1);
}

TEST(Restart, KeepsTheDealAndZeroesTheBoard) {
    Match m(Rows(3));
    m.NewGame();
    const std::string dealt = m.table.Describe();
    m.Tap(1);
    m.Second();
    m.c.OnRestartPressed();
    EXPECT_EQ(m.c.GameState, PlayState::End);
    m.table.FinishDeal();
    auto& board = GameDataManager::Instance();
    EXPECT_EQ(m.table.Describe(), dealt);
    EXPECT_EQ(board.Moves + board.Timer + board.Score, 0);
    EXPECT_FALSE(m.c.Excutor().HasCommands());
    EXPECT_EQ(m.c.GameState, PlayState::Start);
}

TEST(Streaks, LeavingAWonDealChangesNoStreak) {
    Match m(Rows(3));
    m.NewGame();
    Win(m);
    // A reference, so the later checks read the live counters; index 0 is draw-one, the default of
    // NewGame.
    const auto& d = StatisticsManager::Instance().Data();
    EXPECT_EQ(d.currentWinningStreakData[0], 1);
    m.c.LogGameFail();
    EXPECT_EQ(d.currentWinningStreakData[0], 1);
    EXPECT_EQ(d.maxWinningStreakData[0], 1);
    m.NewGame();
    m.Tap(1);
    m.c.LogGameFail();  // a deal left unwon ends the streak
    EXPECT_EQ(d.currentWinningStreakData[0], 0);
    EXPECT_EQ(d.currentLosingStreakData[0], 1);
    EXPECT_EQ(d.maxWinningStreakData[0], 1);
    // LogGameFail ran twice but one fail was reported: the call after the win never reached the
    // services.
    EXPECT_EQ(m.services.fails, 1);
}

TEST(CreateCommand, DrawsThreeAsOneStepAndTheWandMarkerEmptiesTheHistory) {
    Match m(Rows(3));
    m.NewGame(false);
    m.c.CreateCommand(0, 0, 3, 1, false);
    EXPECT_EQ(m.table.piles[rules::WASTE_HOLDER].size(), 3u);
    EXPECT_EQ(m.c.Excutor().Count(), 1u);
    // Card 1 lies face up in column 1, so this tap adds a step of its own; the count of 1 after
    // the marker is then the marker alone.
    m.Tap(1);
    m.c.CreateCommand(0, 0, 0, 5, false);
    EXPECT_EQ(m.c.Excutor().Count(), 1u);
    m.c.OnUndoPressed();  // undoing the marker changes nothing on the table
    EXPECT_EQ(m.table.piles[rules::WASTE_HOLDER].size(), 3u);
}

}  // namespace
}  // namespace sol::game::test
