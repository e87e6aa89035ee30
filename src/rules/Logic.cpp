/*
 * Decides where a card may go and answers questions about the state of the deal. Placement reads
 * the table, where a listing is expected to start with its holder, so a size of one means an empty
 * pile and back() then gives the holder. FindAllPlaces picks the candidate targets; the user path
 * shuffles them, while the solver path also filters them by what the model says about the card and
 * each target. The stock operations work on the model's pile 0, where turning a card's face is
 * what moves it between stock and waste.
 */
#include "rules/Logic.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Log.h"

namespace sol::rules {

Logic::Logic(Data& data, const TableReader* table, std::function<bool()> isOneCardSet)
    : mData(&data), mTable(table), mIsOneCardSet(std::move(isOneCardSet)) {}

// Hands out a mutable deal even from const methods, because only the pointer is const here.
Data& Logic::Model() const {
    if (!mData) throw StateError("the rules were asked about a deal while none is dealt");
    return *mData;
}

const TableReader& Logic::Table() const {
    if (!mTable) throw StateError("the rules were asked about a table while none is shown");
    return *mTable;
}

bool Logic::CanPutCardToCommunityBase(const TableCard& cardFrom, const TableCard& cardTo) const {
    return IsColumnId(cardTo.Id) && !cardTo.hasChildCard() && cardFrom.King();
}

bool Logic::CanPutCardToThronBase(const TableCard& cardFrom, const TableCard& cardTo) const {
    // FoundationSuit gives -1 for anything but a foundation holder, so a card as target fails the
    // suit test. Ace 14 has suit 1 and fits only holder -101.
    return !cardTo.hasChildCard() && FoundationSuit(cardTo.Id) == cardFrom.Suit && cardFrom.Ace();
}

bool Logic::CanPutCardToCommunityCards(const TableCard& cardFrom, const TableCard& cardTo) const {
    // Compares colour and rank alone, so a red 6 fits a black 7; which card of the column is
    // offered is the caller's choice.
    return cardFrom.isRedSuit() != cardTo.isRedSuit() && cardTo.Rank - cardFrom.Rank == 1;
}

bool Logic::CanPutCardToThronCards(const TableCard& cardFrom, const TableCard& cardTo, bool checkChild) const {
    if (!IsFoundationId(cardTo.RootId)) return false;
    if (checkChild && cardFrom.hasChildCard()) return false;
    if (cardFrom.Suit != cardTo.Suit) return false;
    // The order of the difference is the reverse of the column test, as foundations build upwards:
    // 16 (rank 3) goes on 15 (rank 2) of the same suit.
    return cardFrom.Rank - cardTo.Rank == 1;
}

bool Logic::CanAttach(const std::optional<TableCard>& cardFrom, const std::optional<TableCard>& cardTo) const {
    // In the log line True marks the side that was not found.
    if (!cardFrom || !cardTo) {
        // Debug level of the base log: the rules stand below the framework's gated facade.
        Log::Debug(std::string(">>> CanAttach null ") + (cardFrom ? "False" : "True") + " / " +
                   (cardTo ? "False" : "True"));
        return false;
    }
    // The kind of pile decides which rules apply, and only a holder carries the kind flags, so a
    // card target is first traced to its root. Stock and waste match neither branch and refuse the
    // drop.
    const auto holder = cardTo->isRoot ? cardTo : Table().Find(cardTo->RootId);
    if (holder && holder->isFoundation) {
        return CanPutCardToThronBase(*cardFrom, *cardTo) || CanPutCardToThronCards(*cardFrom, *cardTo, false);
    }
    if (holder && holder->isTableu) {
        return CanPutCardToCommunityBase(*cardFrom, *cardTo) || CanPutCardToCommunityCards(*cardFrom, *cardTo);
    }
    return false;
}

bool Logic::CanAttach(int idFrom, int idTo) const { return CanAttach(Table().Find(idFrom), Table().Find(idTo)); }

std::vector<int> Logic::FindPlacesInThronBase(const TableCard& card) const {
    if (!card.Ace() || card.CardInFoundationStack()) return {};
    for (int pile : THRON_PIVOT_IDS) {
        const PileListing listing = Table().List(pile);
        // The size test must come first, since listing[1], the pile's bottom card, exists only
        // when the pile is not empty.
        if (listing.size() == 1 || listing[1].Suit == card.Suit) return {pile};
    }
    return {};
}

std::vector<int> Logic::FindPlacesInThronBase(int id) const {
    const auto card = Table().Find(id);
    return card ? FindPlacesInThronBase(*card) : std::vector<int>{};
}

std::vector<int> Logic::FindPlacesInThron(int id) const {
    const auto card = Table().Find(id);
    std::vector<int> places;
    // Only a card with nothing above it is offered to a foundation here, whereas CanAttach passes
    // checkChild as false.
    if (!card || card->hasChildCard()) return places;
    for (int pile : THRON_PIVOT_IDS) {
        const TableCard top = Table().List(pile).back();
        if (top.Suit == card->Suit && card->Rank == top.Rank + 1) places.push_back(top.Id);
    }
    return places;
}

std::vector<int> Logic::FindPlacesInCommunityBase(int id) const {
    const auto card = Table().Find(id);
    if (!card || !card->King()) return {};
    for (int pile : COMMUNITY_PIVOT_IDS) {
        // One empty column is enough, as they are all equal to a king; the first in pile order is
        // taken.
        if (Table().List(pile).size() == 1) return {pile};
    }
    return {};
}

std::vector<int> Logic::FindPlacesInCommunity(int id) const {
    const auto card = Table().Find(id);
    std::vector<int> places;
    if (!card) return places;
    for (int pile : COMMUNITY_PIVOT_IDS) {
        if (pile == card->RootId) continue;  // a broken run can offer a card its own column
        const TableCard top = Table().List(pile).back();
        // Empty columns are left to FindPlacesInCommunityBase, which admits kings only.
        if (top.isRoot) continue;
        if (top.isRedSuit() != card->isRedSuit() && top.Rank == card->Rank + 1) places.push_back(top.Id);
    }
    return places;
}

// The order sets the priority: an ace is offered foundations only, and a foundation place for
// another card hides its column places. A result therefore never mixes the two kinds.
std::vector<int> Logic::FindAllPlaces(int id) const {
    const auto card = Table().Find(id);
    if (!card || card->isRoot || card->isDeck) return {};
    if (card->Ace()) return FindPlacesInThronBase(*card);
    if (auto places = FindPlacesInThron(id); !places.empty()) return places;
    if (card->King()) return FindPlacesInCommunityBase(id);
    return FindPlacesInCommunity(id);
}

std::vector<int> Logic::FindUserPlace(int id) {
    std::vector<int> places = FindAllPlaces(id);
    return utils.ShuffleList(places);
}

int Logic::GetBetterPlace(int id) {
    const std::vector<int> places = FindUserPlace(id);
    // The empty case is answered first, so a random element is drawn only from a list that has
    // one.
    return places.empty() ? NULL_CARD : utils.RandomElement(places);
}

// Narrows the candidates to moves that the solver should count, by where the card lies now. A
// foundation card gets no places, and a column card is sent to another column only if that
// uncovers a face-down card or empties its column.
std::vector<int> Logic::FindSolverPlace(int id) {
    std::vector<int> all = FindAllPlaces(id);
    utils.ShuffleList(all);
    if (all.empty()) return {};
    std::vector<IdResult> places;
    // Entries stay in the order of all, so an entry's offset in places finds its id again when the
    // target is a pile and not a card.
    for (int place : all)
        places.push_back(Model().IdAnalizator(place));
    const IdResult card = Model().IdAnalizator(id);
    if (card.isInThronBase || card.isInThron) return {};
    std::vector<int> result;
    auto addAll = [&](auto pred) {
        for (const auto& place : places) {
            if (pred(place)) result.push_back(place.isCard ? place.id : all[&place - places.data()]);
        }
    };
    auto addFirst = [&](auto pred) {
        for (const auto& place : places) {
            if (pred(place)) {
                result.push_back(place.isCard ? place.id : all[&place - places.data()]);
                return;
            }
        }
    };
    if (card.isInDeck || (card.isInCommunity && card.isLast)) addAll([](const IdResult& p) { return p.isInThron; });
    if (card.card.rank == KING) {
        // A king at the bottom of a column would only swap one empty column for another, so it
        // keeps just its foundation places.
        if (card.elementIndex == 0) return result;
        addFirst([](const IdResult& p) { return p.isInCommunityBase; });
        return result;
    }
    if (card.card.rank == ACE) addFirst([](const IdResult& p) { return p.isInThronBase; });
    if (card.isInDeck) addAll([](const IdResult& p) { return p.isInCommunity; });
    if (!card.isInCommunity) return result;
    // parentId is the pile id for a bottom card, which makes isCard false and lets the move
    // through. A face-up card below ends the search: a black 6 on an open red 7 gets no other red
    // 7.
    const IdResult below = Model().IdAnalizator(card.parentId);
    if (below.isCard && below.card.isOpened) return result;
    addAll([](const IdResult& p) { return p.isInCommunity; });
    return result;
}

// All calls share one buffer, so a returned reference is overwritten by the next call; read what
// is needed before listing another pile.
const PileListing& Logic::Scratch(int pileId) const {
    Table().ListInto(pileId, mScratch);
    return mScratch;
}

bool Logic::IsComplete() const {
    int kings = 0;
    for (int pile : THRON_PIVOT_IDS) {
        if (Scratch(pile).back().King()) ++kings;
    }
    // With four foundations, more than three kings on top means that all are full.
    return kings > 3;
}

bool Logic::IsAllCardOpened() const {
    for (int pile : COMMUNITY_PIVOT_IDS) {
        const PileListing& listing = Scratch(pile);
        // Index 0 is the holder, which has no face to check.
        for (std::size_t i = 1; i < listing.size(); ++i) {
            if (!listing[i].isOppened) return false;
        }
    }
    return true;
}

bool Logic::IsCommunityHasAllOpenCard() const {
    if (!IsAllCardOpened()) return false;
    // In draw one, open columns are enough. Otherwise stock and waste must both be down to their
    // holders.
    if (IsOneCardSet()) return true;
    return Scratch(DECK_PIVOT).size() == 1 && Scratch(WASTE_HOLDER).size() == 1;
}

bool Logic::IsDeckEmpty() const { return Scratch(DECK_PIVOT).size() == 1; }

int Logic::DeckRestCardsCount() const { return static_cast<int>(Scratch(DECK_PIVOT).size()) - 1; }

int Logic::ShouldOpenDownCard(int id) const {
    const auto card = Table().Find(id);
    // Card ids are positive and pile ids negative, so a bottom card yields NULL_CARD. The face of
    // the card below is not checked.
    return card && card->PreId > 0 ? card->PreId : NULL_CARD;
}

// Deals by rotating the list: A, B, C becomes B, C, A with A face up. The id is read before the
// move because the front changes, and the face is turned after it because the dealt card is then
// at the back. A single card is both front and back and needs no move.
int Logic::GetNextDeckCard() {
    auto& deck = Model().Holder()[Data::DECK_INDEX].element;
    if (deck.empty()) return NULL_CARD;
    const int id = deck.front().id;
    if (deck.size() > 1) Model().MoveToEndList(id);
    deck.back().isOpened = true;
    return id;
}

void Logic::UndoShiftDeck() {
    auto& deck = Model().Holder()[Data::DECK_INDEX].element;
    if (deck.empty()) return;
    // The face is turned while the card is still at the back, since after the move back() can be
    // another card.
    deck.back().isOpened = false;
    Model().MoveToHomeList(deck.back().id);
}

// Changes faces and leaves the order alone. Once A, B, C have all been dealt the list reads A, B,
// C again, so turning them face down makes A the next card.
void Logic::ReverseDeck(bool isOpenCard) {
    for (auto& card : Model().Holder()[Data::DECK_INDEX].element)
        card.isOpened = isOpenCard;
}

int Logic::DeckTotalCardsCount() const { return Model().GetCountElementsInHolder(Data::DECK_INDEX); }

int Logic::GetLastClosedCardInDeck() const {
    const auto& deck = Model().Holder()[Data::DECK_INDEX].element;
    // Searching from the back finds the face-down card that would be dealt last, the lowest of the
    // stock.
    for (auto it = deck.rbegin(); it != deck.rend(); ++it) {
        if (!it->isOpened) return it->id;
    }
    return DECK_PIVOT;
}

bool Logic::IsDeckOpenedAllCards() const {
    // The table is asked first, and an empty stock there settles the answer without reading the
    // model.
    if (IsDeckEmpty()) return true;
    const auto& deck = Model().Holder()[Data::DECK_INDEX].element;
    return std::all_of(deck.begin(), deck.end(), [](const Card& c) { return c.isOpened; });
}

}  // namespace sol::rules
