#pragma once
/// The engine's card model, one pile of them, the pile ids handed to the table view, and the
/// move record that hints, the magic card and the solver return.
#include <array>
#include <string>
#include <vector>

#include "rules/Ids.h"

namespace sol::rules {

class Card {
public:
    Card() = default;
    Card(int id, std::string solverId, int rank, int suit, bool isOpened)
        : id(id), solverId(std::move(solverId)), rank(rank), suit(suit), isOpened(isOpened) {}

    void SetCard(int newId, int newRank, int newSuit, bool opened) {
        id = newId;
        rank = newRank;
        suit = newSuit;
        isOpened = opened;
    }
    void ReSet(int newId, std::string newSolverId, int newRank, int newSuit, bool opened, bool movedToCommunity,
               bool movedToThron) {
        SetCard(newId, newRank, newSuit, opened);
        solverId = std::move(newSolverId);
        isMovedToCommunity = movedToCommunity;
        isMovedToThron = movedToThron;
    }
    Card Copy() const { return *this; }

    int Id() const { return id; }
    const std::string& SolverId() const { return solverId; }
    int Rank() const { return rank; }
    int Suit() const { return suit; }
    bool IsOpened() const { return isOpened; }
    bool IsPayedForCommunity() const { return isMovedToCommunity; }
    bool IsPayedForThron() const { return isMovedToThron; }
    bool IsRed() const { return IsRedSuit(suit); }
    bool IsAce() const { return rank == ACE; }
    bool IsKing() const { return rank == KING; }

    /// "[Card: Id=.., Rank=.., Suit=.., IsOpened=.., IsRed=.., IsAce=.., IsKing=..]"
    std::string ToString() const;

    bool operator==(const Card&) const = default;

    int id = NULL_CARD;
    std::string solverId;
    int rank = -1;
    int suit = -1;
    bool isOpened = false;
    bool isMovedToCommunity = false;  // has earned the points for reaching the tableau
    bool isMovedToThron = false;      // has earned the points for reaching a foundation
};

/// One pile, bottom card first.
class Conteiner {
public:
    Conteiner() = default;
    explicit Conteiner(int id) : id(id) {}
    int Id() const { return id; }
    std::vector<Card>& Element() { return element; }
    const std::vector<Card>& Element() const { return element; }
    void SetElement(std::vector<Card> list) { element = std::move(list); }
    Conteiner Copy() const { return *this; }
    bool operator==(const Conteiner&) const = default;

    int id = 0;
    std::vector<Card> element;
};

/// The pile ids handed to the table view when a deal starts.
struct ConstantContainer {
    int nullCard = ::sol::rules::NULL_CARD;
    int deckStackHolder = DECK_PIVOT;
    std::array<int, 4> foundationStackHolder = THRON_PIVOT_IDS;
    std::array<int, 7> tableauStackHolder = COMMUNITY_PIVOT_IDS;
    int NULL_CARD() const { return nullCard; }
    int DECK_STACK_HOLDER() const { return deckStackHolder; }
    const std::array<int, 4>& FOUNDATION_STACK_HOLDER() const { return foundationStackHolder; }
    const std::array<int, 7>& TABLEAU_STACK_HOLDER() const { return tableauStackHolder; }
};

/// A move record: an action, a source and a target (-1 when absent).
class ContractCommand {
public:
    enum class State {
        Nothing = 0,
        Move = 1,
        TurnCard = 2,
        ShiftDeckOnece = 3,
        ShiftDeckTwice = 4,
        ShiftDeckThird = 5,
        ReverseDeck = 6,
        FlyAndTurnCard = 7,
        Guide = 8,
    };
    ContractCommand() = default;
    explicit ContractCommand(State state, int idFrom = NULL_CARD, int idTo = NULL_CARD)
        : action(state), idFrom(idFrom), idTo(idTo) {}

    State Action() const { return action; }
    int IdFrom() const { return idFrom; }
    int IdTo() const { return idTo; }
    ContractCommand Copy() const { return *this; }
    bool operator==(const ContractCommand&) const = default;

    State action = State::Nothing;
    int idFrom = NULL_CARD;
    int idTo = NULL_CARD;
};

}  // namespace sol::rules
