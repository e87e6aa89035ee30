#pragma once
/// A tally of deals played per difficulty level 0 to 5, with the levels in the order they
/// were recorded; and the record of a batch run of deck levels, which no operation uses.
#include <string>
#include <tuple>
#include <vector>

#include "base/Record.h"

namespace sol::game {

struct DeckLevelData {
    static constexpr int kLevels = 6;
    std::vector<int> mLevelTimes = std::vector<int>(kLevels, 0);
    std::string mLevelHistory;

    void CheckArray();
    /// Counts the level; true once it was counted more than twice.
    bool SetLevel(int level);
    void AddHistory(int level) { mLevelHistory += std::to_string(level); }
    int GetLevelNum(int level);
    /// True once the level was counted more than three times.
    bool IsLevelDefined(int level);
    const std::string& GetHistory() const { return mLevelHistory; }

    static constexpr auto Fields() {
        return std::tuple{Field{"mLevelTimes", &DeckLevelData::mLevelTimes},
                          Field{"mLevelHistory", &DeckLevelData::mLevelHistory}};
    }
};

struct RunLevelData {
    int OldDifficulty = 0, DeckId = 0, RunNum = 0, mRunMax = 0, mRunDeckLoopNum = 0;
    std::string Value, conditionStr, conditionStrValue;
    std::vector<int> RunPassList, RunPassStepList, RunDeskLoopList, StepFoundList;
    std::vector<std::vector<int>> RunStepFoundNumList;
};

}  // namespace sol::game
