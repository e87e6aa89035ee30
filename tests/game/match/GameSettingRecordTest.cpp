// The saved options read back whatever the store holds under "GameSetting": a record of the
// wrong shape gives what a first start gives, and a record that lacks members keeps the ones
// it has.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"

namespace sol::game::test {
namespace {

TEST(OptionsRecord, OfTheWrongShapeGivesWhatAFirstStartGives) {
    Match m;
    auto& s = GameSettings::Instance();
    for (const char* stored : {"{}", R"({"Spoilt":["x",1]})", "null", "[3,1,4]", "12", R"("text")", "", "{"}) {
        // The options the wrong way round first, so that none keeps its value by chance.
        s.isSoundSet = s.isStandardSet = s.isOneCardSet = s.isAutoTapMoveSet = s.isAutoHintSet = false;
        s.isScoreSet = s.isMoveTimeSet = s.isEffectSet = s.isCongratsScreenSet = s.isNoticeSet = false;
        s.isVegasSet = s.isCumulativeVegasSet = true;
        MatchSettings().SetString(GameSettingManager::kSettingKey, stored);
        GameSettingManager::Instance().Get();
        EXPECT_TRUE(s.isSoundSet && s.isStandardSet && s.isOneCardSet && s.isAutoTapMoveSet && s.isAutoHintSet &&
                    s.isScoreSet && s.isMoveTimeSet && s.isEffectSet && s.isCongratsScreenSet && s.isNoticeSet)
            << "stored: " << stored;
        EXPECT_FALSE(s.isVegasSet || s.isCumulativeVegasSet) << "stored: " << stored;
        EXPECT_EQ(s.visualPlayBackgroundSet, 11) << "stored: " << stored;
        EXPECT_EQ(s.visualCardBacksSet, 10) << "stored: " << stored;
        EXPECT_EQ(s.visualCardFacesSet, 10) << "stored: " << stored;
    }
}

TEST(OptionsRecord, KeepsTheMembersItHasAndDefaultsTheOthers) {
    Match m;
    auto& s = GameSettings::Instance();
    MatchSettings().SetString(GameSettingManager::kSettingKey, R"({"isVegasSet":true,"isAutoHintSet":false})");
    GameSettingManager::Instance().Get();
    EXPECT_TRUE(s.isVegasSet);
    EXPECT_FALSE(s.isAutoHintSet);
    EXPECT_TRUE(s.isAutoTapMoveSet && s.isEffectSet && s.isStandardSet && s.isOneCardSet && s.isNoticeSet);
    EXPECT_EQ(s.visualPlayBackgroundSet, 11);
    EXPECT_EQ(s.visualCardBacksSet, 10);
    EXPECT_EQ(s.countDeckTurn, 1);
}

}  // namespace
}  // namespace sol::game::test
