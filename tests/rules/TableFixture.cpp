/*
 * Keeps the cards as one vector per pile id and plays them through the real rules and commands.
 * Game deals the same starting cards to the Solitaire model and to MemoryTable, then Tap, Drop and
 * StockTap consult the rules, build a command over both sides and give it to the executor.
 * Mismatch compares the two sides afterwards. Pile ids and card ids share one number space, in
 * which 0 means not found.
 */
#include "rules/TableFixture.h"

#include <algorithm>
#include <set>

#include "base/Log.h"
#include "rules/commands/CommandLinks.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::rules::test {

MemoryTable::MemoryTable() {
    // Indexing creates each pile empty. The keys must exist from the start, because PileOf and
    // List recognise a pile by its key and Mismatch reads with at(), which throws on a missing
    // one.
    piles[DECK_PIVOT];
    piles[WASTE_HOLDER];
    for (int id : THRON_PIVOT_IDS)
        piles[id];
    for (int id : COMMUNITY_PIVOT_IDS)
        piles[id];
}

void MemoryTable::Deal(const std::vector<Card>& startingCards) {
    for (auto& [id, cards] : piles)
        cards.clear();
    std::size_t next = 0;
    // Column c takes c + 1 cards and only its last is open. The seven columns use 28 cards, so the
    // deal must hold at least that many.
    for (int c = 0; c < 7; ++c) {
        auto& column = piles[COMMUNITY_PIVOT_IDS[c]];
        for (int k = 0; k <= c; ++k)
            column.push_back({startingCards[next++].id, k == c});
    }
    auto& stock = piles[DECK_PIVOT];
    // Pushing from the end leaves startingCards[28] at the back, where ShiftDeck takes its first
    // card.
    for (std::size_t i = startingCards.size(); i > next; --i)
        stock.push_back({startingCards[i - 1].id, false});
}

int MemoryTable::PileOf(int id) const {
    // A pile id resolves to itself, so a destination may be a card or the holder of an empty pile.
    if (piles.count(id)) return id;
    for (const auto& [pile, cards] : piles) {
        for (const auto& card : cards) {
            if (card.id == id) return pile;
        }
    }
    return 0;
}

PileListing MemoryTable::List(int pileId) const {
    auto it = piles.find(pileId);
    if (it == piles.end()) return {};
    PileListing listing;
    TableCard holder;
    holder.Id = pileId;
    holder.isRoot = true;
    holder.isTableu = IsColumnId(pileId);
    holder.isFoundation = IsFoundationId(pileId);
    holder.isDeck = pileId == DECK_PIVOT || pileId == WASTE_HOLDER;
    holder.RootId = pileId;
    // The holder goes first, even for an empty pile, so the bottom card gets it as PreId. Cards 5
    // and 9 in pile P are linked P, 5, 9 in both directions.
    listing.push_back(holder);
    for (const auto& card : it->second) {
        TableCard view;
        view.Id = card.id;
        view.Suit = SuitOf(card.id);
        view.Rank = RankOf(card.id);
        view.isOppened = card.open;
        view.RootId = pileId;
        view.PreId = listing.back().Id;
        listing.push_back(view);
    }
    for (std::size_t i = 0; i + 1 < listing.size(); ++i)
        listing[i].NextId = listing[i + 1].Id;
    return listing;
}

std::optional<TableCard> MemoryTable::Find(int id) const {
    const int pile = PileOf(id);
    if (!pile) return std::nullopt;
    for (const auto& view : List(pile)) {
        if (view.Id == id) return view;
    }
    return std::nullopt;
}

void MemoryTable::MoveCard(int id, int destination_id, bool, bool move_back_to_parent) {
    const int from = PileOf(id);
    const int to = PileOf(destination_id);
    // Refuses unknown ids and the moving of a holder itself. This return and the hint below leave
    // moveAloneOnce set for a later move.
    if (!from || !to || piles.count(id)) {
        Log::Info(">>> MoveCard id " + std::to_string(id) + " " + std::to_string(destination_id));
        return;
    }
    if (move_back_to_parent) {
        calls.push_back("ShowMoveHint " + Pair(id, destination_id));
        return;
    }
    auto& source = piles[from];
    auto first = std::find_if(source.begin(), source.end(), [id](const ViewCard& c) { return c.id == id; });
    // A card normally takes along those above it: moving 5 out of 3, 5, 9 takes 5 and 9, while
    // moveAloneOnce leaves 9 on 3. The copy comes before erase, which invalidates both iterators.
    auto last = moveAloneOnce ? first + 1 : source.end();
    moveAloneOnce = false;
    std::vector<ViewCard> moving(first, last);
    source.erase(first, last);
    auto& destination = piles[to];
    destination.insert(destination.end(), moving.begin(), moving.end());
}

void MemoryTable::TurnCard(int id, bool isOpen) {
    for (auto& [pile, cards] : piles) {
        for (auto& card : cards) {
            if (card.id == id) card.open = isOpen;
        }
    }
}

int MemoryTable::ShiftDeck(bool forward) {
    auto& from = piles[forward ? DECK_PIVOT : WASTE_HOLDER];
    auto& to = piles[forward ? WASTE_HOLDER : DECK_PIVOT];
    if (from.empty()) return forward ? DECK_PIVOT : WASTE_HOLDER;
    ViewCard card = from.back();
    from.pop_back();
    card.open = forward;
    to.push_back(card);
    return card.id;
}

void MemoryTable::TurnDeck(bool forward) {
    auto& from = piles[forward ? WASTE_HOLDER : DECK_PIVOT];
    auto& to = piles[forward ? DECK_PIVOT : WASTE_HOLDER];
    if (from.empty() || !to.empty()) return;
    // Reversing keeps the deal order: a waste of 1, 2, 3 from the bottom becomes a stock of 3, 2,
    // 1, so 1 is dealt first again.
    for (auto it = from.rbegin(); it != from.rend(); ++it)
        to.push_back({it->id, !forward});
    from.clear();
}

void MemoryTable::Change2Card(int id1, int id2) {
    ViewCard* a = nullptr;
    ViewCard* b = nullptr;
    for (auto& [pile, cards] : piles) {
        for (auto& card : cards) {
            if (card.id == id1) a = &card;
            if (card.id == id2) b = &card;
        }
    }
    // Only the ids change places; each position keeps its open state. The call is recorded even
    // when a card was not found.
    if (a && b) std::swap(a->id, b->id);
    calls.push_back("Change2Card " + Pair(id1, id2));
}

void MemoryTable::MoveToNextFoundation(int id, int destId) {
    auto& from = piles[id];
    auto& to = piles[destId];
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
}

Game::Game(const std::string& deal, bool drawOne) : Game(ParseDeal(deal), drawOne) {}

Game::Game(std::vector<Card> deck, bool drawOneMode) : drawOne(drawOneMode) {
    solitaire = std::make_unique<Solitaire>(std::move(deck), std::vector<ContractCommand>{});
    solitaire->SetTable(&table);
    solitaire->SetIsOneCardSet(drawOne);
    table.Deal(solitaire->GetStartingCards());
    model = std::make_unique<ModelSide>(*solitaire);
    builder = std::make_unique<CommandBuilder>(*solitaire, model.get(), &table);
    CommandLinks::SetUndoStack(&executor);
}

Game::~Game() {
    // This body runs before the members are destroyed, so the undo stack is unlinked while
    // executor still exists.
    CommandLinks::SetUndoStack(nullptr);
    GamePoolManager::Instance().ReleaseAllUsed();
}

bool Game::Tap(int id) {
    const int place = solitaire->GetBetterPlace(id);
    if (place == NULL_CARD) return false;
    const auto view = table.Find(id);
    const auto parent = table.Find(view->PreId);
    executor.Execute(builder->CreateMoveCardAndTryOpenParentCommand(id, place, view->PreId, parent->isOppened, true),
                     true);
    return true;
}

bool Game::Drop(int id, int target) {
    const auto view = table.Find(id);
    if (!view || !solitaire->CanAttach(id, target)) return false;
    // A card with others on top of it is refused on a foundation even when CanAttach agrees.
    if (IsFoundationId(table.PileOf(target)) && view->hasChildCard()) return false;
    const auto parent = table.Find(view->PreId);
    executor.Execute(builder->CreateMoveCardAndTryOpenParentCommand(id, target, view->PreId, parent->isOppened, true),
                     true);
    return true;
}

void Game::StockTap() {
    if (!solitaire->IsDeckEmpty()) {
        // Draw three deals what is left when fewer remain: with 2 cards in the stock, times is 2.
        const int times = drawOne ? 1 : std::min(3, solitaire->DeckRestCardsCount());
        executor.Execute(builder->CreateShiftDeckCommand(times), true);
    } else if (!table.piles[WASTE_HOLDER].empty()) {
        executor.Execute(GamePoolManager::Instance().GetCommandsPair(builder->CreateTurnDeckCommand(),
                                                                     builder->CreateTurnDeckScoreCommand()),
                         true);
    }
}

std::string Game::Mismatch() const {
    const auto& holder = solitaire->GetData().Holder();
    auto describe = [](int pile) { return "pile " + std::to_string(pile) + " differs"; };
    // Entry 0 is the model's deck, which the table splits into stock and waste, so it is compared
    // separately below.
    for (std::size_t p = 1; p < holder.size(); ++p) {
        const auto& cards = holder[p].element;
        const auto& views = table.piles.at(holder[p].id);
        if (cards.size() != views.size()) return describe(holder[p].id);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i].id != views[i].id || cards[i].isOpened != views[i].open) return describe(holder[p].id);
        }
    }
    const auto& deck = holder[0].element;
    std::vector<ViewCard> stock, waste;
    std::size_t i = 0;
    while (i < deck.size() && !deck[i].isOpened)
        ++i;
    // The model keeps closed cards first with the next to deal in front, while the table has that
    // card at the back. Closed 10, 11 followed by open 7, 8 must match a stock of 11, 10 and a
    // waste of 7, 8.
    for (std::size_t k = i; k > 0; --k)
        stock.push_back({deck[k - 1].id, false});
    for (std::size_t k = i; k < deck.size(); ++k)
        waste.push_back({deck[k].id, deck[k].isOpened});
    auto same = [](const std::vector<ViewCard>& a, const std::vector<ViewCard>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const ViewCard& x, const ViewCard& y) { return x.id == y.id && x.open == y.open; });
    };
    if (!same(stock, table.piles.at(DECK_PIVOT))) return describe(DECK_PIVOT);
    if (!same(waste, table.piles.at(WASTE_HOLDER))) return describe(WASTE_HOLDER);
    return "";
}

bool Game::HoldsEveryCardOnce() const {
    std::multiset<int> ids;
    for (const auto& [pile, cards] : table.piles) {
        for (const auto& card : cards)
            ids.insert(card.id);
    }
    if (ids.size() != CARD_COUNT) return false;
    int expected = 1;
    // The multiset is sorted and keeps duplicates, so the ids must read 1, 2, 3 and so on; 1, 2, 2
    // fails at the third, where 3 is expected.
    for (int id : ids) {
        if (id != expected++) return false;
    }
    return true;
}

}  // namespace sol::rules::test
