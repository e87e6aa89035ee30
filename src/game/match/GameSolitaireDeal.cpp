/*
 * Chooses a deal, builds the rules model and the table from it, and restarts or replays it. A new
 * game runs from OnNewGame through InitGenegal, where GetNewDeck picks the row, InitSolitaire
 * builds the model and InitViewer lays out the cards, in that order because each step reads what
 * the one before it left. A restart keeps the same model and rewinds it. DeckInfo,
 * ChallengeDeckInfo, RemoteDeckInfo and DevDeckInfo hold the possible sources, and mGamingDeckId
 * marks a deal that is still undecided so that leaving it counts as a loss.
 */
#include <algorithm>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "framework/core/GameEntryBase.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/GameSolitaireHelper.h"
#include "game/data/CFChallengeDecksInfo.h"
#include "game/data/CFDecksInfo.h"
#include "game/match/ContinueManager.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"
#include "game/match/SettingsStore.h"
#include "game/match/StatisticsManager.h"
#include "game/match/TaskString.h"
#include "game/shell/Constant.h"
#include "rules/commands/GamePoolManager.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {
namespace {

constexpr std::string_view kDeckIdKey = Constant::Setting::DeckId;
constexpr std::string_view kThemeDeckIdKey = Constant::Setting::ThemeDeckId;
// Up to and including this many games, SetAutoHintTime gives the quicker hints.
constexpr int kNewPlayerGames = 10;

}  // namespace

// Throws when the table is absent, because no group can be formed without it; DeckRow answers the
// same state with null and leaves the choice to its caller.
std::vector<const CFDecksInfo*> GameSolitaireService::DeckRows() const {
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFDecksInfo>() : nullptr;
    if (!table) throw StateError("the deck table is not loaded");
    return table->GetAllDataRows();
}

const CFDecksInfo* GameSolitaireService::DeckRow(int id) const {
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFDecksInfo>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

// Tests a row by parsing both its cards and its task and throwing the results away. A row that
// fails is remembered in mBadRows, so it is logged once and refused without parsing afterwards.
// Only ParseError counts as a bad row; other exceptions reach the caller.
bool GameSolitaireService::IsPlayableRow(const CFDecksInfo& row) const {
    if (std::find(mBadRows.begin(), mBadRows.end(), row.Id()) != mBadRows.end()) return false;
    try {
        std::string solverId;
        DeckParse(row.Value(), solverId);
        ParseTaskString(row.ConditionType(), row.ConditionValue());
        return true;
    } catch (const ParseError& e) {
        Log::Error("deck row " + std::to_string(row.Id()) + " cannot be dealt: " + e.what());
        mBadRows.push_back(row.Id());
        return false;
    }
}

void GameSolitaireService::OnNewGame() {
    Log::Debug("Stage Manager OnNewGame start");
    // Only the calendar deals a daily challenge, and it holds IsStartingNew until the deal is
    // on the table: any other new deal (a gift's, the options', the developer's) is none.
    if (!IsStartingNew) GameSettings::Instance().isCalendarGame = false;
    View().UnblinkAll();
    SetAutoHintTime();
    View().RemoveCards(true);
    auto& board = GameDataManager::Instance();
    // Must come before Timer is cleared here and Moves in InitHUD, as it reports the time and
    // moves of the game being left. A won game is not reported.
    if (!board.IsGameWin) Host().TryToMinusDifficult(static_cast<float>(board.Timer), board.Moves);
    board.Timer = 0;
    Host().AddLifePlayNum();
    InitGenegal();
}

void GameSolitaireService::GeneralNewGame() {
    ResetActivity();
    Form().VisibleButtonComplete(false);
    OnNewGame();
}

// Also resets the view's values, which GeneralNewGame alone does not do.
void GameSolitaireService::OnNewGamePressed() {
    View().ResetValue();
    GeneralNewGame();
}

// The order matters: InitViewer reads stack holders and starting cards from the model that
// InitSolitaire creates, and InitScoring runs after InitHUD has set the score to 0.
void GameSolitaireService::InitGenegal() {
    GameState = PlayState::End;
    ReSetCards();
    InitSolitaire();
    InitHUD();
    GameDataManager::Instance().InitScoring(ContinueManager::Instance().isDataInMatch);
    InitViewer();
    // The builder is given the current model by dereference, and InitSolitaire has just replaced
    // that model, so a new builder is needed for each deal.
    CommandBuilder = std::make_unique<rules::CommandBuilder>(*solitaire, this, this);
}

void GameSolitaireService::ReSetCards() {
    View().ReSetCards();
    IsCanNotMove = false;
}

void GameSolitaireService::InitHUD() {
    auto& board = GameDataManager::Instance();
    board.Score = board.Moves = board.Timer = 0;
    Form().SetStatus();
}

void GameSolitaireService::InitSolitaire() {
    GetNewDeck();
    // The tasks come from DeckInfo even for a daily challenge, whose own row supplies only the
    // cards and the id.
    if (DeckInfo) {
        ChapterConditonInit(DeckInfo->ConditionType(), DeckInfo->ConditionValue());
    } else {
        // A challenge before any chapter or gift deal has no row to take tasks from: it is
        // played to completion, not won at the deal.
        ChapterConditonInit({ConditonType::CompleteGame}, "");
    }
    // An id still above 0 means that the previous deal was not won, since TabWinDeck sets it to 0.
    // With 3 wins in a row and 0 losses, leaving deal 41 gives 0 wins and 1 loss. This must happen
    // before the new id is stored.
    if (mGamingDeckId > 0) {
        mGameWinNum = 0;
        ++mGameLostNum;
    }
    mGamingDeckId = GetDeckId();
    auto cards = DeckParse(GetDeckValue(), currentSolverId);
    Host().CalculateSpeGoldIndex();
    solitaire = std::make_unique<rules::Solitaire>(std::move(cards), std::vector<rules::ContractCommand>{});
    // The model receives the address of the view's table, so that table has to outlive the model.
    solitaire->SetTable(&View().Table());
    // Passed as a function, so the model can read the present option whenever it asks, not the
    // value at the deal.
    solitaire->SetIsOneCardSet(std::function<bool()>([] { return GameSettings::Instance().isOneCardSet; }));
    SendEventGameStart();
}

void GameSolitaireService::InitViewer() {
    const auto holders = solitaire->GetStackHolderId();
    // The cards of a new table settle unrecorded until the player first acts.
    ContinueManager::Instance().SetNewGame(true);
    View().Init(holders.nullCard, holders.deckStackHolder, holders.foundationStackHolder, holders.tableauStackHolder,
                solitaire->GetStartingCards(), dealContract);
}

// Sets DeckInfo by the first source that applies: the developer's row, the daily challenge, the
// saved id, a draw, and last any other row of the group. The challenge branch leaves DeckInfo as
// it was, because GetDeckValue and GetDeckId look at ChallengeDeckInfo first.
void GameSolitaireService::GetNewDeck() {
    auto& settings = GameSettings::Instance();
    int playType = Host().PlayGameType();
    if (DevDeckInfo) {
        DeckInfo = DevDeckInfo;
        Log::Debug(">>>> Dev新牌组编号：" + std::to_string(DeckInfo->Id()) + " : " + DeckInfo->Value());
        return;
    }
    if (settings.isCalendarGame) {
        if (ChallengeDeckInfo) {
            Log::Debug(">>> 每日挑战-不随机牌组");
            return;
        }
        // No row for the chosen date: the challenge is played on a chapter deal instead.
        Log::Warning("no daily-challenge row for the chosen day; a chapter deal is dealt");
        // Makes the id be read from and saved under the chapter key. GetDeckRandLevel and
        // DeckGroupRows reach the same choice by testing isCalendarGame themselves.
        playType = ids::GameTypeMain;
    }
    const bool theme = playType == ids::GameTypeThemeActivity;
    auto& store = MatchSettings();
    const std::string_view key = theme ? kThemeDeckIdKey : kDeckIdKey;
    const int saved = store.GetInt(key, 0);
    // A saved id is dealt again for as long as it stays in the store and its row is playable; 0 or
    // an unusable row leads to a draw.
    if (saved > 0) {
        const auto* row = DeckRow(saved);
        if (row && IsPlayableRow(*row)) {
            DeckInfo = row;
            Log::Debug(">> 继续上次随机到的牌组");
            return;
        }
    }
    const CFDecksInfo* chosen = nullptr;
    // Each try calls GetDeckRandLevel, which advances a saved counter, so a skipped row uses up
    // its place in the fixed sequence too.
    for (int tries = 0; tries < kMaxDeckTries && !chosen; ++tries) {
        const auto* row = DeckRow(GetDeckRandLevel());
        if (!row || !IsPlayableRow(*row)) continue;
        if (DeckInfo && DeckInfo->Id() == row->Id()) continue;  // the deal just played
        chosen = row;
    }
    if (!chosen) {
        // The draws kept coming back to the deal just played: any other row of the group will
        // do. Only a group of one row deals its row again.
        const CFDecksInfo* same = nullptr;
        std::vector<const CFDecksInfo*> others;
        for (const auto* row : DeckGroupRows()) {
            if (!IsPlayableRow(*row)) continue;
            if (DeckInfo && DeckInfo->Id() == row->Id())
                same = row;
            else
                others.push_back(row);
        }
        if (!others.empty())
            chosen = others[static_cast<size_t>(Random::Shared().Range(static_cast<int>(others.size())))];
        else if (same)
            Log::Warning("the deck group offers no other deal");
        if (!chosen) chosen = same;
    }
    if (!chosen) throw StateError("no playable deal in the deck table");
    DeckInfo = chosen;
    Log::Debug(">>>> 新牌组编号：" + std::to_string(DeckInfo->Id()) + " : " + DeckInfo->Value());
    // Saved only for a row picked here; the developer's row and the challenge return earlier and
    // leave the saved id alone.
    store.SetInt(key, DeckInfo->Id());
}

// Gives the first deals in table order and later ones at random, and counts the call in either
// case. An empty group gives 0.
int GameSolitaireService::GetDeckRandLevel() {
    const bool theme = Host().PlayGameType() == ids::GameTypeThemeActivity && !GameSettings::Instance().isCalendarGame;
    const int n = theme ? GetNewUserThemeBaseDeckId() : GetNewUserBaseDeckId();
    const auto rows = DeckGroupRows();
    if (rows.empty()) return 0;
    // The counter starts at 1, so n - 1 is the index. In a group of 20 rows, counts 1 to 19 give
    // rows 0 to 18 in turn, and from 20 on the row is drawn.
    if (n < static_cast<int>(rows.size())) {
        mFrist1020Infos = rows;
        const int id = rows[n - 1]->Id();
        Log::Debug(">>> 获取固定ID:" + std::to_string(id));
        return id;
    }
    mLast1020Infos = rows;
    // The last row of the group is never drawn; with one or two rows the first comes up.
    const int upper = static_cast<int>(rows.size()) - 1;
    // With 20 rows upper is 19 and the index runs from 0 to 18.
    const int index = upper > 0 ? Random::Shared().Range(0, upper) : 0;
    const int id = rows[index]->Id();
    Log::Debug(">>> 获取随机ID:" + std::to_string(id));
    return id;
}

// Theme play has its own fixed group unless a daily challenge is on; otherwise the group number
// comes from the host. The order of the table is kept, which the fixed sequence in
// GetDeckRandLevel relies on.
std::vector<const CFDecksInfo*> GameSolitaireService::DeckGroupRows() const {
    const bool theme = Host().PlayGameType() == ids::GameTypeThemeActivity && !GameSettings::Instance().isCalendarGame;
    const int group = theme ? ids::ThemeDeckGroup : Host().AbDeckAbValue(false);
    std::vector<const CFDecksInfo*> rows;
    for (const auto* row : DeckRows())
        if (row->Type() == group) rows.push_back(row);
    return rows;
}

// A challenge row wins over a remote deal, and a remote deal over DeckInfo. A remote deal replaces
// the cards only: GetDeckId and the tasks still follow DeckInfo.
std::string GameSolitaireService::GetDeckValue() const {
    if (GameSettings::Instance().isCalendarGame && ChallengeDeckInfo) {
        Log::Debug(">>>> 获取每日挑战牌组Value：" + std::to_string(ChallengeDeckInfo->Id()) + " : " +
                   ChallengeDeckInfo->Value());
        return ChallengeDeckInfo->Value();
    }
    if (RemoteDeckInfo) {
        Log::Debug(">>>> 获取远程牌组Value：" + std::to_string(RemoteDeckInfo->id) + " : " + RemoteDeckInfo->value);
        return RemoteDeckInfo->value;
    }
    if (!DeckInfo) throw StateError("no deck row is chosen");
    return DeckInfo->Value();
}

// 0 stands for no deal, which the loss count reads as nothing in play.
int GameSolitaireService::GetDeckId() const {
    if (GameSettings::Instance().isCalendarGame && ChallengeDeckInfo) return ChallengeDeckInfo->Id();
    return DeckInfo ? DeckInfo->Id() : 0;
}

std::vector<rules::Card> GameSolitaireService::DeckParse(const std::string& deal, std::string& solverId) const {
    return rules::ParseDeal(deal, &solverId);
}

// Does the same win and loss count as InitSolitaire without building a table. A second call for
// one undecided deal counts it as lost, because mGamingDeckId is already above 0.
void GameSolitaireService::TabStartDeck() {
    if (mGamingDeckId > 0) {
        mGameWinNum = 0;
        ++mGameLostNum;
    }
    mGamingDeckId = GetDeckId();
}

void GameSolitaireService::SetAutoHintTime() {
    auto& board = GameDataManager::Instance();
    if (StatisticsManager::Instance().GetTotalPlayerGame() <= kNewPlayerGames) {
        board.HintTimer = 5;
        board.HintFlyTimer = 30;
        board.IsAllowBlinkHint = true;
    } else {
        board.HintTimer = 10;
        board.HintFlyTimer = 30;
    }
}

// In contrast to GeneralRestartGame, this also resets the view's values and clears the recorded
// cards.
void GameSolitaireService::OnRestartPressed() {
    View().ResetValue();
    ContinueManager::Instance().ClearAllDataCard(false);
    ResetActivity();
    OnRestartGame();
}

void GameSolitaireService::GeneralRestartGame() {
    ResetActivity();
    OnRestartGame();
}

// Rewinds the existing model and does not pass through InitSolitaire, so neither a new row is
// picked nor a loss counted there. The model restarts before the view is reset, since the view is
// laid out from the model's starting card ids.
void GameSolitaireService::OnRestartGame() {
    GameState = PlayState::End;
    InitChapterCondtions(true);
    GameDataManager::Instance().InitScoring(false);
    ReSetCards();
    InitHUD();
    solitaire->Restart();
    View().ResetView();
    ContinueManager::Instance().SetNewGame(true);
    View().Reset(solitaire->GetStartingCardsId(), [this] { OnGameRestarted(); });
    SetAutoHintTime();
    Log::Debug(">>>> 牌组编号：" + std::to_string(GetDeckId()));
    Host().AddLifePlayNum();
}

// Runs as the callback of the view's Reset and clears the time again, so seconds counted since
// InitHUD are dropped.
void GameSolitaireService::OnGameRestarted() { GameDataManager::Instance().Timer = 0; }

void GameSolitaireService::OnDailyChallengePressed() { Host().OpenUIForm(ids::CalendarForm, Value()); }

// Builds a command from its case number and runs it as undoable. Cases 1, 2, 5 and 6 come from the
// builder, 3 is a plain card move, and any other number takes the default.
void GameSolitaireService::CreateCommand(int id, int near_id, int parent_id, int commandCase, bool isOpen) {
    if (!CommandBuilder) CommandBuilder = std::make_unique<rules::CommandBuilder>(*solitaire, this, this);
    auto& pool = rules::GamePoolManager::Instance();
    rules::ICommand* command = nullptr;
    switch (commandCase) {
        case 1: command = CommandBuilder->CreateShiftDeckCommand(parent_id); break;
        case 2: command = CommandBuilder->CreateTurnDeckCommand(); break;
        case 3: command = pool.GetMoveCardCommand(this, id, near_id, parent_id, true); break;
        case 5: command = CommandBuilder->CreateSkillCommand(); break;
        case 6: command = CommandBuilder->CreateChange2CardsCommand(id, near_id); break;
        default:
            // The move and the turning of parent_id are joined in one command, so ExecuteUndoable
            // receives them as a single step.
            command = pool.GetCommandsPair(pool.GetMoveCardCommand(this, id, near_id, parent_id, true),
                                           pool.GetTurnCardCommand(this, parent_id, isOpen));
            break;
    }
    ExecuteUndoable(command, commandCase == 5);
}

void GameSolitaireService::AddScoreTimeBonus() {
    auto& board = GameDataManager::Instance();
    constexpr int kBonusBase = 10000;
    // No time has passed: there is no rate to reward.
    if (board.Timer <= 0) return;
    // The bonus shrinks as time grows: 100 on the timer adds 100 points, 1000 adds 10.
    board.Score += kBonusBase / board.Timer;
    Form().SetScore(board.Score);
}

void GameSolitaireService::FindGameWinCardsAnimation() {
    for (int id : mTaskCardsIdList)
        if (View().Table().Find(id)) Form().PlayTaskCompleteAnimation(id);
    // The generation is kept by value; if the table has changed to another one within the three
    // seconds, the win form is not opened over it.
    const int generation = mTableGeneration;
    OnceAfter(3.0f, [this, generation] {
        if (generation == mTableGeneration) OpenWinForm();
    });
}

void GameSolitaireService::ShowSolution() {
    GeneralRestartGame();
    Form().SetSolutionLayout(true);
    // The speed and the two switches are set 1.6 seconds after the restart has begun, not together
    // with it.
    OnceAfter(1.6f, [this] {
        SetMovingSpeed(Speed::Solution1x);
        auto& board = GameDataManager::Instance();
        board.IsAllowAutoComplete = board.IsAllowFinish = false;
    });
}

// An empty action is accepted and does nothing; calling an empty std::function would throw.
void GameSolitaireService::runAter(std::function<void()> action, float seconds) {
    OnceAfter(seconds, [action = std::move(action)] {
        if (action) action();
    });
}

}  // namespace sol::game
