#pragma once
/// What the rules may see of a table. The card views provide it in play; DataTable provides
/// it over a bare deal, for the solver and for tools and tests that have no screen.
#include <optional>
#include <vector>

#include "rules/Ids.h"

namespace sol::rules {

/// A card view or a pile holder as the rules read it.
struct TableCard {
    int Id = 0;
    int Suit = -1;           // -1 on a holder
    int Rank = -1;           // -1 on a holder
    bool isOppened = false;  // face up
    bool isRoot = false;     // a pile holder
    bool isTableu = false;   // the kind of a holder
    bool isFoundation = false;
    bool isDeck = false;
    int RootId = 0;  // the holder of the pile the card lies in (itself for a holder)
    int PreId = 0;   // the card or holder below, 0 when none
    int NextId = 0;  // the card above, 0 when none

    bool King() const { return Rank == KING; }
    bool Ace() const { return Rank == ACE; }
    bool isRedSuit() const { return Suit == 1 || Suit == 3; }
    bool isBlackSuit() const { return Suit == 0 || Suit == 2; }
    bool hasChildCard() const { return NextId > 0; }
    bool CardInFoundationStack() const { return IsFoundationId(RootId); }
};

/// The holder first, then its cards from bottom to top; the last entry is the top card, or
/// the holder when the pile is empty.
using PileListing = std::vector<TableCard>;

class TableReader {
public:
    virtual ~TableReader() = default;
    /// The card or pile holder with this id, if it is on the table.
    virtual std::optional<TableCard> Find(int id) const = 0;
    /// The listing of a holder: -50 stock, -300 waste, -101..-104 foundations, -105..-111 columns.
    virtual PileListing List(int pileId) const = 0;
    /// The same listing written over `into`, whose room is kept, so that checks made every
    /// frame read the table without allocating. A table that does not say better lists anew.
    virtual void ListInto(int pileId, PileListing& into) const { into = List(pileId); }
};

}  // namespace sol::rules
