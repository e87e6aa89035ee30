/*
 * Counts deals per level in a fixed array and appends each level to a text, checking size and
 * range before access.
 */
#include "game/match/DeckLevelData.h"

#include "base/Error.h"
#include "base/Log.h"

namespace sol::game {
namespace {
int Index(int level) {
    if (level < 0 || level >= DeckLevelData::kLevels) throw IndexError("deck level " + std::to_string(level));
    return level;
}
}  // namespace

void DeckLevelData::CheckArray() {
    if (mLevelTimes.size() != static_cast<size_t>(kLevels)) mLevelTimes.assign(kLevels, 0);
}

bool DeckLevelData::SetLevel(int level) {
    CheckArray();
    // Index throws for -1 or 6 before the tally or history changes. Counts 1 and 2 return false,
    // the third true.
    ++mLevelTimes[Index(level)];
    AddHistory(level);
    return mLevelTimes[level] > 2;
}

int DeckLevelData::GetLevelNum(int level) {
    CheckArray();
    return mLevelTimes[Index(level)];
}

bool DeckLevelData::IsLevelDefined(int level) {
    CheckArray();
    Log::Debug("CheckDeckLevel " + std::to_string(level) + " " + std::to_string(mLevelTimes.size()));
    return mLevelTimes[Index(level)] > 3;
}

}  // namespace sol::game
