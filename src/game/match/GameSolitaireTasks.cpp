/*
 * Turns a deal's goals, given as ids plus a "|"-cut text, into working lists, and follows them
 * until the deal is won or a limit fails it. ParseTaskString fills the lists. Card and column
 * events then drain or refill them, and SetConditionComplete tests after each marking whether
 * every needed goal holds. If so, control passes through ConditionSuccsee to OnGameCompleted,
 * which records the win once and opens the win form after a delay. Goals must be set up before any
 * event is reported, because ResetData wipes both progress and results.
 */
#include <algorithm>
#include <charconv>
#include <set>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Timers.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "game/match/TaskString.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {

// Accepts a field only if all of it is one int: "12" gives 12, while "12a" throws because parsing
// stops before the end. Empty text, a leading space or plus sign, and a value too large for int
// throw as well.
int Number(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        throw ParseError("not a number in a task field: '" + text + "'");
    return value;
}

/// The numbers of a field cut at ","; at least one.
std::vector<int> Numbers(const std::string& field) {
    std::vector<int> out;
    for (const auto& piece : Utf8::Split(field, ',', false))
        out.push_back(Number(piece));
    if (out.empty()) throw ParseError("a task field holds no number");
    return out;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Removes the first match only, and does nothing when the value is absent, so callers need not
// check first.
template <class T>
void Erase(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

constexpr float kWinScreenDelay = 0.5f;

}  // namespace

// Pairs ids[i] with the i-th field of the text. With ids {LimitStep, CollectCardNum} and
// "90|3_2,5_1" the step limit becomes 90 and collectNum holds 3 -> 2 and 5 -> 1. Fields beyond the
// last id are ignored; any malformed field throws ParseError, so the caller gets no half-filled
// result.
TaskLists ParseTaskString(const std::vector<int>& ids, const std::string& value) {
    TaskLists t;
    const auto fields = Utf8::Split(value, '|');
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        if (id < 1 || id > ConditonType::Count) throw ParseError("task id " + std::to_string(id) + " is unknown");
        t.need.push_back(id);
        // CompleteGame needs no data, so its field may be missing at the end of the text. Its
        // position still counts, though: the next id reads the next field, not this one.
        if (id == ConditonType::CompleteGame) continue;
        if (i >= fields.size()) throw ParseError("task " + std::to_string(id) + " has no field");
        const auto& field = fields[i];
        switch (id) {
            case ConditonType::LimitStep: t.limitStep = Number(field); break;
            case ConditonType::LimitSecond: t.limitSec = Number(field); break;
            case ConditonType::OpenCard:
                for (int card : Numbers(field))
                    t.open.push_back(card);
                break;
            case ConditonType::CollectCard:
                for (int card : Numbers(field))
                    t.collect.push_back(card);
                break;
            case ConditonType::CollectCardNum: {
                auto pairs = Utf8::Split(field, ',', false);
                if (pairs.empty()) throw ParseError("a collect-count field holds no pair");
                for (const auto& pair : pairs) {
                    auto parts = Utf8::Split(pair, '_');
                    if (parts.size() != 2) throw ParseError("a collect-count pair is not rank_count: '" + pair + "'");
                    const int rank = Number(parts[0]);
                    if (rank < 1 || rank > 13) throw ParseError("rank " + parts[0] + " is out of range");
                    // emplace leaves an existing rank untouched and reports false, so "3_2,3_1" is
                    // rejected instead of one count silently winning.
                    if (!t.collectNum.emplace(rank, Number(parts[1])).second)
                        throw ParseError("rank " + parts[0] + " is listed twice");
                }
                break;
            }
            case ConditonType::RemoveColumn:
                for (int column : Numbers(field))
                    t.removeColumns.push_back(column);
                break;
        }
    }
    return t;
}

// Keeps the raw ids and text, so that InitChapterCondtions can rebuild the full goals from them
// after progress has drained the working lists.
void GameSolitaireService::ChapterConditonInit(const std::vector<int>& conditionTypes, const std::string& value) {
    mOriConditonTypeList = conditionTypes;
    mOriValue = value;
    InitChapterCondtions(true);
}

void GameSolitaireService::ResetData() {
    mChapterConditionArr.fill(false);
    mLimitStep = mLimitSec = 0;
    mOpenList.clear(), mOpenListOri.clear(), mColletList.clear(), mColletListOri.clear();
    mRemoveColumnList.clear(), mRemoveColumnListOri.clear();
    mColletNumDict.clear();
    mTaskCardsIdList.clear();
    mNeedCondition.clear();
    isAllConditionComplete = isConditionFail = false;
    mWinRecorded = false;
}

// Rebuilds all goals from the kept ids and text. With initTask false the goals start over but the
// form's InitTask is not called; the form may also be absent.
void GameSolitaireService::InitChapterCondtions(bool initTask) {
    ResetData();
    // Rows are checked when they are chosen; what reaches here parses.
    const auto t = ParseTaskString(mOriConditonTypeList, mOriValue);
    mNeedCondition = t.need;
    mLimitStep = t.limitStep;
    mLimitSec = t.limitSec;
    // The working list shrinks as cards are dealt with, while the Ori copy keeps the full list,
    // which AddCollectList and CheckTableuColumn need to tell what was asked for at the start.
    mOpenList = mOpenListOri = t.open;
    mColletList = mColletListOri = t.collect;
    mRemoveColumnList = mRemoveColumnListOri = t.removeColumns;
    mColletNumDict = t.collectNum;
    if (initTask && GameForm) GameForm->InitTask();
}

bool GameSolitaireService::IsHaveCondition(int id) const { return Contains(mNeedCondition, id); }

// Goal ids start at 1 and the array at 0, hence the shift by one; an id out of range counts as not
// met.
bool GameSolitaireService::IsConditionComplete(int id) const {
    if (id < 1 || id > ConditonType::Count) return false;
    return mChapterConditionArr[id - 1];
}

// Marks one goal, then looks at all of them. The limit goals are settled here as a side effect of
// marking another goal: with a limit of 90 steps, a marking at 89 moves sets the step goal, one at
// 90 does not. An id out of range changes no flag of its own, but the checks below still run.
void GameSolitaireService::SetConditionComplete(int id, bool met) {
    if (id >= 1 && id <= ConditonType::Count) mChapterConditionArr[id - 1] = met;
    const auto& board = GameDataManager::Instance();
    if (IsHaveCondition(ConditonType::LimitSecond) && board.Timer < mLimitSec)
        mChapterConditionArr[ConditonType::LimitSecond - 1] = true;
    if (IsHaveCondition(ConditonType::LimitStep) && board.Moves < mLimitStep)
        mChapterConditionArr[ConditonType::LimitStep - 1] = true;
    // Only needed goals count, so flags set for goals this deal does not have cannot hold back or
    // replace a needed one. ParseTaskString has already refused ids whose index would fall outside
    // 1 to Count.
    for (int need : mNeedCondition)
        if (!mChapterConditionArr[need - 1]) return;
    ConditionSuccsee();
}

void GameSolitaireService::ConditionSuccsee() {
    // Every later marking finds all goals still met: the win is recorded once.
    if (mWinRecorded) return;
    Log::Debug("ConditionSuccsee ConditionSuccsee");
    // TestStepLimit and TestTimeLimit read this flag, so a won deal is not failed afterwards when
    // a limit reaches zero.
    isAllConditionComplete = true;
    View().StopAutoCollect();
    OnGameCompleted();
}

// The key names the goal on the form and the card is what gets animated. They are the same id for
// open and collect goals, but for count goals the key is the rank.
void GameSolitaireService::MarkTaskCard(int key, int cardId) {
    Form().IsCompleteSingleTask(key, true);
    mTaskCardsIdList.push_back(cardId);
    Form().AddTaskCardsAnimation(cardId);
}

// A card that is not listed changes nothing, yet the test for an empty list runs on every call, so
// the goal may be marked again long after its last card was opened.
void GameSolitaireService::RemoveOpenList(int cardId) {
    if (Contains(mOpenList, cardId)) {
        Erase(mOpenList, cardId);
        MarkTaskCard(cardId, cardId);
    }
    if (mOpenList.empty()) SetConditionComplete(ConditonType::OpenCard, true);
}

void GameSolitaireService::RemoveCollectList(int cardId) {
    if (Contains(mColletList, cardId)) {
        Erase(mColletList, cardId);
        MarkTaskCard(cardId, cardId);
    }
    if (mColletList.empty()) SetConditionComplete(ConditonType::CollectCard, true);
}

// Reverses RemoveCollectList when a card is taken back. The first test ignores cards that were
// never asked for, the second keeps a card from being listed twice.
void GameSolitaireService::AddCollectList(int cardId) {
    if (!Contains(mColletListOri, cardId) || Contains(mColletList, cardId)) return;
    mColletList.push_back(cardId);
    Erase(mTaskCardsIdList, cardId);
    SetConditionComplete(ConditonType::CollectCard, false);
}

// Counts down the cards still wanted of a rank. With 3 -> 2, the first card of rank 3 leaves 1;
// the second reaches 0, drops the entry and marks the rank as done. The goal is met once no rank
// is left.
void GameSolitaireService::RemoveCollectCardNumDict(int cardId, int rank) {
    auto it = mColletNumDict.find(rank);
    if (it != mColletNumDict.end() && --it->second <= 0) {
        mColletNumDict.erase(it);
        MarkTaskCard(rank, cardId);
    }
    if (mColletNumDict.empty()) SetConditionComplete(ConditonType::CollectCardNum, true);
}

void GameSolitaireService::AddCollectCardNumDict(int cardId, int rank) {
    auto it = mColletNumDict.find(rank);
    if (it == mColletNumDict.end()) return;
    ++it->second;
    Erase(mTaskCardsIdList, cardId);
    SetConditionComplete(ConditonType::CollectCardNum, false);
}

// Works in both directions: a column that empties is ticked off, and one that fills again is put
// back and its goal withdrawn. The loop runs over the Ori list because the working list changes
// inside it.
void GameSolitaireService::CheckTableuColumn() {
    for (int c : mRemoveColumnListOri) {
        // ParseTaskString does not check the range of columns, so this keeps the index into the
        // pivot ids within 0 to 6.
        if (c < 1 || c > 7) continue;
        const bool empty = View().Table().List(rules::COMMUNITY_PIVOT_IDS[c - 1]).size() <= 1;
        if (empty && Contains(mRemoveColumnList, c)) {
            Erase(mRemoveColumnList, c);
            Form().IsCompleteSingleTask(c, true);
        } else if (!empty && !Contains(mRemoveColumnList, c)) {
            mRemoveColumnList.push_back(c);
            SetConditionComplete(ConditonType::RemoveColumn, false);
            Form().IsCompleteSingleTask(c, false);
        }
    }
    if (mRemoveColumnList.empty()) SetConditionComplete(ConditonType::RemoveColumn, true);
}

// Returns the steps left and fails the deal when they are exactly 0, as with a limit of 90 and 90
// moves. The two flags stop repeated calls from opening the fail form again or failing a won deal.
// Without a step goal the limit is 0 and the result is just the negated move count.
int GameSolitaireService::TestStepLimit() {
    const int left = mLimitStep - GameDataManager::Instance().Moves;
    if (IsHaveCondition(ConditonType::LimitStep) && left == 0 && !isConditionFail && !isAllConditionComplete)
        ConditionFail();
    return left;
}

int GameSolitaireService::TestTimeLimit() {
    const int left = mLimitSec - GameDataManager::Instance().Timer;
    if (IsHaveCondition(ConditonType::LimitSecond) && left == 0 && !isConditionFail && !isAllConditionComplete)
        ConditionFail();
    return left;
}

void GameSolitaireService::ConditionFail() {
    Log::Debug("ConditionFail ConditionFail");
    isConditionFail = true;
    View().StopAutoCollect();
    Host().OpenUIForm(ids::GameFailForm, Value());
}

// Resumes a failed deal with fresh counters for the limits it has; cards already opened or
// collected stay credited.
void GameSolitaireService::FaildRestStepAndTime() {
    isConditionFail = false;
    Form().ShowAutoMask(false);
    GameState = PlayState::Start;
    auto& board = GameDataManager::Instance();
    // Must be set before CheckFinihUpdate, which needs it for both auto-complete offers and clears
    // it when it makes one.
    board.IsAllowAutoComplete = true;
    CheckFinihUpdate();
    if (IsHaveCondition(ConditonType::LimitSecond)) {
        board.Timer = 0;
        Form().UpdateTimeText(mLimitSec);
    }
    if (IsHaveCondition(ConditonType::LimitStep)) {
        board.Moves = 0;
        Form().UpdateStepText(mLimitStep);
    }
}

void GameSolitaireService::CheckFinihUpdate() {
    auto& board = GameDataManager::Instance();
    const auto& s = GameSettings::Instance();
    const bool allOpen = solitaire->IsAllCardOpened();
    if (board.IsAllowAutoComplete && solitaire->IsCommunityHasAllOpenCard() && s.isStandardSet) {
        board.IsAllowAutoComplete = false;
        Form().VisibleButtonComplete(true);
        if (mIsAutoOnce) {
            OnceAutoComplate();
            Form().VisibleButtonComplete(false);
        }
        Log::Debug(">>> 常规自动完成");
    }
    // Both calls below share one scratch list, so only the size may be kept; the contents are
    // overwritten by the next call.
    auto listed = [this](int pile) {
        View().Table().ListInto(pile, mPileScratch);
        return mPileScratch.size();
    };
    // Skipped if the offer above was just made, since that cleared the same flag. The piles are
    // listed last, after the cheap flags have passed.
    if (allOpen && board.IsAllowAutoComplete && s.isStandardSet && !s.isOneCardSet &&
        listed(rules::WASTE_HOLDER) <= 2 && listed(rules::DECK_PIVOT) <= 2) {
        board.IsAllowAutoComplete = false;
        View().ResetValue();
        Form().VisibleButtonComplete(true);
        Log::Debug(">>> 三张牌常规自动完成");
    }
    if (board.IsAllowFinish && isAllConditionComplete) {
        board.IsAllowFinish = false;
        OnGameCompleted();
    }
    if (solitaire->IsComplete() && IsHaveCondition(ConditonType::CompleteGame))
        SetConditionComplete(ConditonType::CompleteGame, true);
}

// Reached from ConditionSuccsee and from CheckFinihUpdate; the flag is set before anything else,
// so a second arrival adds no second win to the statistics.
void GameSolitaireService::OnGameCompleted() {
    if (mWinRecorded) return;
    mWinRecorded = true;
    GameState = PlayState::End;
    auto& board = GameDataManager::Instance();
    board.IsGameWin = true;
    // Read before the statistics receive this deal, so the comparison is with earlier deals. A
    // best of 0 counts as no time yet; with a best of 120, a time of 95 is a new best and 120 is
    // not.
    const int best = StatisticsManager::Instance().Data().shortestTimeData[0];
    isBestTime = best == 0 || best > board.Timer;
    Host().AddDifficult();
    board.SetStopStatsAndSetting();
    Host().AddGamePlayNum();
    board.SetStatsStreak();
    board.SetStatsScoreAndTime(board.Score, board.Timer, board.Moves);
    Form().SetSolutionLayout(false);
    Form().VisibleButtonComplete(false);
    OnGameCompletedAction();
    if (GameSettings::Instance().isCalendarGame) Host().PutWinCalendarGame();
}

void GameSolitaireService::OpenWinForm() {
    const int type = Host().PlayGameType();
    if (type == ids::GameTypeMain) Host().OpenUIForm(ids::GameWinForm, Value());
    if (type == ids::GameTypeThemeActivity) Host().OpenUIForm(ids::GameActivityWinForm, Value());
}

void GameSolitaireService::OnGameCompletedAction() {
    IsShowCardDance = false;
    Host().MarkDeal();
    View().NormalScaleAll();
    Form().ShowBtnSkip(false);
    // A deal dealt meanwhile (the scoring option changed, say) is not the one won.
    const int generation = mTableGeneration;
    OnceAfter(kWinScreenDelay, [this, generation] {
        if (generation == mTableGeneration) OpenWinForm();
    });
    Form().ShowAutoMask(false);
    const int type = Host().PlayGameType();
    // The stored deck id is zeroed at once, not when the delayed win form opens, and only the
    // setting for the type of game being played is touched.
    if (type == ids::GameTypeMain) MatchSettings().SetInt(Constant::Setting::DeckId, 0);
    if (type == ids::GameTypeThemeActivity) MatchSettings().SetInt(Constant::Setting::ThemeDeckId, 0);
}

}  // namespace sol::game
