// The table's small reads and marks: its text for feedback, whether its cards are open, the
// next empty foundation and the daily medal.
#include <string>

#include "TableFixture.h"
#include "engine/scene/Object.h"
#include "game/match/GameSettings.h"
#include "rules/Ids.h"
#include "services/setting/PlayerPrefs.h"

namespace sol::game::test {
namespace {

TEST_F(TableTest, TheFeedbackTextListsEveryPileBottomFirstWithEachCardsState) {
    Deal(DealA());
    // Deal A: column c holds the next c cards, only its top face up; the stock the 24 others.
    std::string expected;
    for (int pile : rules::THRON_PIVOT_IDS)
        expected += std::to_string(pile) + ":\n";
    int id = 1;
    for (int column = 1; column <= 7; ++column) {
        expected += std::to_string(rules::COMMUNITY_PIVOT_IDS[column - 1]) + ":";
        for (int k = 1; k <= column; ++k, ++id)
            expected += std::to_string(id) + (k == column ? ",1|" : ",0|");
        expected += "\n";
    }
    expected += std::to_string(rules::WASTE_HOLDER) + ":\n" + std::to_string(rules::DECK_PIVOT) + ":";
    const auto stock = Pile(rules::DECK_PIVOT);
    ASSERT_EQ(stock.size(), 24u);
    for (int card : stock)
        expected += std::to_string(card) + ",0|";
    expected += "\n";
    EXPECT_EQ(table->LogForEmail(), expected);

    // A view whose object is hidden reads -1.
    table->CardObject(1)->SetActive(false);
    const std::string hidden = table->LogForEmail();
    EXPECT_EQ(hidden.substr(0, hidden.find("-106")), "-101:\n-102:\n-103:\n-104:\n-105:1,-1|\n");
}

TEST_F(TableTest, OpenChecksLookAtTheColumnsOrAtEveryCard) {
    Deal(DealA());
    EXPECT_FALSE(table->IsTableCardsAllOpened()) << "closed cards under the column tops";
    EXPECT_FALSE(table->IsCardsAllOpened());
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        for (int id : Pile(column))
            table->Item(id)->openCard(true);
    EXPECT_TRUE(table->IsTableCardsAllOpened());
    EXPECT_FALSE(table->IsCardsAllOpened()) << "the stock is still closed";
    for (int id : Pile(rules::DECK_PIVOT))
        table->Item(id)->openCard(true);
    EXPECT_TRUE(table->IsCardsAllOpened());
}

TEST_F(TableTest, TheNextEmptyFoundationComesAfterTheCardsOwnWhichIsLookedAtLast) {
    Deal(DealA());
    const auto& f = rules::THRON_PIVOT_IDS;
    // The views alone count: the Ace of Spades on the second foundation, the Ace of Hearts on
    // the third.
    table->AddCards(f[1], 1, false);
    table->AddCards(f[2], 14, false);
    EXPECT_EQ(table->GetEmepyFoundation(1), f[3]) << "the fourth, before the first";
    EXPECT_EQ(table->GetEmepyFoundation(14), f[3]);
    EXPECT_EQ(table->GetEmepyFoundation(28), f[3]) << "a column card looks from the second foundation on";
    table->AddCards(f[3], 27, false);
    EXPECT_EQ(table->GetEmepyFoundation(1), f[0]) << "after the fourth comes the first";
    table->AddCards(f[0], 40, false);
    EXPECT_EQ(table->GetEmepyFoundation(1), 0) << "all four hold cards";
}

TEST_F(TableTest, TheDailyMedalIsMarkedUnderTheDayBeforeTheMonthAndTheYearWithoutLeadingZeros) {
    PlayerPrefs prefs(testing::TempDir() + "/medal_prefs.txt");
    PlayerPrefs::Install(&prefs);
    auto& options = GameSettings::Instance();
    options.calendarGameDay = 5;
    options.calendarGameMonth = 3;
    options.calendarGameYear = 2026;
    table->SaveMedalCurrentMonth();
    EXPECT_EQ(prefs.GetInt("432026"), 1);
    EXPECT_EQ(prefs.Count(), 1);
    PlayerPrefs::Install(nullptr);
}

}  // namespace
}  // namespace sol::game::test
