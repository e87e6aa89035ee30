// The hint generators, the stock scans and the magic-card search of the rules.
#include <algorithm>

#include "base/Log.h"
#include "rules/Logic.h"

namespace sol::rules {

using State = ContractCommand::State;

// Finds the card whose move would uncover a face-down card: the first face-up entry lying directly
// on a closed one. Entry 0 of a listing is the pile's root, so a column [root, closed 9, open 7,
// open 6] gives the 7, while a column that is face up down to its root gives nothing.
std::optional<TableCard> TurnCardOf(const PileListing& column) {
    for (std::size_t i = 1; i < column.size(); ++i) {
        const TableCard& below = column[i - 1];
        if (column[i].isOppened && !below.isRoot && !below.isOppened) return column[i];
    }
    return std::nullopt;
}

// Takes one snapshot of the table that the generators share, so they judge the same position. It
// relies on every listing starting with its root entry: back() then exists even for an empty pile,
// and is the root itself.
Logic::HintInputs Logic::BuildHintInputs() const {
    HintInputs in;
    for (int c = 0; c < 7; ++c) {
        PileListing column = Table().List(COMMUNITY_PIVOT_IDS[c]);
        in.columnTops.push_back(column.back());
        // A size of 1 means only the root is left. The test on firstEmptyColumn keeps the leftmost
        // empty column when there are several.
        if (column.size() == 1 && !in.firstEmptyColumn) in.firstEmptyColumn = column.front();
        // The size test has to come first: all_of is true for an empty range, and column[1] would
        // then not exist.
        if (column.size() > 1 &&
            std::all_of(column.begin() + 1, column.end(), [](const TableCard& card) { return card.isOppened; })) {
            in.openColumns.emplace(c, column[1]);
        }
        // The move empties the local listing, so it must stay after the reads above.
        in.columns.push_back(std::move(column));
    }
    for (int pile : THRON_PIVOT_IDS)
        in.foundationTops.push_back(Table().List(pile).back());
    return in;
}

// The leftmost matching column wins. Tops with the card's own RootId are skipped, so a card is
// never sent back to the column it lies in. For an empty column the candidate is its root entry,
// and CanAttach decides on that too.
std::optional<TableCard> Logic::FirstColumnTopAccepting(const std::vector<TableCard>& columnTops,
                                                        const TableCard& card) const {
    for (const TableCard& top : columnTops) {
        if (top.RootId == card.RootId) continue;
        if (CanAttach(card, top)) return top;
    }
    return std::nullopt;
}

std::optional<TableCard> Logic::FirstFoundationTopAccepting(const std::vector<TableCard>& foundationTops,
                                                            const TableCard& card) const {
    for (const TableCard& top : foundationTops) {
        if (CanAttach(card, top)) return top;
    }
    return std::nullopt;
}

// Collects the foundation tops that could come back down to a column. The count() test lists each
// of them once and keeps the leftmost accepting column. Since tops and acceptedBy are filled
// together, callers may use acceptedBy.at() for any entry of tops.
Logic::FoundationOffer Logic::GetFromFoundationCanPutInTableuStacks(
    const std::vector<TableCard>& columnTops, const std::vector<TableCard>& foundationTops) const {
    FoundationOffer offer;
    for (const TableCard& f : foundationTops) {
        for (const TableCard& c : columnTops) {
            if (CanAttach(f, c) && !offer.acceptedBy.count(f.Id)) {
                offer.tops.push_back(f);
                offer.acceptedBy.emplace(f.Id, c);
            }
        }
    }
    return offer;
}

Logic::Hint Logic::CheckTurnCard(const HintInputs& in) const {
    for (const PileListing& column : in.columns) {
        const auto t = TurnCardOf(column);
        if (!t) continue;
        // A card with others on it is not offered to the foundations, but it can still be hinted
        // to a column below, taking its run along.
        if (!t->hasChildCard()) {
            if (auto f = FirstFoundationTopAccepting(in.foundationTops, *t)) {
                return ContractCommand(State::Move, t->Id, f->Id);
            }
        }
        if (auto c = FirstColumnTopAccepting(in.columnTops, *t)) return ContractCommand(State::Move, t->Id, c->Id);
    }
    return std::nullopt;
}

Logic::Hint Logic::PutCardIntoFoundation(const HintInputs& in) const {
    for (const TableCard& top : in.columnTops) {
        if (top.isRoot) continue;
        if (auto f = FirstFoundationTopAccepting(in.foundationTops, top)) {
            return ContractCommand(State::Move, top.Id, f->Id);
        }
    }
    return std::nullopt;
}

// Looks for a face-up card that a foundation would take if the card on it were gone, and hints
// moving that covering card. With 4 of hearts on a foundation and a black 4 lying on the 5 of
// hearts, the hint sends the black 4 to another column's red 5; the 5 of hearts itself needs a
// later hint.
Logic::Hint Logic::PutCardIntoFoundationBy2(const HintInputs& in) const {
    for (const PileListing& column : in.columns) {
        // Starts past the root and stops one short of the end, because column[i + 1] is read as
        // the covering card.
        for (std::size_t i = 1; i + 1 < column.size(); ++i) {
            const TableCard& p = column[i];
            if (!p.isOppened) continue;
            const bool fits = std::any_of(in.foundationTops.begin(), in.foundationTops.end(),
                                          [&](const TableCard& f) { return CanPutCardToThronCards(p, f, false); });
            if (!fits) continue;
            const TableCard& q = column[i + 1];
            if (auto c = FirstColumnTopAccepting(in.columnTops, q)) return ContractCommand(State::Move, q.Id, c->Id);
        }
    }
    return std::nullopt;
}

Logic::Hint Logic::PutCardInfoFoundationOrTableuFromDeck(const HintInputs& in, const TableCard& deck) const {
    if (auto f = FirstFoundationTopAccepting(in.foundationTops, deck)) {
        return ContractCommand(State::Move, deck.Id, f->Id);
    }
    const std::vector<int> places = FindPlacesInCommunity(deck.Id);
    // Walks the column tops rather than places, so the leftmost column wins whatever order
    // FindPlacesInCommunity returns.
    for (const TableCard& top : in.columnTops) {
        if (std::find(places.begin(), places.end(), top.Id) != places.end()) {
            return ContractCommand(State::Move, deck.Id, top.Id);
        }
    }
    return std::nullopt;
}

// Only a king that is itself the top of a column is considered, not one with a run on it; the
// waste king comes second, after the columns.
Logic::Hint Logic::MoveKingEmptyTableuStacks(const HintInputs& in, const TableCard& deck) const {
    if (!in.firstEmptyColumn) return std::nullopt;
    for (const TableCard& top : in.columnTops) {
        if (!top.isRoot && top.King() && top.PreId > 0) {
            return ContractCommand(State::Move, top.Id, in.firstEmptyColumn->Id);
        }
    }
    if (!deck.isRoot && deck.King()) return ContractCommand(State::Move, deck.Id, in.firstEmptyColumn->Id);
    return std::nullopt;
}

// Brings a foundation card down so that a turn card can follow onto it. If a red 6 on a foundation
// fits a column and a black 5 lies on a closed card, the hint moves the 6; attaching the 5 is left
// to the next hint.
Logic::Hint Logic::GetFromFoundationThenTurnCard(const HintInputs& in) const {
    const FoundationOffer offer = GetFromFoundationCanPutInTableuStacks(in.columnTops, in.foundationTops);
    if (offer.tops.empty()) return std::nullopt;
    for (const PileListing& column : in.columns) {
        const auto t = TurnCardOf(column);
        if (!t) continue;
        for (const TableCard& f : offer.tops) {
            if (f.isRedSuit() != t->isRedSuit() && f.Rank == t->Rank + 1) {
                return ContractCommand(State::Move, f.Id, offer.acceptedBy.at(f.Id).Id);
            }
        }
    }
    return std::nullopt;
}

// The same two-step idea with the waste card as the bridge: a red 8 is played to a column when a
// black 7 lying on a closed card could then go onto it.
Logic::Hint Logic::GetFromDeckThenTurnCard(const HintInputs& in, const TableCard& deck) const {
    const auto c = FirstColumnTopAccepting(in.columnTops, deck);
    if (!c) return std::nullopt;
    for (const PileListing& column : in.columns) {
        const auto t = TurnCardOf(column);
        if (t && deck.isRedSuit() != t->isRedSuit() && deck.Rank == t->Rank + 1) {
            return ContractCommand(State::Move, deck.Id, c->Id);
        }
    }
    return std::nullopt;
}

// Empties a column that has no closed cards by moving its bottom card, with the run on it, onto
// another top: bottom black 9, other top red 10. Root tops are skipped, since shifting a whole
// column to an empty one gains nothing.
Logic::Hint Logic::MoveEmptyTableuStacks(const HintInputs& in) const {
    for (const auto& [index, bottom] : in.openColumns) {
        for (int other = 0; other < static_cast<int>(in.columnTops.size()); ++other) {
            if (other == index) continue;
            const TableCard& c = in.columnTops[other];
            if (c.isRoot) continue;
            if (c.Rank == bottom.Rank + 1 && c.isRedSuit() != bottom.isRedSuit()) {
                return ContractCommand(State::Move, bottom.Id, c.Id);
            }
        }
    }
    return std::nullopt;
}

Logic::Hint Logic::PutCardInfoDeskOrTableuFromDeck(const HintInputs& in, const TableCard& deck) const {
    if (auto c = FirstColumnTopAccepting(in.columnTops, deck)) return ContractCommand(State::Move, deck.Id, c->Id);
    return std::nullopt;
}

Logic::Hint Logic::GetFromFoundationThenAcceptDeck(const HintInputs& in, const TableCard& deck) const {
    const FoundationOffer offer = GetFromFoundationCanPutInTableuStacks(in.columnTops, in.foundationTops);
    for (const TableCard& f : offer.tops) {
        if (CanPutCardToThronCards(deck, f, false)) {
            return ContractCommand(State::Move, f.Id, offer.acceptedBy.at(f.Id).Id);
        }
    }
    return std::nullopt;
}

// Runs all the generators in a fixed order and keeps at most one hint from each. Duplicates stay
// in: whenever GetFromDeckThenTurnCard finds a move, PutCardInfoDeskOrTableuFromDeck lists the
// same one again.
std::vector<ContractCommand> Logic::GetFirstAndLastOpenCommunityCardHints(const TableCard& deck) const {
    const HintInputs in = BuildHintInputs();
    std::vector<ContractCommand> hints;
    for (const Hint& hint :
         {CheckTurnCard(in), PutCardIntoFoundation(in), PutCardIntoFoundationBy2(in),
          PutCardInfoFoundationOrTableuFromDeck(in, deck), MoveKingEmptyTableuStacks(in, deck),
          GetFromFoundationThenTurnCard(in), GetFromDeckThenTurnCard(in, deck), MoveEmptyTableuStacks(in),
          PutCardInfoDeskOrTableuFromDeck(in, deck), GetFromFoundationThenAcceptDeck(in, deck)}) {
        if (hint) hints.push_back(*hint);
    }
    return hints;
}

// Moves playable now come first. Only when there are none are the stock and then the waste
// searched, by trying each reachable card as if it were the waste top; a success there returns a
// single shift command, not the move itself.
std::vector<ContractCommand> Logic::GetHints() {
    const PileListing waste = Table().List(WASTE_HOLDER);
    if (auto hints = GetFirstAndLastOpenCommunityCardHints(waste.back()); !hints.empty()) return hints;

    const PileListing stock = Table().List(DECK_PIVOT);
    const int L = static_cast<int>(stock.size());
    auto yields = [&](int entry) { return !GetFirstAndLastOpenCommunityCardHints(stock[entry]).empty(); };
    if (IsOneCardSet()) {
        // The last entry is dealt first, so the scan runs downwards. The command names the stock's
        // top card, however deep the useful card lies.
        for (int entry = L - 1; entry >= 1; --entry) {
            if (yields(entry)) return {ContractCommand(State::ShiftDeckOnece, stock[L - 1].Id)};
        }
    } else {
        std::vector<int> entries;
        // Only the last card of each group of three becomes playable. With 7 cards (L = 8) these
        // are entries 5 and 2, and the leftover single card adds entry 1; with 6 cards, entries 4
        // and 1 already cover the end.
        for (int entry = L - 3; entry > 0; entry -= 3)
            entries.push_back(entry);
        if ((L - 1) % 3 != 0 && L > 1) entries.push_back(1);
        for (int entry : entries) {
            if (yields(entry)) return {ContractCommand(State::ShiftDeckOnece, stock[entry].Id)};
        }
    }

    const int W = static_cast<int>(waste.size());
    auto wasteYields = [&](int entry) { return !GetFirstAndLastOpenCommunityCardHints(waste[entry]).empty(); };
    if (IsOneCardSet()) {
        // Stops at W - 2 because entry W - 1 is the waste top, which was tried at the start.
        for (int entry = 1; entry <= W - 2; ++entry) {
            if (wasteYields(entry)) return {ContractCommand(State::ShiftDeckOnece, waste[entry].Id)};
        }
    } else {
        for (int entry = 3; entry < W; entry += 3) {
            if (wasteYields(entry)) return {ContractCommand(State::ShiftDeckOnece, waste[entry].Id)};
        }
    }
    return {};
}

// Works on the model's deck instead of the table, with the draw mode given by the caller. In draw
// three it tests every third card plus the last: 8 cards give positions 2, 5 and 7, and 2 cards
// give just position 1.
bool Logic::HasHintInDeck(bool isOneCardSet) {
    const std::vector<Card> deck = Model().Holder()[Data::DECK_INDEX].element;
    const int n = static_cast<int>(deck.size());
    if (n == 0) return false;
    std::vector<int> positions;
    if (isOneCardSet) {
        for (int p = 0; p < n; ++p)
            positions.push_back(p);
    } else {
        for (int p = 2; p < n; p += 3)
            positions.push_back(p);
        // The empty() test guards back() when there are fewer than three cards.
        if (positions.empty() || positions.back() != n - 1) positions.push_back(n - 1);
    }
    for (int p : positions) {
        if (!FindSolverPlace(deck[p].id).empty()) return true;
    }
    return false;
}

std::vector<ContractCommand> Logic::GetDeckCardHints() {
    std::vector<ContractCommand> hints;
    if (!Model().IsDeckOpen()) return hints;
    const int top = Model().Holder()[Data::DECK_INDEX].element.back().id;
    for (int place : FindSolverPlace(top))
        hints.emplace_back(State::Move, top, place);
    return hints;
}

std::optional<ContractCommand> Logic::GetAceCommand(const TableCard& card) const {
    const std::vector<int> places = FindPlacesInThronBase(card);
    if (places.empty()) return std::nullopt;
    return ContractCommand(State::FlyAndTurnCard, card.Id, places.front());
}

void Logic::LogCard(const TableCard& card) const {
    static const char* const kSuitNames[] = {"黑桃", "红桃", "梅花", "方块"};
    const char* suit = card.Suit >= 0 && card.Suit < 4 ? kSuitNames[card.Suit] : "";
    // Debug level of the base log: the rules stand below the framework's gated facade.
    Log::Debug(std::string("抽到") + suit + " " + std::to_string(card.Rank));
}

// Searches every card in the columns, stock and waste, face up or not. An ace with a free base is
// returned at once; otherwise the card continuing the lowest foundation is sought.
std::optional<ContractCommand> Logic::GetMagicCard() const {
    std::vector<TableCard> columnCandidates;
    std::vector<TableCard> deckCandidates;
    auto scan = [&](const PileListing& listing, std::vector<TableCard>& candidates) -> std::optional<ContractCommand> {
        for (const TableCard& card : listing) {
            if (card.isRoot) continue;
            if (card.Ace()) {
                if (auto command = GetAceCommand(card)) return command;
            } else {
                candidates.push_back(card);
            }
        }
        return std::nullopt;
    };
    for (int pile : COMMUNITY_PIVOT_IDS) {
        if (auto command = scan(Table().List(pile), columnCandidates)) return command;
    }
    if (auto command = scan(Table().List(DECK_PIVOT), deckCandidates)) return command;
    if (auto command = scan(Table().List(WASTE_HOLDER), deckCandidates)) return command;

    std::vector<TableCard> tops;
    for (int pile : THRON_PIVOT_IDS)
        tops.push_back(Table().List(pile).back());
    // A stable sort keeps pile order among equal ranks. Tops of 4, 2 of clubs, 7 and 2 of diamonds
    // select the 2 of clubs, so only the 3 of clubs is looked for.
    std::stable_sort(tops.begin(), tops.end(), [](const TableCard& a, const TableCard& b) { return a.Rank < b.Rank; });
    const TableCard& t = tops.front();
    if (t.isRoot || t.King()) return std::nullopt;
    // Column cards are preferred over those in the stock and waste.
    for (const auto* candidates : {&columnCandidates, &deckCandidates}) {
        for (const TableCard& card : *candidates) {
            if (card.Suit == t.Suit && card.Rank == t.Rank + 1) {
                LogCard(card);
                return ContractCommand(State::FlyAndTurnCard, card.Id, t.Id);
            }
        }
    }
    return std::nullopt;
}

}  // namespace sol::rules
