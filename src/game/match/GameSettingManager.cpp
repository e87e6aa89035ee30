/*
 * Carries the player's options between the live GameSettings and one JSON record in the settings
 * store. Set copies every listed field out and writes the record; Get reads it back or falls back
 * to the defaults. The same store also takes the texts of the match record, which pass through
 * unparsed under keys of their own.
 */
#include "game/match/GameSettingManager.h"

#include "base/Error.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"

namespace sol::game {

void GameSettingManager::Set() {
    const auto& s = GameSettings::Instance();
    // The record is built from a fresh object on each call. A new option therefore has to be
    // copied both here and in Get; if it is left out here, its default value is what gets stored.
    GameSettingData d;
    d.isSoundSet = s.isSoundSet;
    d.isStandardSet = s.isStandardSet;
    d.isVegasSet = s.isVegasSet;
    d.isComulativeVegasSet = s.isCumulativeVegasSet;
    d.isOneCardSet = s.isOneCardSet;
    d.isAutoTapMoveSet = s.isAutoTapMoveSet;
    d.isAutoHintSet = s.isAutoHintSet;
    d.isAutoBackDropSet = s.isAutoBackDropSet;
    d.isHandSet = s.isHandSet;
    d.isScoreSet = s.isScoreSet;
    d.isMoveTimeSet = s.isMoveTimeSet;
    d.isEffectSet = s.isEffectSet;
    d.isAutoCompleteSet = s.isAutoCompleteSet;
    d.isCongratsScreenSet = s.isCongratsScreenSet;
    d.visualThemeSet = s.visualThemeSet;
    d.visualPlayBackgroundSet = s.visualPlayBackgroundSet;
    d.visualCardBacksSet = s.visualCardBacksSet;
    d.visualCardFacesSet = s.visualCardFacesSet;
    // The enum is stored as a plain number, which Get checks for range before casting back.
    d.orientationType = static_cast<int>(s.orientationType);
    d.data1 = s.calendarData[0];
    d.data2 = s.calendarData[1];
    d.scoreComulativeVegasOne = s.scoreComulativeVegasOne;
    d.scoreComulativeVegasThree = s.scoreComulativeVegasThree;
    d.countDeckTurn = s.countDeckTurn;
    d.danceCurrentCounter = s.danceCurrentCounter;
    d.GuideFinishIds = s.GuideFinishIds;
    d.isNoticeSet = s.isNoticeSet;
    MatchSettings().SetString(kSettingKey, ToJson(d));
}

// Only errors of the Error type are turned into an empty result; any other exception passes
// through to the caller of Get.
std::optional<GameSettingData> GameSettingManager::ParseSetting(std::string_view text) const {
    try {
        return FromJson<GameSettingData>(text);
    } catch (const Error&) {
        return std::nullopt;  // a damaged record reads as none: the defaults apply
    }
}

void GameSettingManager::Get() {
    auto& store = MatchSettings();
    // A missing record, as on a first start, takes the defaults in memory only. Nothing is written
    // until someone calls Set.
    if (!store.HasSetting(kSettingKey)) {
        ApplyDefaultGameSettings();
        return;
    }
    auto data = ParseSetting(store.GetString(kSettingKey));
    if (!data) {
        ApplyDefaultGameSettings();
        return;
    }
    // From here the record has parsed completely, so a damaged one never leaves the settings half
    // replaced.
    auto& s = GameSettings::Instance();
    const auto& d = *data;
    s.isSoundSet = d.isSoundSet;
    s.isStandardSet = d.isStandardSet;
    s.isVegasSet = d.isVegasSet;
    s.isCumulativeVegasSet = d.isComulativeVegasSet;
    s.isOneCardSet = d.isOneCardSet;
    s.isAutoTapMoveSet = d.isAutoTapMoveSet;
    s.isAutoHintSet = d.isAutoHintSet;
    s.isAutoBackDropSet = d.isAutoBackDropSet;
    s.isHandSet = d.isHandSet;
    s.isScoreSet = d.isScoreSet;
    s.isMoveTimeSet = d.isMoveTimeSet;
    s.isEffectSet = d.isEffectSet;
    s.isAutoCompleteSet = d.isAutoCompleteSet;
    s.isCongratsScreenSet = d.isCongratsScreenSet;
    s.isNoticeSet = d.isNoticeSet;
    s.visualThemeSet = d.visualThemeSet;
    s.visualPlayBackgroundSet = d.visualPlayBackgroundSet;
    s.visualCardBacksSet = d.visualCardBacksSet;
    s.visualCardFacesSet = d.visualCardFacesSet;
    s.countDeckTurn = d.countDeckTurn;
    s.scoreComulativeVegasOne = d.scoreComulativeVegasOne;
    s.scoreComulativeVegasThree = d.scoreComulativeVegasThree;
    s.danceCurrentCounter = d.danceCurrentCounter;
    s.GuideFinishIds = d.GuideFinishIds;
    // The two calendar texts are stored as separate fields and joined again in the same order as
    // in Set.
    s.calendarData = {d.data1, d.data2};
    // A number outside 0 to 2 is ignored and the present orientation stays: a stored 3 changes
    // nothing, whereas casting it unchecked would let an unexpected value into the enum.
    if (d.orientationType >= 0 && d.orientationType <= 2)
        s.orientationType = static_cast<OrientationType>(d.orientationType);
}

// Standard scoring with one card is the starting mode, which GetSolitaireType reads as 0. Fields
// not assigned here, such as the visual choices, the orientation and countDeckTurn, keep whatever
// GameSettings already holds.
void GameSettingManager::ApplyDefaultGameSettings() {
    auto& s = GameSettings::Instance();
    s.isSoundSet = true;
    s.isStandardSet = true;
    s.isVegasSet = false;
    s.isCumulativeVegasSet = false;
    s.isOneCardSet = true;
    s.isAutoTapMoveSet = true;
    s.isAutoHintSet = true;
    s.isAutoBackDropSet = false;
    s.isHandSet = false;
    s.isScoreSet = true;
    s.isMoveTimeSet = true;
    s.isEffectSet = true;
    s.isCongratsScreenSet = true;
    s.calendarData = {"", ""};
    s.GuideFinishIds.clear();
    s.isNoticeSet = true;
    s.scoreComulativeVegasOne = 0;
    s.scoreComulativeVegasThree = 0;
    s.danceCurrentCounter = 0;
}

// Each call replaces the earlier text. ContinueManager passes finished JSON, or empty pile text
// when it clears the record.
void GameSettingManager::SaveDataUserClickCard(std::string_view text) {
    MatchSettings().SetString(kClickCardKey, text);
}
std::string GameSettingManager::LoadDataUserClickCard() const { return MatchSettings().GetString(kClickCardKey); }
void GameSettingManager::SaveDataInMatch(std::string_view text) { MatchSettings().SetString(kDataInMatchKey, text); }
std::string GameSettingManager::LoadDataInMatch() const { return MatchSettings().GetString(kDataInMatchKey); }

}  // namespace sol::game
