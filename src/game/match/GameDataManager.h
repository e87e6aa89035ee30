#pragma once
/// The scoreboard of the deal in play: moves, whole seconds, score, the idle-hint delays and
/// the flags of the auto-complete offer, the finish, the wand and undo. Lives in memory only;
/// it writes streaks and results into the statistics.
#include "framework/core/QXInstance.h"

namespace sol::game {

class GameDataManager : public QXInstance<GameDataManager> {
public:
    int Moves = 0;
    int Timer = 0;  // seconds
    int Score = 0;
    int HintTimer = 0;
    int HintFlyTimer = 0;
    bool IsGameWin = false;
    bool IsAllowBlinkHint = false;
    bool IsAllowAutoComplete = false;
    bool IsAllowFinish = false;
    bool IsUseMagicWand = false;
    bool IsUseUndo = false;

    void ReSet();
    /// Start of every deal and restart; the argument is not read.
    void InitScoring(bool isContinueGame);
    void AddScore(int points);
    void TryRefreshVegasScore();
    void SetBeginTimer(int seconds);
    void SetBeginMove(int moves);
    void AddMoves();
    void StartCountGame();
    void SetStopStatsAndSetting();
    void SetVegas(int) {}
    void SetStatsStreak();
    void SetStatsScoreAndTime(int score, int seconds, int moves);
    /// 0 to 5: draw one or three of standard, Vegas, cumulative Vegas scoring.
    int GetSolitaireType() const;
    int GetGameTypeIndex() const { return GetSolitaireType(); }
    bool HasDeckTurn() const;

private:
    friend class QXInstance<GameDataManager>;
    GameDataManager() = default;
};

}  // namespace sol::game
