/*
 * Keeps two stored texts in step with memory: the rows of totals, and the list of single results
 * that feeds the averages and extremes. Load reads the rows first and the records after them, and
 * a failure in the rows empties both. UpdateStats changes one entry, recalculates from the records
 * and saves the rows. AddStats only appends and saves a record, so a new result reaches the
 * averages at the next UpdateStats or CalculateGameStats. The daily best score lives apart from
 * both, in two settings of its own.
 */
#include "game/match/StatisticsManager.h"

#include <algorithm>

#include "base/DateTime.h"
#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "framework/util/QXTimeUtils.h"
#include "game/match/SettingsStore.h"

namespace sol::game {
namespace {

/// Every row has one entry per game type; a stored record with other lengths is broken.
bool IsWellFormed(const StatisticsData& data) {
    // The other methods index the rows without a bounds check, so a short row must be caught here
    // before it is used.
    bool ok = true;
    ForEachField<StatisticsData>(
        [&](const auto& field) { ok = ok && (data.*(field.member)).size() == static_cast<size_t>(kGameTypeCount); });
    return ok;
}

bool ValidIndex(int index) { return index >= 0 && index < kGameTypeCount; }

}  // namespace

// A missing text and a broken one both end in ResetAllStats, which writes the zeros back and
// empties the stored records as well. The records are read only once the rows have proved sound.
void StatisticsManager::Load() {
    auto& store = MatchSettings();
    const std::string text = store.GetString(kStatsKey);
    if (text.empty()) {
        ResetAllStats();
        return;
    }
    try {
        statsData = FromJson<StatisticsData>(text);
        if (!IsWellFormed(statsData)) throw ParseError("a statistics row has the wrong length");
    } catch (const Error& e) {
        // Broken stored statistics start again from zeros rather than stopping every game.
        Log::Warning(std::string("stored statistics are unreadable and start from zeros: ") + e.what());
        ResetAllStats();
        return;
    }
    const int today = DateTime::Now().Day();
    if (store.GetInt(kDayKey, 0) != today) {
        statsData.dailyTopScore = StatisticsData::Zeros();
        store.SetInt(kDayKey, today);
    }
    GetSingleStats();
}

// Starts from an empty list, so a repeated call adds no duplicates. Each piece is parsed on its
// own, and a bad one costs that result alone.
void StatisticsManager::GetSingleStats() {
    gameStats.clear();
    const std::string text = MatchSettings().GetString(kRecordsKey);
    if (text.empty()) return;
    for (const auto& piece : Utf8::Split(text, '|')) {
        try {
            auto record = FromJson<SingleLevelStats>(piece);
            // A record can parse well and still carry a game type such as 6, which has no entry in
            // the rows.
            if (!ValidIndex(record.gameType)) throw ParseError("game type out of range");
            gameStats.push_back(record);
        } catch (const Error& e) {
            Log::Warning(std::string("a stored game result is unreadable and is dropped: ") + e.what());
        }
    }
}

// Counters, current streaks and the total score add value to the entry; the other kinds overwrite
// it without comparing, so the caller passes the final figure. With 10 games played a value of 1
// gives 11, while a top score of 1 replaces whatever was there.
void StatisticsManager::UpdateStats(int index, StatsType kind, int value) {
    if (!ValidIndex(index)) throw IndexError("game type index " + std::to_string(index));
    auto& d = statsData;
    switch (kind) {
        case StatsType::moves: d.movesData[index] = value; break;
        // Neither kind uses value: maxMoves is taken from the records, and the recalculation and
        // the save below still run.
        case StatsType::maxMoves:
        case StatsType::noCancellations: break;
        case StatsType::topScore: d.topScoreData[index] = value; break;
        case StatsType::gamesPlayed: d.gamesPlayedData[index] += value; break;
        case StatsType::gamesWon: d.gamesWonData[index] += value; break;
        case StatsType::winRate: d.winRateData[index] = value; break;
        case StatsType::shortestTime: d.shortestTimeData[index] = value; break;
        case StatsType::currentWinningStreak:
            d.currentWinningStreakData[index] += value;
            Log::Debug("Current Winning");
            break;
        case StatsType::currentLosingStreak: d.currentLosingStreakData[index] += value; break;
        case StatsType::maxWinningStreak: d.maxWinningStreakData[index] = value; break;
        case StatsType::totalScore: d.totalScoreData[index] += value; break;
        case StatsType::dailyTopScore: d.dailyTopScore[index] = value; break;
        case StatsType::noMagicWand: d.winNoMagic[index] += value; break;
        case StatsType::noUndo: d.winNoUndo[index] += value; break;
    }
    // The average score depends on totals that may just have changed, so the recalculation comes
    // before the save.
    CalculateGameStats();
    Save();
}

void StatisticsManager::AddStats(const SingleLevelStats& record) {
    gameStats.push_back(record);
    SaveSingleStats();
}

// Extremes are compared with the values already in the rows and can only grow here, while averages
// are computed anew from the records. A game type without records keeps the averages it had.
void StatisticsManager::CalculateGameStats() {
    std::vector<int> count(kGameTypeCount, 0), moveSum(kGameTypeCount, 0), timeSum(kGameTypeCount, 0);
    auto& d = statsData;
    for (const auto& r : gameStats) {
        const int t = r.gameType;
        if (!ValidIndex(t)) continue;
        if (d.longestTime[t] < r.time) d.longestTime[t] = r.time;
        if (d.maxMoves[t] == 0 || d.maxMoves[t] < r.moves) d.maxMoves[t] = r.moves;
        moveSum[t] += r.moves;
        timeSum[t] += r.time;
        ++count[t];
    }
    for (int t = 0; t < kGameTypeCount; ++t) {
        if (count[t] == 0) continue;
        // Integer division drops the fraction: wins of 100 and 151 seconds average 125.
        d.averageTime[t] = timeSum[t] / count[t];
        d.avgMoves[t] = moveSum[t] / count[t];
        // Unlike the two averages above, this one divides by games played rather than by records,
        // so the zero test is needed on its own.
        d.avgScoreData[t] = d.gamesPlayedData[t] == 0 ? 0 : d.totalScoreData[t] / d.gamesPlayedData[t];
    }
}

void StatisticsManager::Save() { MatchSettings().SetString(kStatsKey, ToJson(statsData)); }

void StatisticsManager::SaveSingleStats() {
    std::string text;
    for (size_t i = 0; i < gameStats.size(); ++i) {
        // The bar can separate records because their JSON holds only numbers, a flag and fixed
        // field names, none of which contains it.
        if (i) text += '|';
        text += ToJson(gameStats[i]);
    }
    MatchSettings().SetString(kRecordsKey, text);
}

// Both texts are written, so the next Load finds zeros instead of the old content.
void StatisticsManager::ResetAllStats() {
    gameStats.clear();
    statsData = StatisticsData{};
    SaveSingleStats();
    Save();
}

std::vector<SingleLevelStats> StatisticsManager::GetStatsByIdx(int index) const {
    std::vector<SingleLevelStats> out;
    for (const auto& r : gameStats)
        if (r.gameType == index) out.push_back(r);
    return out;
}

int StatisticsManager::GetTotalPlayerGame() const {
    int total = 0;
    for (int v : statsData.gamesPlayedData)
        total += v;
    return total;
}

// Standard scoring reads entries 0 and 1, otherwise 2 and 3; the first of each pair is draw 1, the
// second draw 3. All merges the pair in a way that depends on the row.
std::string StatisticsManager::GetStaticValueWidthGameType(StaticType row, bool standard, GameDrawModeType mode) const {
    const int a = standard ? 0 : 2;
    const int b = a + 1;
    if (mode != GameDrawModeType::All && mode != GameDrawModeType::Draw1 && mode != GameDrawModeType::Draw3) return "";
    const auto& d = statsData;
    enum class Join { Sum, SmallerNonZero, Larger };
    auto pick = [&](const std::vector<int>& v, Join join) {
        if (mode == GameDrawModeType::Draw1) return v[a];
        if (mode == GameDrawModeType::Draw3) return v[b];
        switch (join) {
            case Join::Sum: return v[a] + v[b];
            case Join::Larger: return std::max(v[a], v[b]);
            // Zero means nothing recorded yet, so it must not win as the smaller value: 0 and 95
            // give 95, 120 and 95 also give 95.
            case Join::SmallerNonZero: {
                const int lo = std::min(v[a], v[b]);
                return lo == 0 ? std::max(v[a], v[b]) : lo;
            }
        }
        return 0;
    };
    // Minutes do not roll over into hours: 125 seconds read 02:05 and 3725 seconds read 62:05.
    auto clock = [](int s) { return Format("{0:D2}:{1:D2}", s / 60, s % 60); };
    switch (row) {
        case StaticType::GamePlay: return std::to_string(pick(d.gamesPlayedData, Join::Sum));
        case StaticType::win: return std::to_string(pick(d.gamesWonData, Join::Sum));
        case StaticType::winStreak: return std::to_string(pick(d.currentWinningStreakData, Join::Sum));
        case StaticType::longestWingSteak: return std::to_string(pick(d.maxWinningStreakData, Join::Sum));
        case StaticType::winPerson: {
            const int played = pick(d.gamesPlayedData, Join::Sum);
            if (played == 0) return "0%";
            // Multiplying before dividing keeps the integer result useful: 7 wins in 9 games give
            // 700 / 9, shown as 77%.
            return Format("{0}%", pick(d.gamesWonData, Join::Sum) * 100 / played);
        }
        case StaticType::BestMove: return std::to_string(pick(d.movesData, Join::SmallerNonZero));
        case StaticType::MostMoves: return std::to_string(pick(d.maxMoves, Join::SmallerNonZero));
        case StaticType::AvgMoves: return std::to_string(pick(d.avgMoves, Join::SmallerNonZero));
        case StaticType::BestTime: return clock(pick(d.shortestTimeData, Join::SmallerNonZero));
        case StaticType::AvgTime: return clock(pick(d.averageTime, Join::SmallerNonZero));
        case StaticType::BestScore: return std::to_string(pick(d.topScoreData, Join::Larger));
        case StaticType::TotalScore: return std::to_string(pick(d.totalScoreData, Join::Sum));
        case StaticType::AvgScore: return std::to_string(pick(d.avgScoreData, Join::Larger));
        case StaticType::WinWithOutMagicWand: return std::to_string(pick(d.winNoMagic, Join::Sum));
        case StaticType::WinWithOutUndo: return std::to_string(pick(d.winNoUndo, Join::Sum));
    }
    return "";
}

// The stored best counts only if its date is the current day; otherwise it is set to 0 before the
// comparison. With 500 stored today, a score of 300 changes nothing but the time stamp.
void StatisticsManager::SetDailyBestScore(int score) {
    auto& store = MatchSettings();
    // The day of the game clock, which turns at midnight UTC+8 on every device.
    const DateTime now = QXTimeUtils::CurrentNetTime();
    const std::string nowText = now.Format("yyyy-MM-dd HH:mm:ss");
    // With no stored date the current time stands in, so a first call takes the same-day branch
    // and reads 0 as the best.
    const std::string stored = store.GetString(kDailyBestDayKey, nowText);
    const auto last = DateTime::TryParse(stored);
    int best = 0;
    if (last && QXTimeUtils::IsSameDay(*last, now)) {
        best = store.GetInt(kDailyBestScoreKey, 0);
    } else {
        store.SetInt(kDailyBestScoreKey, 0);
    }
    store.SetString(kDailyBestDayKey, nowText);
    if (best < score) store.SetInt(kDailyBestScoreKey, score);
}

int StatisticsManager::GetDailyBestScore() const { return MatchSettings().GetInt(kDailyBestScoreKey, 0); }

}  // namespace sol::game
