/*
 * StatisticsData holds one row per statistic, and SingleLevelStats holds the results from which
 * some of those rows are derived. StatsType selects the row that UpdateStats changes, whereas
 * StaticType and GameDrawModeType select what is formatted as text for display. Loading happens in
 * InitData, and the manager then works on its copies in memory and writes whole texts back.
 */
#pragma once
/// The player's statistics per game type: games played and won, streaks, scores, times and
/// moves, with the averages and extremes derived from one result record per won game. Saved
/// as JSON in the settings store after every change.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/Record.h"
#include "framework/core/QXInstance.h"
#include "game/shell/Constant.h"

namespace sol::game {

/// Game types, the index of every statistic: draw 1 and draw 3 of standard, Vegas and
/// cumulative Vegas scoring.
inline constexpr int kGameTypeCount = 6;

// A new statistic needs both a row here and an entry in Fields, since the length check after
// loading walks the fields. Every row must keep kGameTypeCount entries.
struct StatisticsData {
    using Row = std::vector<int>;
    // The parentheses matter: they make six zeros, where braces would make a list of the two
    // values 6 and 0.
    static Row Zeros() { return Row(kGameTypeCount, 0); }
    Row movesData = Zeros(), topScoreData = Zeros(), totalScoreData = Zeros(), dailyTopScore = Zeros();
    Row gamesPlayedData = Zeros(), gamesWonData = Zeros(), winRateData = Zeros(), shortestTimeData = Zeros();
    Row currentWinningStreakData = Zeros(), currentLosingStreakData = Zeros(), maxWinningStreakData = Zeros();
    Row maxMoves = Zeros(), longestTime = Zeros(), averageTime = Zeros(), noCancellations = Zeros();
    Row avgScoreData = Zeros(), avgMoves = Zeros(), winNoMagic = Zeros(), winNoUndo = Zeros();

    // Pairs each stored name with its member, so the names are part of the saved format.
    static constexpr auto Fields() {
        using S = StatisticsData;
        return std::tuple{Field{"movesData", &S::movesData},
                          Field{"topScoreData", &S::topScoreData},
                          Field{"totalScoreData", &S::totalScoreData},
                          Field{"dailyTopScore", &S::dailyTopScore},
                          Field{"gamesPlayedData", &S::gamesPlayedData},
                          Field{"gamesWonData", &S::gamesWonData},
                          Field{"winRateData", &S::winRateData},
                          Field{"shortestTimeData", &S::shortestTimeData},
                          Field{"currentWinningStreakData", &S::currentWinningStreakData},
                          Field{"currentLosingStreakData", &S::currentLosingStreakData},
                          Field{"maxWinningStreakData", &S::maxWinningStreakData},
                          Field{"maxMoves", &S::maxMoves},
                          Field{"longestTime", &S::longestTime},
                          Field{"averageTime", &S::averageTime},
                          Field{"noCancellations", &S::noCancellations},
                          Field{"avgScoreData", &S::avgScoreData},
                          Field{"avgMoves", &S::avgMoves},
                          Field{"winNoMagic", &S::winNoMagic},
                          Field{"winNoUndo", &S::winNoUndo}};
    }
};

/// One won game.
struct SingleLevelStats {
    int moves = 0;
    int score = 0;
    int time = 0;  // seconds
    bool isNocancellations = false;
    // Index into the rows, 0 to 5; a stored record with another value is dropped on reading.
    int gameType = 0;
    static constexpr auto Fields() {
        using S = SingleLevelStats;
        return std::tuple{Field{"moves", &S::moves}, Field{"score", &S::score}, Field{"time", &S::time},
                          Field{"isNocancellations", &S::isNocancellations}, Field{"gameType", &S::gameType}};
    }
};

// Averages and the longest time have no kind of their own, because they come only from the
// records.
enum class StatsType {
    moves = 0,
    maxMoves = 1,
    noCancellations = 2,
    topScore = 3,
    gamesPlayed = 4,
    gamesWon = 5,
    winRate = 6,
    shortestTime = 7,
    currentWinningStreak = 8,
    currentLosingStreak = 9,
    maxWinningStreak = 10,
    totalScore = 11,
    dailyTopScore = 12,
    noMagicWand = 13,
    noUndo = 14,
};

/// The rows of the statistics screen.
enum class StaticType {
    GamePlay = 0,
    win = 1,
    winStreak = 2,
    longestWingSteak = 3,
    winPerson = 4,
    BestMove = 5,
    MostMoves = 6,
    AvgMoves = 7,
    BestTime = 8,
    AvgTime = 9,
    BestScore = 10,
    TotalScore = 11,
    AvgScore = 12,
    WinWithOutMagicWand = 13,
    WinWithOutUndo = 14,
};

// Draw1 and Draw3 read a single entry of a row; All combines the two.
enum class GameDrawModeType { All = 0, Draw1 = 1, Draw3 = 2 };

// Rows and records are separate members with separate saves, so a change to one does not store the
// other.
class StatisticsManager : public QXInstance<StatisticsManager> {
public:
    // The first key holds the rows as one JSON object, the second the records as JSON objects
    // joined by bars.
    static constexpr std::string_view kStatsKey = Constant::Setting::StatisticsGameKey;
    static constexpr std::string_view kRecordsKey = Constant::Setting::StatisticsGameAllKey;
    static constexpr std::string_view kDayKey = Constant::Setting::StatisticsDay;
    // These two belong together: the score is compared only after the stored date and time have
    // been checked against the current day.
    static constexpr std::string_view kDailyBestDayKey = Constant::Setting::WinDailyBestDay;
    static constexpr std::string_view kDailyBestScoreKey = Constant::Setting::WinDailyBestScore;

    void InitData() override { Load(); }
    /// Reads the stored statistics; a stored text that does not parse starts from zeros.
    void Load();
    /// Applies one change at a game-type index 0 to 5, then recalculates and saves.
    void UpdateStats(int index, StatsType kind, int value);
    // Saves the records but leaves the rows alone; call it before UpdateStats so that the
    // recalculation there includes the new result.
    void AddStats(const SingleLevelStats& record);
    // Changes only memory; Save has to follow for the result to be stored.
    void CalculateGameStats();
    void Save();
    void SaveSingleStats();
    // Replaces the records in memory with the stored ones.
    void GetSingleStats();
    void ResetAllStats();
    // Returns copies in the order they were added, so changing them does not touch the statistics.
    std::vector<SingleLevelStats> GetStatsByIdx(int index) const;
    int GetTotalPlayerGame() const;
    // Gives an empty string for a row or mode outside the enums, and 0% when no game was played.
    std::string GetStaticValueWidthGameType(StaticType row, bool standard, GameDrawModeType mode) const;
    // Keeps the higher of score and the best already stored for the current day.
    void SetDailyBestScore(int score);
    int GetDailyBestScore() const;
    void Init() {}

    const StatisticsData& Data() const { return statsData; }
    // Changes made through this reference stay in memory until Save or UpdateStats runs, and they
    // must not alter the length of a row.
    StatisticsData& Data() { return statsData; }
    const std::vector<SingleLevelStats>& GameStats() const { return gameStats; }

private:
    friend class QXInstance<StatisticsManager>;
    // Private, so that only the QXInstance base named as friend can create the manager.
    StatisticsManager() = default;

    StatisticsData statsData;
    // Oldest first; grows by one with each AddStats and is emptied only by a reset or a reload.
    std::vector<SingleLevelStats> gameStats;
};

}  // namespace sol::game
