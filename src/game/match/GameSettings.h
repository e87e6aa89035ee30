#pragma once
/// The game options and the flags that several screens share during play. Only data: every
/// subsystem reads and writes the fields directly; GameSettingManager saves the lasting part.
#include <array>
#include <string>

#include "framework/core/QXInstance.h"

namespace sol::game {

enum class OrientationType { Auto = 0, Portrait = 1, LandSpace = 2 };

class GameSettings : public QXInstance<GameSettings> {
public:
    OrientationType orientationType = OrientationType::Auto;
    bool isSoundSet = false;
    bool isStandardSet = false;
    bool isVegasSet = false;
    bool isCumulativeVegasSet = false;
    bool isOneCardSet = false;
    bool isNoticeSet = false;
    bool isFlipCardsSet = false;
    bool isAutoTapMoveSet = false;
    bool isAutoHintSet = false;
    bool isAutoBackDropSet = false;
    bool isHandSet = false;
    bool isScoreSet = false;
    bool isMoveTimeSet = false;
    bool isEffectSet = false;
    bool randomDeal = false;
    bool isSolutionMode = false;
    bool isAutoCompleteSet = false;
    bool isCongratsScreenSet = false;
    int visualPlayBackgroundSet = 11;
    int visualThemeSet = 0;
    int visualCardBacksSet = 10;
    int visualCardFacesSet = 10;
    int scoreComulativeVegasOne = 0;
    int scoreComulativeVegasThree = 0;
    int danceCurrentCounter = 14;
    /// Times the stock was turned over in this deal.
    int countDeckTurn = 1;
    std::array<int, 3> calendarRankLevelUp{7, 14, 31};
    int danceTotalCounter = 31;
    std::string playerName;
    int startDay = 1, startMonth = 1, startYear = 2022;
    int cellCurrentDay = 20;
    /// The deal in play is a daily challenge; never saved.
    bool isCalendarGame = false;
    bool isGameWon = false;
    std::array<std::string, 2> calendarData;
    int calendarGameDay = 0, calendarGameMonth = 0, calendarGameYear = 0;
    int calendarTryEarnPoints = 0;
    bool calendarIsOneCardSet = true;
    /// The deal in play was counted as played.
    bool isGameStarted = true;
    int MaxTimeRouletteNum = 10;
    std::string GuideFinishIds = "2|3|7|4";

private:
    friend class QXInstance<GameSettings>;
    GameSettings() = default;
};

}  // namespace sol::game
