#pragma once
/// The record of the match in play, written to the settings store while it is played: the
/// player's steps, a snapshot of every pile after each settled card, and the status. It is
/// never read back: a table is always dealt afresh. Also owns loadSuccess, which the
/// commands and the table view test before they change anything.
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/Record.h"
#include "engine/scene/Routine.h"
#include "framework/core/QXInstance.h"
#include "game/shell/Constant.h"
#include "rules/TableReader.h"
#include "rules/commands/CommandLinks.h"

namespace sol::game {

enum class ContinueType { Default = 0, OpenCard = 1, UseSkill = 2, Change2Card = 3 };

struct DataCardResume {
    int id = 0;
    int bestPlaceId = 0;
    int parentID = 0;
    bool isOpen = false;
    bool isSkill = false;
    int type = 0;
    bool ShiftDeck() const { return id == -99 && bestPlaceId == -99; }
    bool TurnDeck() const { return id == 0 && bestPlaceId == 0; }
    bool operator==(const DataCardResume&) const = default;
    static constexpr auto Fields() {
        using D = DataCardResume;
        return std::tuple{
            Field{"id", &D::id},         Field{"bestPlaceId", &D::bestPlaceId}, Field{"parentID", &D::parentID},
            Field{"isOpen", &D::isOpen}, Field{"isSkill", &D::isSkill},         Field{"type", &D::type}};
    }
};

struct DataCardResumeGroup {
    int id = 0;
    std::vector<DataCardResume> dataCardResumes;
    bool operator==(const DataCardResumeGroup&) const = default;
    static constexpr auto Fields() {
        using G = DataCardResumeGroup;
        return std::tuple{Field{"id", &G::id}, Field{"dataCardResumes", &G::dataCardResumes}};
    }
};

struct StatusInMatch {
    int score = 0, timer = 0, move = 0, isCalendarGame = 0, calendarGameDay = 0, calendarGameMonth = 0,
        calendarGameYear = 0;
    static constexpr auto Fields() {
        using S = StatusInMatch;
        return std::tuple{Field{"score", &S::score},
                          Field{"timer", &S::timer},
                          Field{"move", &S::move},
                          Field{"isCalendarGame", &S::isCalendarGame},
                          Field{"calendarGameDay", &S::calendarGameDay},
                          Field{"calendarGameMonth", &S::calendarGameMonth},
                          Field{"calendarGameYear", &S::calendarGameYear}};
    }
};

class ContinueManager : public QXInstance<ContinueManager>, public rules::IMatchRecorder {
public:
    static constexpr std::string_view kStatusKey = Constant::Setting::StatusInMatchKey;
    /// A pile snapshot keeps at most this many cards.
    static constexpr size_t kSnapshotCards = 25;

    void AddDataStep(int id, int bestPlaceId, int parentId, bool isOpen, ContinueType type);
    /// Drops the last step, unless the undone command recorded none (see KeepNextUndoStep).
    void UndoCardInMatch() override;
    /// The next undo takes back a command that recorded no step, so no step is dropped.
    void KeepNextUndoStep() { mKeepNextUndoStep = true; }
    /// Writes the steps and the pile snapshot (empty text when clear). A save that would write
    /// what the last one wrote writes nothing: a stock tap lands every stock and waste card.
    void SaveDataCardInMatch(bool clear, int sourceHolder = 0, int destinationHolder = 0);
    /// A card view came to rest on its pile. In play (the record open, and the deal on the
    /// table touched by the player) the steps and the piles are written, then the time, the
    /// moves and the score.
    void CardSettled();
    /// A deal is being laid out on the table: its cards settle without being recorded until
    /// the player first taps, drags or draws (SetNewGame(false)).
    void SetNewGame(bool newGame) { mNewGame = newGame; }
    bool IsNewGame() const { return mNewGame; }
    void SaveAllCardInMatch(int sourceHolder = 0, int destinationHolder = 0);
    /// After a magic-wand move: the moved card's entry goes to the pile of the card it went onto.
    void InsertDataCardInMatch(int movedId, int ontoId);
    void SaveTimeAndMove(int moves, int seconds, int score);
    void SaveDaily();
    void ClearAllDataCard(bool resetGameData);
    void StartNewGame();
    /// Waits until the end of the frame, then starts the record of a new game; the table's
    /// launch waits for loadSuccess after it.
    Routine LoadData();
    DataCardResumeGroup* GetDataGroup(int holderId);
    void AddDataGroup(DataCardResumeGroup group) { dataInMatch.push_back(std::move(group)); }
    void ClearDataGroup() { dataInMatch.clear(); }
    void DelDataCardResume(int holderId, int cardId);
    void CheckDataCardResumeGroup(std::vector<DataCardResumeGroup>& groups) const;
    void SetLoadSuccess(bool value) { mLoadSuccess = value; }
    bool loadSuccess() const override { return mLoadSuccess; }
    bool LoadSuccess() const { return mLoadSuccess; }
    bool HasDataInMatch() const { return isDataInMatch; }
    void Init() {}

    const std::vector<DataCardResumeGroup>& DataInMatch() const { return dataInMatch; }
    const DataCardResumeGroup& Steps() const { return dataUserClickCard; }
    bool isDataInMatch = false;

private:
    friend class QXInstance<ContinueManager>;
    ContinueManager() = default;
    std::string SnapshotJson() const;

    std::vector<DataCardResumeGroup> dataInMatch;
    std::optional<StatusInMatch> statusInMatch;
    DataCardResumeGroup dataUserClickCard;
    bool mLoadSuccess = false;
    bool mKeepNextUndoStep = false;
    bool mNewGame = false;
    /// What the last save wrote: the steps and the piles, while it is still what is stored.
    std::vector<DataCardResume> mSavedSteps;
    std::vector<DataCardResumeGroup> mSavedPiles;
    bool mSavedValid = false;
    /// Where a pile is listed while it is saved.
    rules::PileListing mPileScratch;
};

}  // namespace sol::game
