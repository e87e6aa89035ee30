/*
 * Keeps the player's steps and the pile lists in memory and writes them as JSON to the settings
 * store, next to a small status record. During play CardSettled drives it: the piles are listed
 * anew from the table view, compared with the last save, stored if anything changed, and followed
 * by the status. StartNewGame or ClearAllDataCard must have opened the record first, otherwise
 * settled cards are ignored.
 */
#include "game/match/ContinueManager.h"

#include <algorithm>
#include <array>

#include "base/Log.h"
#include "framework/util/JsonHelper.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettingManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "rules/Ids.h"

namespace sol::game {
namespace {

/// The piles a snapshot lists, in its order: columns 1 to 7, the foundations, the stock, the waste.
constexpr auto kSavedPiles = [] {
    // The size must equal the number of ids written below. One id too many stops the build,
    // because this runs at compile time, while one too few would leave a trailing 0 as a pile id.
    std::array<int, 13> piles{};
    size_t n = 0;
    for (int id : rules::COMMUNITY_PIVOT_IDS)
        piles[n++] = id;
    for (int id : rules::THRON_PIVOT_IDS)
        piles[n++] = id;
    piles[n++] = rules::DECK_PIVOT;
    piles[n++] = rules::WASTE_HOLDER;
    return piles;
}();

}  // namespace

void ContinueManager::AddDataStep(int id, int bestPlaceId, int parentId, bool isOpen, ContinueType type) {
    dataUserClickCard.dataCardResumes.push_back(
        DataCardResume{id, bestPlaceId, parentId, isOpen, false, static_cast<int>(type)});
}

void ContinueManager::UndoCardInMatch() {
    if (mKeepNextUndoStep) {
        // The undone command recorded no step (a shift between foundations): the last step
        // belongs to another move and stays.
        mKeepNextUndoStep = false;
        return;
    }
    auto& steps = dataUserClickCard.dataCardResumes;
    if (!steps.empty()) steps.pop_back();
}

void ContinueManager::SaveAllCardInMatch(int, int) {
    // Without a table view the list ends up empty, and GetDataGroup then finds no pile.
    auto* view = GameSolitaireService::Instance().GameFormHelper;
    if (!view) {
        dataInMatch.clear();
        return;
    }
    // Every settled card saves: the groups and their entries are reused from the save before.
    dataInMatch.resize(kSavedPiles.size());
    for (size_t i = 0; i < kSavedPiles.size(); ++i) {
        auto& group = dataInMatch[i];
        group.id = kSavedPiles[i];
        group.dataCardResumes.clear();
        group.dataCardResumes.reserve(kSnapshotCards);
        view->Table().ListInto(kSavedPiles[i], mPileScratch);
        // The listing's entry 0 is skipped and the cap counts cards: a listing of 8 entries saves
        // 7, one of 30 saves entries 1 to 25.
        for (size_t k = 1; k < mPileScratch.size() && group.dataCardResumes.size() < kSnapshotCards; ++k)
            group.dataCardResumes.push_back(
                DataCardResume{mPileScratch[k].Id, 0, 0, mPileScratch[k].isOppened, false, 0});
    }
}

std::string ContinueManager::SnapshotJson() const { return JsonHelper::ToJson(dataInMatch); }

void ContinueManager::SaveDataCardInMatch(bool clear, int sourceHolder, int destinationHolder) {
    SaveAllCardInMatch(sourceHolder, destinationHolder);
    const auto& steps = dataUserClickCard.dataCardResumes;
    // A clearing save is never skipped. After one, mSavedValid is false, so the next save writes
    // even if the lists match, as the store then holds empty text and not mSavedPiles.
    if (!clear && mSavedValid && steps == mSavedSteps && dataInMatch == mSavedPiles) return;
    auto& options = GameSettingManager::Instance();
    options.SaveDataUserClickCard(ToJson(dataUserClickCard));
    options.SaveDataInMatch(clear ? std::string() : SnapshotJson());
    // The copies reuse their storage from one save to the next.
    mSavedSteps = steps;
    mSavedPiles = dataInMatch;
    mSavedValid = !clear;
}

void ContinueManager::CardSettled() {
    if (!mLoadSuccess || mNewGame) return;
    SaveDataCardInMatch(false);
    const auto& board = GameDataManager::Instance();
    SaveTimeAndMove(board.Moves, board.Timer, board.Score);
}

// The pointer leads into dataInMatch, so it must not be kept across a save, AddDataGroup or
// ClearDataGroup. An unknown pile gives null.
DataCardResumeGroup* ContinueManager::GetDataGroup(int holderId) {
    for (auto& group : dataInMatch)
        if (group.id == holderId) return &group;
    return nullptr;
}

void ContinueManager::DelDataCardResume(int holderId, int cardId) {
    auto* group = GetDataGroup(holderId);
    if (!group) return;
    auto& entries = group->dataCardResumes;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const DataCardResume& e) { return e.id == cardId; });
    if (it != entries.end()) entries.erase(it);
}

void ContinueManager::InsertDataCardInMatch(int movedId, int ontoId) {
    if (dataInMatch.empty()) SaveAllCardInMatch();
    auto* view = GameSolitaireService::Instance().GameFormHelper;
    if (!view) return;
    const auto onto = view->Table().Find(ontoId);
    const auto moved = view->Table().Find(movedId);
    if (onto) {
        // A root entry is itself the pile, so its own Id names the group; any other card names its
        // pile through RootId.
        if (auto* group = GetDataGroup(onto->isRoot ? onto->Id : onto->RootId))
            group->dataCardResumes.push_back(DataCardResume{movedId, 0, ontoId, true, false, 0});
    }
    if (moved) DelDataCardResume(moved->RootId, movedId);
    GameSettingManager::Instance().SaveDataInMatch(SnapshotJson());
    mSavedValid = false;  // the store holds this snapshot now, not the last save's
}

void ContinueManager::SaveTimeAndMove(int moves, int seconds, int score) {
    // The status is created on first use and shared with SaveDaily. Both write the whole record
    // under one key, so each keeps the fields the other has set.
    if (!statusInMatch) statusInMatch.emplace();
    statusInMatch->timer = seconds;
    statusInMatch->move = moves;
    statusInMatch->score = score;
    MatchSettings().SetString(kStatusKey, ToJson(*statusInMatch));
}

void ContinueManager::SaveDaily() {
    if (!statusInMatch) statusInMatch.emplace();
    const auto& s = GameSettings::Instance();
    statusInMatch->isCalendarGame = s.isCalendarGame ? 1 : 0;
    statusInMatch->calendarGameDay = s.calendarGameDay;
    statusInMatch->calendarGameMonth = s.calendarGameMonth;
    statusInMatch->calendarGameYear = s.calendarGameYear;
    MatchSettings().SetString(kStatusKey, ToJson(*statusInMatch));
}

void ContinueManager::ClearAllDataCard(bool resetGameData) {
    if (resetGameData) {
        GameSettings::Instance().calendarData = {"", ""};
        GameSettingManager::Instance().Set();
    }
    // The steps must be emptied before the save below, which writes them even when clearing; only
    // the pile text is replaced by an empty one. That save also lists the piles again if a table
    // view exists, so dataInMatch need not be empty afterwards.
    dataUserClickCard.dataCardResumes.clear();
    dataInMatch.clear();
    SaveTimeAndMove(0, 0, 0);
    SaveDataCardInMatch(true);
    mLoadSuccess = true;
    isDataInMatch = false;
}

void ContinueManager::StartNewGame() {
    mLoadSuccess = true;
    // Only memory changes here; the stored texts stay until the next save.
    dataUserClickCard.dataCardResumes.clear();
}

Routine ContinueManager::LoadData() {
    co_await EndOfFrame();
    StartNewGame();
}

void ContinueManager::CheckDataCardResumeGroup(std::vector<DataCardResumeGroup>& groups) const {
    for (auto& group : groups) {
        auto& entries = group.dataCardResumes;
        // Going from the back keeps the first of equal ids and shifts only entries already
        // checked: 5, 8, 5 becomes 5, 8. The signed index lets an empty group start at -1 and skip
        // the loop.
        for (int i = static_cast<int>(entries.size()) - 1; i > 0; --i) {
            const int id = entries[i].id;
            const bool earlier =
                std::any_of(entries.begin(), entries.begin() + i, [id](const DataCardResume& e) { return e.id == id; });
            if (earlier) {
                Log::Debug(">>> 存在重复，删除重复的 " + std::to_string(id));
                entries.erase(entries.begin() + i);
            }
        }
    }
}

}  // namespace sol::game
