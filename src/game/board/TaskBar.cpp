/*
 * Turns the conditions of a deal into plain data for the status bar, without touching scene
 * objects. Build first settles the limit counter, then gathers the keys of the task kinds into one
 * list, and last makes a chip per key and places the chips in a row. Mark later changes the met
 * flag of chips already built, finding them by key.
 */
#include "game/board/TaskBar.h"

#include "game/match/ConditonType.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game {

// A rank outside 1 to 13 gives an empty string.
std::string TaskBar::RandToString(int rank) {
    switch (rank) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return rank >= 2 && rank <= 10 ? std::to_string(rank) : std::string();
    }
}

// From 1 up, ids run in blocks of 13 per sprite: 13 still gives ui_Game_icon_10 and 14 starts
// ui_Game_icon_12. An id outside -11 to 52 gives an empty name.
std::string TaskBar::GetColorSpritePath(int id) {
    if (id >= -11 && id <= 13) return "ui_Game_icon_10";
    if (id >= 14 && id <= 26) return "ui_Game_icon_12";
    if (id >= 27 && id <= 39) return "ui_Game_icon_11";
    if (id >= 40 && id <= 52) return "ui_Game_icon_13";
    return {};
}

bool TaskBar::IsRed(int id) { return (id >= 14 && id <= 26) || (id >= 40 && id <= 52); }

TaskBarContent TaskBar::Build(const GameSolitaireService& c) {
    TaskBarContent bar;
    if (c.IsHaveCondition(ConditonType::LimitStep)) {
        bar.showSteps = true;
        bar.counter = c.mLimitStep;
        bar.limitKey = "Game.TaskStep";
        bar.limitValue = c.mLimitStep;
    }
    // A time limit is handled after the step limit, so it wins when both are present.
    if (c.IsHaveCondition(ConditonType::LimitSecond)) {
        bar.showSteps = false;
        bar.showTime = true;
        bar.counter = c.mLimitSec;
        bar.limitKey = "Game.TaskTime";
        bar.limitValue = c.mLimitSec;
    }
    // Each kind present appends here, so a deal with several kinds gets the chips of all of them,
    // in the order of these checks.
    std::vector<int> keys;
    if (c.IsHaveCondition(ConditonType::OpenCard)) {
        bar.taskKey = "Game.OpenCard";
        keys.insert(keys.end(), c.mOpenList.begin(), c.mOpenList.end());
    }
    if (c.IsHaveCondition(ConditonType::CollectCard)) {
        bar.taskKey = "Game.CollectCard";
        keys.insert(keys.end(), c.mColletList.begin(), c.mColletList.end());
    }
    if (c.IsHaveCondition(ConditonType::CollectCardNum)) {
        bar.taskKey = "Game.CollectCardNum";
        for (const auto& [rank, count] : c.mColletNumDict)
            keys.push_back(rank);
    }
    if (c.IsHaveCondition(ConditonType::RemoveColumn)) {
        bar.taskKey = "Game.RemoveColumn";
        keys.insert(keys.end(), c.mRemoveColumnList.begin(), c.mRemoveColumnList.end());
    }
    if (c.IsHaveCondition(ConditonType::CompleteGame)) bar.taskKey = "Game.CompleteGame";

    // Which parts of a chip show follows the deal's task kinds, not the list it came from.
    const bool cards = c.IsHaveCondition(ConditonType::OpenCard) || c.IsHaveCondition(ConditonType::CollectCard);
    const bool counts = c.IsHaveCondition(ConditonType::CollectCardNum);
    const bool columns = c.IsHaveCondition(ConditonType::RemoveColumn);
    for (int key : keys) {
        TaskChip chip;
        chip.key = key;
        // The last card of a block has remainder 0 and must become 13: key 26 gives 13, a "K",
        // while key 27 gives 1, an "A".
        const int rank = key % 13 == 0 ? 13 : key % 13;
        if (cards) {
            chip.showCard = true;
            chip.colorSprite = GetColorSpritePath(key);
            chip.rankText = RandToString(rank);
            chip.red = IsRed(key);
            chip.width = kChipWidth;
        }
        if (counts) {
            chip.showCount = true;
            chip.rankText = RandToString(rank);
            auto it = c.mColletNumDict.find(key);
            chip.countText = "x" + (it == c.mColletNumDict.end() ? std::string() : std::to_string(it->second));
            chip.width = kChipWidth;
        }
        // With column tasks alone the width stays 0 here; TaskNode::Init measures the label.
        if (columns) {
            chip.showColumn = true;
            chip.columnText = std::to_string(key);
        }
        bar.chips.push_back(chip);
    }
    // Chips 110 wide land at 10, 125, 240.
    for (size_t i = 0; i < bar.chips.size(); ++i)
        bar.chips[i].x = (bar.chips[i].width + kChipGap) * static_cast<float>(i) + kRowStart;
    return bar;
}

bool TaskBar::Mark(TaskBarContent& bar, int key, bool met) {
    bool found = false;
    for (auto& chip : bar.chips) {
        // The loop runs to the end because two task kinds may bring in the same key, and then both
        // chips are marked.
        if (chip.key != key) continue;
        found = true;
        chip.met = met;
    }
    return found;
}

}  // namespace sol::game
