#pragma once
/// The one object through which the game uses the rules for one deal: every model change
/// and every rule question goes through it. It adds no rule of its own.
///
/// The rules read a table: the card views in play (SetTable), or, until one is given and
/// with no screen at all, the deal's own model piles.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rules/Data.h"
#include "rules/DataTable.h"
#include "rules/Logic.h"
#include "rules/Solver.h"

namespace sol::rules {

class Solitaire {
public:
    /// A random deal that the solver may fail on is drawn again at most this often, so that a
    /// run of failures cannot hang the caller; after that an unsolved random deal is kept.
    static constexpr int kMaxSolvedDealTries = 500;

    Solitaire();
    /// The deal of a parsed deal string, with the solution handed in (usually empty).
    Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solutionCommands);
    /// A random deal; with isSolvedDeck, one that the solver has won (cards exchanged as it
    /// needed), together with its solution.
    Solitaire(bool isSolvedDeck, bool isOneCardSet);
    Solitaire(const Solitaire&) = delete;
    Solitaire& operator=(const Solitaire&) = delete;

    /// The table the rules read from now on (the card views); nullptr goes back to the
    /// deal's own piles.
    void SetTable(const TableReader* table) { logic.SetTable(table ? table : mOwnTable.get()); }
    /// The draw mode, asked at every call that depends on it (draw one when true).
    void SetIsOneCardSet(std::function<bool()> isOneCardSet);
    void SetIsOneCardSet(bool isOneCardSet) {
        SetIsOneCardSet([isOneCardSet] { return isOneCardSet; });
    }

    // Deal set-up and replay.
    ConstantContainer GetStackHolderId() const { return Deal().GetStackHolderId(); }
    std::vector<Card> GetStartingCards() const { return Deal().GetStartingCards(); }
    std::vector<int> GetStartingCardsId() const { return Deal().GetStartingCardsId(); }
    void Restart() { Deal().Restart(); }
    Conteiner GetDeck() const { return Deal().GetDeck(); }
    std::array<Conteiner, 4> GetThron() const { return Deal().GetThron(); }
    std::array<Conteiner, 7> GetCommunity() const { return Deal().GetCommunity(); }
    void debugDataInfo() const { Deal().DebugInfoCards(); }

    // Model changes.
    void Move(int idFrom, int idTo) { Deal().Move(idFrom, idTo); }
    /// The next Move takes the card alone, leaving the cards on it in place (the magic wand).
    void SetMagicMoveOnce() { Deal().SetSingleMoveOnce(); }
    void TurnCard(int id) { Deal().TurnCard(id); }
    int ShiftDeck() { return logic.GetNextDeckCard(); }
    void UndoShiftDeck() { logic.UndoShiftDeck(); }
    void ReverseDeck(bool isOpenCard) { logic.ReverseDeck(isOpenCard); }
    void FoundationMove(int id, int destId) { Deal().FoundationMove(id, destId); }
    void SetThronCardMove(int id, bool isMoved);
    void SetCommunityCardMove(int id, bool isMoved);
    bool ChangeTwoCards(int id1, int id2) { return Deal().ChangeTwoCards(id1, id2); }

    // Model questions.
    bool IsIdInDeck(int id) const { return Deal().IdAnalizator(id).isInDeck; }
    bool IsIdInAFoundation(int id) const;
    bool IsIdInTableu(int id) const;
    bool IsIdInThronOrThronBase(int id) const;
    bool IsIdInCommunityOrCommunityBase(int id) const;
    bool IsKing(int id) const;
    bool IsAce(int id) const;
    bool GetThronCardMove(int id) const;
    bool GetCommunityCardMove(int id) const;
    int GetParentID(int id) const { return Deal().IdAnalizator(id).parentId; }
    int GetNextId(int id) const { return Deal().IdAnalizator(id).nextId; }
    bool IsCardOpen(int id) const { return Deal().IsCardOpen(id); }
    int GetLastClosedCardInDeck() const { return logic.GetLastClosedCardInDeck(); }
    int DeckTotalCardsCount() const { return logic.DeckTotalCardsCount(); }
    bool IsDeckOpenedAllCards() const { return logic.IsDeckOpenedAllCards(); }
    bool HasHintInDeck(bool isOneCardSet) { return logic.HasHintInDeck(isOneCardSet); }

    // Rule and table questions.
    bool CanAttach(int idFrom, int idTo) const { return logic.CanAttach(idFrom, idTo); }
    int ShouldOpenDownCard(int id) const { return logic.ShouldOpenDownCard(id); }
    bool HasBetterPlace(int id) { return logic.HasBetterPlace(id); }
    int GetBetterPlace(int id) { return logic.GetBetterPlace(id); }
    std::vector<int> GetBetterPlaceByList(int id) { return logic.FindUserPlace(id); }
    std::vector<ContractCommand> GetHints() { return logic.GetHints(); }
    std::optional<ContractCommand> GetMagicCard() const { return logic.GetMagicCard(); }
    bool IsComplete() const { return logic.IsComplete(); }
    bool IsCommunityHasAllOpenCard() const { return logic.IsCommunityHasAllOpenCard(); }
    bool IsAllCardOpened() const { return logic.IsAllCardOpened(); }
    bool IsDeckEmpty() const { return logic.IsDeckEmpty(); }
    int DeckRestCardsCount() const { return logic.DeckRestCardsCount(); }

    // Solutions.
    const std::vector<ContractCommand>& GetSolution() const { return solutionCommands; }
    std::vector<ContractCommand> GetCurrentSolution(bool isOneCardSet) const;

    Data& GetData() { return Deal(); }
    const Data& GetData() const { return Deal(); }
    Logic& GetLogic() { return logic; }

private:
    void Bind();
    /// The deal. A facade made empty holds none: asking it anything is the caller's error.
    Data& Deal();
    const Data& Deal() const;

    std::unique_ptr<Data> data;
    Logic logic;
    std::unique_ptr<Solver> solver;
    std::vector<ContractCommand> solutionCommands;
    std::unique_ptr<DataTable> mOwnTable;
    std::function<bool()> mIsOneCardSet = [] { return true; };
};

}  // namespace sol::rules
