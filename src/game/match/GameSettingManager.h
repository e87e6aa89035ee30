#pragma once
/// Saves the lasting part of the game options as one JSON record under "GameSetting" and reads
/// it back once at start-up; also the two raw text slots of the match record.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "base/Record.h"
#include "framework/core/QXInstance.h"
#include "game/shell/Constant.h"

namespace sol::game {

/// The saved record. The nine statistic texts are always written empty: older readers of
/// the record expect the members to be there. A new record holds a new player's options, so a
/// member that a saved text lacks reads as what a first start gives.
struct GameSettingData {
    bool isSoundSet = true, isStandardSet = true, isVegasSet = false, isComulativeVegasSet = false;
    bool isOneCardSet = true, isAutoTapMoveSet = true, isAutoHintSet = true, isAutoBackDropSet = false;
    bool isHandSet = false, isScoreSet = true, isMoveTimeSet = true, isEffectSet = true;
    bool isAutoCompleteSet = false, isCongratsScreenSet = true;
    int visualThemeSet = 0, visualPlayBackgroundSet = 11, visualCardBacksSet = 10, visualCardFacesSet = 10;
    int orientationType = 0;
    std::string data1, data2;
    int scoreComulativeVegasOne = 0, scoreComulativeVegasThree = 0, countDeckTurn = 1;
    std::string moves, topScore, gamesPlayed, gamesWon, winRate, shortestTime, currentWinningStreak,
        currentLosingStreak, maxWinningStreak;
    int danceCurrentCounter = 0;
    std::string GuideFinishIds;
    bool isNoticeSet = true;

    static constexpr auto Fields() {
        using D = GameSettingData;
        return std::tuple{Field{"isSoundSet", &D::isSoundSet},
                          Field{"isStandardSet", &D::isStandardSet},
                          Field{"isVegasSet", &D::isVegasSet},
                          Field{"isComulativeVegasSet", &D::isComulativeVegasSet},
                          Field{"isOneCardSet", &D::isOneCardSet},
                          Field{"isAutoTapMoveSet", &D::isAutoTapMoveSet},
                          Field{"isAutoHintSet", &D::isAutoHintSet},
                          Field{"isAutoBackDropSet", &D::isAutoBackDropSet},
                          Field{"isHandSet", &D::isHandSet},
                          Field{"isScoreSet", &D::isScoreSet},
                          Field{"isMoveTimeSet", &D::isMoveTimeSet},
                          Field{"isEffectSet", &D::isEffectSet},
                          Field{"isAutoCompleteSet", &D::isAutoCompleteSet},
                          Field{"isCongratsScreenSet", &D::isCongratsScreenSet},
                          Field{"visualThemeSet", &D::visualThemeSet},
                          Field{"visualPlayBackgroundSet", &D::visualPlayBackgroundSet},
                          Field{"visualCardBacksSet", &D::visualCardBacksSet},
                          Field{"visualCardFacesSet", &D::visualCardFacesSet},
                          Field{"orientationType", &D::orientationType},
                          Field{"data1", &D::data1},
                          Field{"data2", &D::data2},
                          Field{"scoreComulativeVegasOne", &D::scoreComulativeVegasOne},
                          Field{"scoreComulativeVegasThree", &D::scoreComulativeVegasThree},
                          Field{"countDeckTurn", &D::countDeckTurn},
                          Field{"moves", &D::moves},
                          Field{"topScore", &D::topScore},
                          Field{"gamesPlayed", &D::gamesPlayed},
                          Field{"gamesWon", &D::gamesWon},
                          Field{"winRate", &D::winRate},
                          Field{"shortestTime", &D::shortestTime},
                          Field{"currentWinningStreak", &D::currentWinningStreak},
                          Field{"currentLosingStreak", &D::currentLosingStreak},
                          Field{"maxWinningStreak", &D::maxWinningStreak},
                          Field{"danceCurrentCounter", &D::danceCurrentCounter},
                          Field{"GuideFinishIds", &D::GuideFinishIds},
                          Field{"isNoticeSet", &D::isNoticeSet}};
    }
};

class GameSettingManager : public QXInstance<GameSettingManager> {
public:
    static constexpr std::string_view kSettingKey = Constant::Setting::GameSetting;
    static constexpr std::string_view kClickCardKey = Constant::Setting::ClickCard;
    static constexpr std::string_view kDataInMatchKey = Constant::Setting::DataInMatch;

    /// Writes the current options under "GameSetting".
    void Set();
    /// Loads the options once at start-up; an absent or unreadable record gives the defaults.
    void Get();
    /// Nothing when the text is not a record; members it lacks take a new player's values.
    std::optional<GameSettingData> ParseSetting(std::string_view text) const;
    /// The options of a first start; saves nothing.
    void ApplyDefaultGameSettings();

    void SaveDataUserClickCard(std::string_view text);
    std::string LoadDataUserClickCard() const;
    void SaveDataInMatch(std::string_view text);
    std::string LoadDataInMatch() const;

private:
    friend class QXInstance<GameSettingManager>;
    GameSettingManager() = default;
};

}  // namespace sol::game
