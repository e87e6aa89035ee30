#pragma once
/// The rules of Klondike as the game plays them: drops, tap targets, the places the solver
/// counts, hints, the magic card and the state questions. Legality is read from the table
/// (the view in play), which always shows the current table; pile membership, card
/// identity and the stock order are read from the model.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "rules/Data.h"
#include "rules/TableReader.h"

namespace sol::rules {

class Logic {
public:
    Logic() = default;
    /// The deal and the table must outlive the rules; isOneCardSet is asked at every call
    /// that depends on the draw mode (draw one when it answers true).
    Logic(Data& data, const TableReader* table, std::function<bool()> isOneCardSet);
    void SetTable(const TableReader* table) { mTable = table; }

    // Placement tests.
    bool CanPutCardToCommunityBase(const TableCard& cardFrom, const TableCard& cardTo) const;
    bool CanPutCardToThronBase(const TableCard& cardFrom, const TableCard& cardTo) const;
    bool CanPutCardToCommunityCards(const TableCard& cardFrom, const TableCard& cardTo) const;
    bool CanPutCardToThronCards(const TableCard& cardFrom, const TableCard& cardTo, bool checkChild) const;
    bool CanAttach(const std::optional<TableCard>& cardFrom, const std::optional<TableCard>& cardTo) const;
    bool CanAttach(int idFrom, int idTo) const;

    // Tap targets.
    std::vector<int> FindAllPlaces(int id) const;
    std::vector<int> FindPlacesInThronBase(int id) const;
    std::vector<int> FindPlacesInThronBase(const TableCard& card) const;
    std::vector<int> FindPlacesInThron(int id) const;
    std::vector<int> FindPlacesInCommunityBase(int id) const;
    std::vector<int> FindPlacesInCommunity(int id) const;
    std::vector<int> FindUserPlace(int id);
    std::vector<int> FindUserPlacePublic(int id) { return FindUserPlace(id); }
    bool HasBetterPlace(int id) { return !FindUserPlace(id).empty(); }
    int GetBetterPlace(int id);
    std::vector<int> FindSolverPlace(int id);

    // State questions.
    bool IsComplete() const;
    bool IsAllCardOpened() const;
    bool IsCommunityHasAllOpenCard() const;
    bool IsDeckEmpty() const;
    int DeckRestCardsCount() const;
    int ShouldOpenDownCard(int id) const;

    // Model forwards.
    bool SetOpenCard(int id, bool value) { return Model().SetOpenCard(id, value); }
    bool Move(int idFrom, int idTo) { return Model().Move(idFrom, idTo); }
    void TurnCard(int id) { Model().TurnCard(id); }
    bool IsCardOpen(int id) const { return Model().IsCardOpen(id); }

    // Stock operations on the model's stock list.
    int GetNextDeckCard();
    void UndoShiftDeck();
    void ReverseDeck(bool isOpenCard);
    int DeckTotalCardsCount() const;
    int GetLastClosedCardInDeck() const;
    bool IsDeckOpenedAllCards() const;

    // Hints and the magic card.
    std::vector<ContractCommand> GetHints();
    std::vector<ContractCommand> GetFirstAndLastOpenCommunityCardHints(const TableCard& lastCardDeck) const;
    bool HasHintInDeck(bool isOneCardSet);
    std::vector<ContractCommand> GetDeckCardHints();
    std::optional<ContractCommand> GetMagicCard() const;
    std::optional<ContractCommand> GetAceCommand(const TableCard& card) const;
    void LogCard(const TableCard& card) const;

    /// What one hint pass works on, built afresh from the table.
    struct HintInputs {
        std::vector<TableCard> columnTops;  // 7, the holder for an empty column
        std::optional<TableCard> firstEmptyColumn;
        std::map<int, TableCard> openColumns;   // column index -> bottom card, all face up
        std::vector<TableCard> foundationTops;  // 4, the holder for an empty foundation
        std::vector<PileListing> columns;
    };
    struct FoundationOffer {
        std::vector<TableCard> tops;
        std::map<int, TableCard> acceptedBy;  // foundation top id -> first column top taking it
    };
    HintInputs BuildHintInputs() const;
    FoundationOffer GetFromFoundationCanPutInTableuStacks(const std::vector<TableCard>& columnTops,
                                                          const std::vector<TableCard>& foundationTops) const;

    using Hint = std::optional<ContractCommand>;
    Hint CheckTurnCard(const HintInputs& in) const;
    Hint PutCardIntoFoundation(const HintInputs& in) const;
    Hint PutCardIntoFoundationBy2(const HintInputs& in) const;
    Hint PutCardInfoFoundationOrTableuFromDeck(const HintInputs& in, const TableCard& deck) const;
    Hint MoveKingEmptyTableuStacks(const HintInputs& in, const TableCard& deck) const;
    Hint GetFromFoundationThenTurnCard(const HintInputs& in) const;
    Hint GetFromDeckThenTurnCard(const HintInputs& in, const TableCard& deck) const;
    Hint MoveEmptyTableuStacks(const HintInputs& in) const;
    Hint PutCardInfoDeskOrTableuFromDeck(const HintInputs& in, const TableCard& deck) const;
    Hint GetFromFoundationThenAcceptDeck(const HintInputs& in, const TableCard& deck) const;

    Data& GetData() { return Model(); }
    const TableReader& Table() const;
    /// The deal; rules made without one refuse with a typed error rather than read nothing.
    Data& Model() const;
    bool IsOneCardSet() const { return mIsOneCardSet ? mIsOneCardSet() : true; }

private:
    /// The first column top that accepts the card, skipping the card's own column: once a
    /// wand has broken a run, a card's own top can look like a place for it.
    std::optional<TableCard> FirstColumnTopAccepting(const std::vector<TableCard>& columnTops,
                                                     const TableCard& card) const;
    std::optional<TableCard> FirstFoundationTopAccepting(const std::vector<TableCard>& foundationTops,
                                                         const TableCard& card) const;

    /// A pile's listing in a buffer kept between calls: the state questions are asked every
    /// frame of play and must not allocate. Valid until the next call that lists a pile.
    const PileListing& Scratch(int pileId) const;
    mutable PileListing mScratch;

    Data* mData = nullptr;
    const TableReader* mTable = nullptr;
    std::function<bool()> mIsOneCardSet;
    Utils utils;
};

/// The turn card of a column: its lowest face-up card lying directly on a face-down card.
std::optional<TableCard> TurnCardOf(const PileListing& column);

}  // namespace sol::rules
