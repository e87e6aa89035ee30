/*
 * Holds the running figures of a deal, pushes them to the game form when there is one, and passes
 * results on to the statistics. InitScoring resets the deal, the first counted move starts the
 * clock and the played-games count, and the streak and result methods book the outcome. The
 * scoring flags in GameSettings decide both how the score behaves and which statistics slot is
 * used.
 */
#include "game/match/GameDataManager.h"

#include "base/Log.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/StatisticsManager.h"

namespace sol::game {
namespace {
GameSolitaireService& Controller() { return GameSolitaireService::Instance(); }
void ShowScore(int score) {
    if (auto* form = Controller().GameForm) form->SetScore(score);
}
}  // namespace

void GameDataManager::ReSet() {
    Moves = Timer = Score = 0;
    IsGameWin = IsAllowBlinkHint = IsAllowAutoComplete = IsAllowFinish = false;
}

void GameDataManager::InitScoring(bool) {
    Moves = Timer = Score = 0;
    // The clock stays off until AddMoves counts a move, so time spent looking at a fresh deal is
    // not started here.
    Controller().IsStartTime = false;
    IsAllowBlinkHint = true;
    GameSettings::Instance().isGameStarted = false;
    IsGameWin = false;
    IsAllowAutoComplete = IsAllowFinish = true;
    ShowScore(Score);
}

void GameDataManager::AddScore(int points) {
    Score += points;
    // Only standard scoring stops at zero. With a score of 5 and -15 points it gives 0, while the
    // other modes go to -10.
    if (GameSettings::Instance().isStandardSet && Score < 0) Score = 0;
    ShowScore(Score);
    TryRefreshVegasScore();
}

void GameDataManager::TryRefreshVegasScore() {
    auto& s = GameSettings::Instance();
    if (!s.isCumulativeVegasSet) return;
    (s.isOneCardSet ? s.scoreComulativeVegasOne : s.scoreComulativeVegasThree) = Score;
    // The running total is part of the saved settings, so in cumulative Vegas each score change
    // writes the whole settings record.
    GameSettingManager::Instance().Set();
}

void GameDataManager::SetBeginTimer(int seconds) {
    Timer = seconds;
    if (auto* form = Controller().GameForm) form->SetTime(seconds);
}

void GameDataManager::SetBeginMove(int moves) {
    Moves = moves;
    if (auto* form = Controller().GameForm) form->SetMove(moves);
}

void GameDataManager::AddMoves() {
    Log::Debug("AddMoves  AddMoves");
    auto& c = Controller();
    // Moves count only while the game is in the Start state; in other states neither the counter
    // nor the clock is touched.
    if (c.GameState != PlayState::Start) return;
    ++Moves;
    if (c.GameForm) c.GameForm->SetMove(Moves);
    c.IsStartTime = true;
    if (Moves == 1) StartCountGame();
}

void GameDataManager::StartCountGame() {
    IsAllowBlinkHint = true;
    if (auto* view = Controller().GameFormHelper) view->EndGuide();
    auto& s = GameSettings::Instance();
    // This flag keeps a deal from being counted as played twice, should the move counter pass 1
    // again. InitScoring lowers it for the next deal.
    if (s.isGameStarted) return;
    s.isGameStarted = true;
    StatisticsManager::Instance().UpdateStats(GetSolitaireType(), StatsType::gamesPlayed, 1);
}

void GameDataManager::SetStopStatsAndSetting() { GameSettings::Instance().isGameWon = IsGameWin; }

void GameDataManager::SetStatsStreak() {
    auto& stats = StatisticsManager::Instance();
    const int index = GetSolitaireType();
    auto& d = stats.Data();
    if (!IsGameWin) {
        stats.UpdateStats(index, StatsType::currentLosingStreak, 1);
        d.currentWinningStreakData[index] = 0;
        stats.UpdateStats(index, StatsType::currentWinningStreak, 0);
    } else {
        stats.UpdateStats(index, StatsType::currentWinningStreak, 1);
        d.currentLosingStreakData[index] = 0;
        // The comparison must follow the update of the current streak, so that the win just booked
        // can raise the maximum.
        if (d.maxWinningStreakData[index] < d.currentWinningStreakData[index])
            stats.UpdateStats(index, StatsType::maxWinningStreak, d.currentWinningStreakData[index]);
    }
}

void GameDataManager::SetStatsScoreAndTime(int score, int seconds, int moves) {
    auto& stats = StatisticsManager::Instance();
    const int index = GetSolitaireType();
    auto& d = stats.Data();
    stats.AddStats(SingleLevelStats{moves, score, seconds, false, index});
    stats.UpdateStats(index, StatsType::gamesWon, 1);
    stats.UpdateStats(index, StatsType::totalScore, score);
    if (d.topScoreData[index] < score) stats.UpdateStats(index, StatsType::topScore, score);
    // A stored 0 means no best time yet. The less-than test alone could never replace it, as no
    // time is below 0; the moves below work the same way.
    if (d.shortestTimeData[index] == 0) stats.UpdateStats(index, StatsType::shortestTime, seconds);
    if (seconds < d.shortestTimeData[index]) stats.UpdateStats(index, StatsType::shortestTime, seconds);
    if (d.movesData[index] == 0) stats.UpdateStats(index, StatsType::moves, moves);
    if (moves < d.movesData[index]) stats.UpdateStats(index, StatsType::moves, moves);
    if (d.dailyTopScore[index] < score) stats.UpdateStats(index, StatsType::dailyTopScore, score);
    // The flag is read first and then lowered, so one use of the wand affects a single result;
    // undo is handled alike.
    if (!IsUseMagicWand) stats.UpdateStats(index, StatsType::noMagicWand, 1);
    IsUseMagicWand = false;
    if (!IsUseUndo) stats.UpdateStats(index, StatsType::noUndo, 1);
    IsUseUndo = false;
}

int GameDataManager::GetSolitaireType() const {
    const auto& s = GameSettings::Instance();
    const int draw3 = s.isOneCardSet ? 0 : 1;
    // The first flag set wins, in this order. Vegas with three cards gives 2 + 1 = 3, cumulative
    // Vegas with one card gives 4, and with no mode set the result is 0 for either draw.
    if (s.isStandardSet) return draw3;
    if (s.isVegasSet) return 2 + draw3;
    if (s.isCumulativeVegasSet) return 4 + draw3;
    return 0;
}

bool GameDataManager::HasDeckTurn() const { return GameSettings::Instance().countDeckTurn <= 0; }

}  // namespace sol::game
