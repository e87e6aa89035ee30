#include "game/match/GameSolitaireService.h"

#include "base/Error.h"
#include "base/Log.h"
#include "engine/scene/Timers.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/MatchServices.h"
#include "game/match/SettingsStore.h"
#include "game/shell/Constant.h"
#include "rules/commands/CommandLinks.h"
#include "rules/commands/CommandsManager.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::game {

// The rules score moves with their own copy of these points, since they cannot see the game.
static_assert(rules::CommandBuilder::kTableauToFoundation == Constant::Score::ScoreGameToA &&
              rules::CommandBuilder::kKingTableauToFoundation == Constant::Score::ScoreGameToALast &&
              rules::CommandBuilder::kStockToFoundation == Constant::Score::ScoreDeckToA &&
              rules::CommandBuilder::kToTableau == Constant::Score::ScoreDeckToGame &&
              rules::CommandBuilder::kToTableau == Constant::Score::ScoreGameMove &&
              rules::CommandBuilder::kFoundationToTableau == Constant::Score::ScoreAToGame &&
              rules::CommandBuilder::kRecycle == Constant::Score::ScoreDeckTrun);

GameSolitaireService::GameSolitaireService() {
    constexpr int kColumns = 7;
    const std::string none = " ", open = "1", closed = "0";
    for (int r = 0; r < kColumns; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < kColumns; ++c)
            row.push_back(c < r ? none : c == r ? open : closed);
        dealContract.push_back(std::move(row));
    }
    rules::CommandLinks::SetUndoStack(&mExcutor);
    rules::CommandLinks::SetMatchRecorder(&ContinueManager::Instance());
}

GameSolitaireService::~GameSolitaireService() {
    rules::CommandLinks::SetUndoStack(nullptr);
    rules::CommandLinks::SetMatchRecorder(nullptr);
}

GameSolitaireHelper& GameSolitaireService::View() const {
    if (!GameFormHelper) throw StateError("the table view is not registered with the game controller");
    return *GameFormHelper;
}

GameSolitaireForm& GameSolitaireService::Form() const {
    if (!GameForm) throw StateError("the game screen is not registered with the game controller");
    return *GameForm;
}

MatchServices& GameSolitaireService::Host() const {
    if (!Services) throw StateError("the game's services are not registered with the game controller");
    return *Services;
}

void GameSolitaireService::ExecuteUndoable(rules::ICommand* command, bool hasStep) {
    mExcutor.Execute(command, true);
    // A command that emptied the stack while it ran (a wand) is its only entry now.
    mUndoHasStep.resize(mExcutor.Count() > 0 ? mExcutor.Count() - 1 : 0);
    mUndoHasStep.push_back(hasStep);
}

void GameSolitaireService::OnceAfter(float seconds, std::function<void()> action) {
    if (!GameTimers) throw StateError("no interval timers are registered with the game controller");
    GameTimers->Once(seconds, std::move(action));
}

void GameSolitaireService::SetMovingSpeed(Speed speed) {
    CurrentSpeedType = speed;
    switch (speed) {
        case Speed::Deal: SmoothTimeMove = SpeedDeal; break;
        case Speed::Deck: SmoothTimeMove = SpeedDeck; break;
        case Speed::Move: SmoothTimeMove = SpeedMove; break;
        case Speed::Undo: SmoothTimeMove = SpeedUndo; break;
        case Speed::Hint: SmoothTimeMove = SpeedHint; break;
        case Speed::AutoComplete: SmoothTimeMove = SpeedAutoComplete; break;
        case Speed::Solution1x: SmoothTimeMove = SpeedSolution1x; break;
        case Speed::Solution2x: SmoothTimeMove = SpeedSolution2x; break;
        case Speed::Solution3x: SmoothTimeMove = SpeedSolution3x; break;
        default: break;  // an unknown class only stores its number
    }
}

void GameSolitaireService::SaveSettingState() {
    const auto& s = GameSettings::Instance();
    IsOneCardSet = s.isOneCardSet;
    IsStandardSet = s.isStandardSet;
}

void GameSolitaireService::UseSettingState() {
    auto& s = GameSettings::Instance();
    s.isOneCardSet = IsOneCardSet;
    s.isStandardSet = IsStandardSet;
    s.isVegasSet = s.isCumulativeVegasSet = !IsStandardSet;
}

void GameSolitaireService::Update() {
    if (GameState == PlayState::Start || GameState == PlayState::Success) CheckFinihUpdate();
}

void GameSolitaireService::Start() {
    Log::Debug("StageManager Start");
    GameSettings::Instance().isGameStarted = false;
    GameDataManager::Instance().ReSet();
    Log::Debug("StageManager Start end");
}

void GameSolitaireService::ResetActivity() {
    mExcutor.Reset();
    mUndoHasStep.clear();
    rules::CommandsManager::Instance().Reset();
    // Nothing of the deal left or replaced can run again now, so its commands go back to the
    // pools: without this, each deal given up would grow them by all that it used.
    rules::GamePoolManager::Instance().ReleaseAllUsed();
    // A wand cut short by leaving or replaying must not stay in use, and its pending pick
    // must not act on the next table.
    mUsingSkill = false;
    ++mTableGeneration;
    View().UnblinkAll();
    View().ResetView();
    GameSettings::Instance().isOneCardSet = MatchSettings().GetBool(Constant::Setting::IsOneCardSet, true);
}

void GameSolitaireService::GeneralBackToHome() {
    Form().HideTask();
    Form().ResetVideo();
    View().RemoveCards(true);
    View().ResetValue();
    View().HideFoundationEffcts();
    ResetActivity();
    // Whoever leaves the table, no deal is in play on it any more: a deal dealt under the win
    // screen (a scoring change confirmed in the settings) must not stay playing once claimed.
    GameState = PlayState::End;
    // A challenge whose deal was cut short on its way to the table is no longer being started.
    IsStartingNew = false;
}

void GameSolitaireService::GeneralBackToCalendar() {
    ResetActivity();
    GameSettings::Instance().isGameStarted = false;
}

void GameSolitaireService::LogGameFail() {
    auto& board = GameDataManager::Instance();
    if (board.Moves >= 1 && GameState == PlayState::Start) {
        if (GameSettings::Instance().isCalendarGame) Log::Debug(">>> 每日挑战关卡失败");
        Log::Debug(">>> 挑战关卡失败");
        Host().GameFail();
    }
    // A deal already won keeps its streaks: leaving it afterwards is no second result.
    if (!board.IsGameWin) board.SetStatsStreak();
}

void GameSolitaireService::SendEventGameStart() {
    TempIdTable.clear();
    TempIdTable[std::string(Constant::Statistics::DeckId)] = std::to_string(GetDeckId());
    std::string group = "0";
    if (RemoteDeckInfo) group = std::to_string(RemoteDeckInfo->group);
    TempIdTable[std::string(Constant::Statistics::GroupId)] = group;
}

void GameSolitaireService::SendEventGameWin() { SendEventGameStart(); }

void GameSolitaireService::SetNewPlay() { IsSendCanNoMove = IsSendAutoComplated = false; }

int GameSolitaireService::GetGameType() const {
    const auto& s = GameSettings::Instance();
    if (s.isCalendarGame) return 1;
    return s.randomDeal ? 2 : 3;
}

Orientation GameSolitaireService::GetOrientation(int width, int height) const {
    return width > height ? Orientation::LANDSCAPE : Orientation::PORTRAIT;
}

void GameSolitaireService::AddStatusGame(int score, int timer, int move) {
    auto& board = GameDataManager::Instance();
    board.SetBeginMove(move);
    board.SetBeginTimer(timer);
    if (!GameSettings::Instance().isCumulativeVegasSet) board.AddScore(score);
}

}  // namespace sol::game
