// The daily challenge's data: day keys, month records and medals, the month list, and day
// deals read from an enciphered deck-solution file made outside the game with a stock AES-256
// CBC tool.
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "ProfileFixture.h"
#include "base/File.h"
#include "game/challenge/CalendarIOManager.h"
#include "game/match/GameSettings.h"
#include "services/setting/PlayerPrefs.h"

namespace sol::game::test {
namespace {

/// The profile fixture plus player preferences of its own.
class Calendar : public Profile {
public:
    // The body runs after prefs is built, so the installed pointer refers to a finished object.
    Calendar() : Profile(DateTime(2025, 3, 5, 10, 0, 0)), prefs(PrefsPath()) { PlayerPrefs::Install(&prefs); }
    // Uninstalling comes first because prefs is destroyed after this body, and the global pointer
    // must not outlast it.
    ~Calendar() { PlayerPrefs::Install(nullptr); }
    // The process id in the name keeps test processes that run at the same time from sharing one
    // file.
    static std::string PrefsPath() {
        return (std::filesystem::temp_directory_path() / ("calendar_prefs_" + std::to_string(::getpid()))).string();
    }
    CalendarIOManager& io = CalendarIOManager::Instance();
    PlayerPrefs prefs;
};

// Takes the day as the calendar shows it, from 1, while the stored keys count from 0: a win on day
// 10 lands under index 9. The date travels through the shared GameSettings, which
// PutWinCalendarGame reads.
void Win(int day, int month, int year) {
    auto& s = GameSettings::Instance();
    s.calendarGameDay = day, s.calendarGameMonth = month, s.calendarGameYear = year;
    CalendarIOManager::Instance().PutWinCalendarGame();
}

// The key joins day index, month and year. Index 4 becomes 04 but 9 stays a single digit, in the
// day and in the month alike. Saved records are found by these exact texts, so a change to the
// padding would lose them.
TEST(CalendarDays, KeysPadOnlyNumbersOfEightOrLess) {
    EXPECT_EQ(CalendarIOManager::DayKey(9, 3, 2025), "9032025");
    EXPECT_EQ(CalendarIOManager::DayKey(4, 3, 2025), "04032025");
    EXPECT_EQ(CalendarIOManager::DayKey(0, 9, 2022), "0092022");
    EXPECT_EQ(CalendarIOManager::DayKey(9, 9, 2022), "992022");
    EXPECT_EQ(CalendarIOManager::DayKey(24, 12, 2023), "24122023");
}

// The first win of a month writes a value for each of its days, 1 for the day won and 0 for the
// others. March gives 31 keys, from 00032025 to 30032025.
TEST(CalendarDays, AWinWritesTheWholeMonthOnceAndNeverTwice) {
    Calendar c;
    EXPECT_FALSE(c.io.HasMonthRanking(3, 2025));
    EXPECT_EQ(c.io.GetDayMedal(10, 3, 2025), 0);
    EXPECT_FALSE(c.io.IsMonthComplated(3, 2025));
    EXPECT_EQ(c.io.DayComplatedInMonth(3, 2025), 0);
    Win(10, 3, 2025);
    EXPECT_EQ(c.prefs.GetInt("9032025", -1), 1);
    EXPECT_EQ(c.prefs.GetString("00032025", "absent"), "0");
    EXPECT_EQ(c.prefs.GetString("30032025", "absent"), "0");
    EXPECT_EQ(c.prefs.Count(), 31);
    EXPECT_EQ(c.io.GetDayMedal(10, 3, 2025), 1);
    EXPECT_EQ(c.io.DayComplatedInMonth(3, 2025), 1);
    c.prefs.SetInt("00032025", 7);  // a stray value marks a day without being a win
    // Winning the same day again must not write the month anew, or the stray 7 would be gone. The
    // count stays at 1 because a 7 is not counted as a win.
    Win(10, 3, 2025);
    EXPECT_EQ(c.prefs.GetInt("00032025"), 7);
    EXPECT_EQ(c.io.DayComplatedInMonth(3, 2025), 1);

    Win(0, 3, 2025);
    Win(29, 2, 2023);  // no such day
    EXPECT_FALSE(c.io.HasMonthRanking(2, 2023));
    // February 2024 has 29 days, so the last index written is 28.
    Win(29, 2, 2024);
    EXPECT_TRUE(c.prefs.HasKey("28022024"));
    EXPECT_FALSE(c.prefs.HasKey("29022024") || c.prefs.HasKey("30022024"));
}

// The last column is the number of wins missing to the next medal: 13 of 30 needs 1 more for 14,
// and 14 of 30 needs 16 more for the whole month. Gold has no next medal and gives 0.
TEST(CalendarMedals, ThresholdsAreSevenFourteenAndTheWholeMonth) {
    struct Case {
        int won, days;
        MedalType medal;
        int next;
    } cases[] = {{30, 30, MedalType::Gold, 0},   {29, 30, MedalType::Silver, 1}, {14, 30, MedalType::Silver, 16},
                 {13, 30, MedalType::Bronze, 1}, {7, 30, MedalType::Bronze, 7},  {6, 30, MedalType::None, 1},
                 {10, 30, MedalType::Bronze, 4}, {0, 28, MedalType::None, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarIOManager::GetMedalType(c.won, c.days), c.medal) << c.won << "/" << c.days;
        EXPECT_EQ(CalendarIOManager::MedalToNextType(c.won, c.days), c.next) << c.won << "/" << c.days;
    }
}

TEST(CalendarMonths, AFullMonthIsGoldAndTheListStopsAtTheFirstGap) {
    Calendar c;
    // Slots are day indexes from 0. Filling 30 of them completes April but leaves the last day of
    // January open.
    CalendarIOManager::MonthArray all{};
    for (int i = 0; i < 30; ++i)
        all[i] = 1;
    c.io.SaveMonthRanking(4, 2022, all);
    c.io.SaveMonthRanking(1, 2022, all);
    CalendarIOManager::MonthArray some{};
    some[0] = some[1] = 1;
    c.io.SaveMonthRanking(2, 2022, some);
    EXPECT_TRUE(c.io.IsMonthComplated(4, 2022));
    EXPECT_FALSE(c.io.IsMonthComplated(1, 2022));  // January has 31 days

    // January and February 2022 have records and March has none, so the scan stops there. April is
    // saved but is not reached.
    const auto list = c.io.InitTournament();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Month, 1);
    EXPECT_EQ(list[0].Earn, 30);
    EXPECT_EQ(list[0].Total, 31);
    EXPECT_EQ(list[0].Medal, MedalType::Silver);
    EXPECT_EQ(list[1].Month, 2);
    EXPECT_EQ(list[1].Earn, 2);
    EXPECT_EQ(c.io.CreateTournamentData(4, 2022).Medal, MedalType::Gold);

    const auto jan = CalendarIOManager::GetMonthRankingData(1, 2022, list);
    EXPECT_EQ(jan.NeedToNext, 0);
    EXPECT_EQ(jan.Earn, 30);
    const auto feb = CalendarIOManager::GetMonthRankingData(2, 2022, list);
    // Two wins of the seven that bronze needs leave five.
    EXPECT_EQ(feb.NeedToNext, 5);
    // The lookup searches the given list and not the preferences, so April is missing here
    // although its record exists. The -1 values tell a missing month from one with no wins.
    const auto missing = CalendarIOManager::GetMonthRankingData(4, 2022, list);
    EXPECT_EQ(missing.Earn, -1);
    EXPECT_EQ(missing.Total, -1);
    EXPECT_EQ(missing.Medal, MedalType::None);
}

TEST(CalendarMonths, TheScanEndsWhenNoMonthHasRecords) {
    Calendar c;
    EXPECT_TRUE(c.io.InitTournament().empty());
}

// These values belong to the stored fixture file and have to change together with it. A copy is
// returned, so a test can spoil one field without touching the others.
DeckCipherSettings FixtureCipher() {
    return {"Wandering", "org.vestany.solitaire", "4817", "ZWZnaGlqa2xtbm9wcXJzdA==", "ycrLzM3Oz9DR0tPU1dbX2A=="};
}

// Stands in for the game's deck loader: the folder before the first slash is dropped, so
// Deck/OneCardData_1 is read as OneCardData_1 from the fixture folder. A missing file gives an
// empty result, not an error.
std::optional<Bytes> ReadFixture(const std::string& path) {
    std::ifstream in(std::string(PROFILE_FIXTURES) + "/" + path.substr(path.find('/') + 1), std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(DeckFiles, AStockAesFileDeciphersToItsDeals) {
    const auto bytes = ReadFixture("Deck/OneCardData_1");
    ASSERT_TRUE(bytes);
    const SolutionAsset asset(*bytes, FixtureCipher());
    EXPECT_EQ(asset.Lines().size(), 6u);
    EXPECT_EQ(asset.Count(), 2);
    // Get may return either deal, so twenty calls check that nothing else comes out.
    for (int i = 0; i < 20; ++i) {
        const auto deal = asset.Get();
        EXPECT_TRUE(deal[0] == "1,2,3 deal one" || deal[0] == "4,5,6 deal two") << deal[0];
        EXPECT_EQ(deal[1], "");
    }
    // One wrong setting must end in an error and not in garbled deals. A missing word is refused
    // as a bad argument.
    auto wrong = FixtureCipher();
    wrong.DeckSalt = "4818";
    EXPECT_THROW(SolutionAsset(*bytes, wrong), Error);
    wrong = FixtureCipher();
    wrong.Word.clear();
    EXPECT_THROW(SolutionAsset(*bytes, wrong), ArgumentError);
}

// A day's deal is kept under its day key with D1 and D2 appended. Both failures, missing cipher
// settings and a missing file, must leave no such key, since a stored failure would block a later
// success.
TEST(DeckFiles, ADayDealIsCachedAndAFailureCachesNothing) {
    Calendar c;
    GameSettings::Instance().isOneCardSet = true;
    std::vector<std::string> asked;
    c.io.SetDeckLoader([&](const std::string& path) {
        asked.push_back(path);
        return ReadFixture(path);
    });
    c.io.SetCipherSettings({});  // nothing configured
    EXPECT_FALSE(c.io.GetDayChallenge(9, 3, 2025));
    EXPECT_FALSE(c.prefs.HasKey("9032025D1"));

    c.io.SetCipherSettings(FixtureCipher());
    const auto deal = c.io.GetDayChallenge(9, 3, 2025);
    ASSERT_TRUE(deal);
    EXPECT_EQ(asked.back(), "Deck/OneCardData_1");
    EXPECT_EQ(c.prefs.GetString("9032025D1"), (*deal)[0]);
    EXPECT_TRUE(c.prefs.HasKey("9032025D2"));
    // Changing the stored text shows where the next answer comes from: a fresh read of the file
    // could not return it.
    c.prefs.SetString("9032025D1", "kept");
    const auto again = c.io.GetDayChallenge(9, 3, 2025);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)[0], "kept");
    // Three requests led to two loads, as the repeated day was answered from the preferences.
    EXPECT_EQ(asked.size(), 2u);

    // This flag selects the deck file, so the path changes from OneCardData to ThreeCardData.
    GameSettings::Instance().isOneCardSet = false;
    EXPECT_FALSE(c.io.GetDayChallenge(8, 3, 2025));  // no three-card file in the fixture
    EXPECT_EQ(asked.back(), "Deck/ThreeCardData_1");
    EXPECT_FALSE(c.prefs.HasKey("08032025D1"));
}

}  // namespace
}  // namespace sol::game::test
