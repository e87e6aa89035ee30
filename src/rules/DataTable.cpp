/*
 * Builds table listings from the model's piles on demand and keeps none of them, so an answer
 * shows the deal as it stands at the call. List gathers a pile's cards from bottom to top and Lay
 * turns them into linked views behind a holder. Find works out which pile a card lies in, lists it
 * and picks the card out, so its links match those of the listing.
 */
#include "rules/DataTable.h"

#include <algorithm>

namespace sol::rules {
namespace {

TableCard Holder(int id) {
    TableCard holder;
    holder.Id = id;
    holder.isRoot = true;
    holder.isTableu = IsColumnId(id);
    holder.isFoundation = IsFoundationId(id);
    holder.isDeck = id == DECK_PIVOT || id == WASTE_HOLDER;
    holder.RootId = id;
    return holder;
}

// Lays one pile out as the table view would: holder first, each card linked to its
// neighbours.
PileListing Lay(int holderId, const std::vector<const Card*>& cards) {
    PileListing listing{Holder(holderId)};
    for (const Card* card : cards) {
        TableCard view;
        view.Id = card->id;
        view.Suit = card->suit;
        view.Rank = card->rank;
        view.isOppened = card->isOpened;
        view.RootId = holderId;
        view.PreId = listing.back().Id;
        listing.push_back(view);
    }
    // Forward links need a second pass, since a card's successor is not listed yet when the card
    // is added. With 30 and then 4 in column -106, the holder gets NextId 30 and card 30 gets
    // NextId 4.
    for (std::size_t i = 0; i + 1 < listing.size(); ++i)
        listing[i].NextId = listing[i + 1].Id;
    return listing;
}

}  // namespace

PileListing DataTable::List(int pileId) const {
    const auto& piles = mData->Holder();
    std::vector<const Card*> cards;
    // Both holders read pile 0 and the face separates them: face-down A, B and face-up C give a
    // stock of B, A and a waste of C.
    if (pileId == DECK_PIVOT || pileId == WASTE_HOLDER) {
        const auto& deck = piles[Data::DECK_INDEX].element;
        if (pileId == DECK_PIVOT) {
            // The front of the list is dealt next, so it lies on top of the stock.
            for (auto it = deck.rbegin(); it != deck.rend(); ++it) {
                if (!it->isOpened) cards.push_back(&*it);
            }
        } else {
            for (const auto& card : deck) {
                if (card.isOpened) cards.push_back(&card);
            }
        }
        return Lay(pileId, cards);
    }
    for (const auto& pile : piles) {
        if (pile.id != pileId) continue;
        for (const auto& card : pile.element)
            cards.push_back(&card);
        return Lay(pileId, cards);
    }
    return {};
}

std::optional<TableCard> DataTable::Find(int id) const {
    // front() is the holder, present even for an empty pile.
    if (id == DECK_PIVOT || id == WASTE_HOLDER || IsFoundationId(id) || IsColumnId(id)) return List(id).front();
    const IdResult found = mData->IdAnalizator(id);
    if (!found.isCard) return std::nullopt;
    int holderId = mData->Holder()[found.conteinerIndex].id;
    // Pile 0 has one id for stock and waste, so the face chooses the holder.
    if (found.isInDeck) holderId = found.card.isOpened ? WASTE_HOLDER : DECK_PIVOT;
    const PileListing listing = List(holderId);
    auto it = std::find_if(listing.begin(), listing.end(), [id](const TableCard& c) { return c.Id == id; });
    if (it == listing.end()) return std::nullopt;
    return *it;
}

}  // namespace sol::rules
