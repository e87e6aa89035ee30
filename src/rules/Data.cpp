/*
 * Keeps the table of a deal as lists of cards, bottom card first, and changes them on request.
 * holder is the table as it stands and fixHolder the layout as dealt, which Restart and the
 * starting-card queries read. Operations take ids, find the place through IdAnalizator,
 * PileIndexOf or FindCard, and edit the lists directly; whether a move is legal in the game is not
 * checked here. ParseDeal turns a deal's text into a deck in the order that Deal lays out.
 */
#include "rules/Data.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "base/Log.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::rules {

std::string Card::ToString() const {
    auto b = [](bool v) { return v ? "True" : "False"; };
    std::ostringstream out;
    out << "[Card: Id=" << id << ", Rank=" << rank << ", Suit=" << suit << ", IsOpened=" << b(isOpened)
        << ", IsRed=" << b(IsRed()) << ", IsAce=" << b(IsAce()) << ", IsKing=" << b(IsKing()) << "]";
    return out.str();
}

Data::Data() {
    std::vector<Card> deck;
    deck.reserve(CARD_COUNT);
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = ACE; rank <= KING; ++rank) {
            deck.emplace_back(utils.GenerateUniqueID(), "", rank, suit, false);
        }
    }
    utils.ShuffleList(deck);
    Deal(std::move(deck));
}

Data::Data(std::vector<Card> deck) { Deal(std::move(deck)); }

// Both layouts start from the given piles, so Restart comes back to this position and not to a
// fresh deal.
Data::Data(const std::array<Conteiner, CONTAINER_COUNT>& piles) : holder(piles), fixHolder(piles) {}

void Data::Deal(std::vector<Card> deck) {
    holder[DECK_INDEX] = Conteiner(DECK_PIVOT);
    for (int i = 0; i < THRON_SLOTS_COUNT; ++i)
        holder[THRON_MIN_INDEX + i] = Conteiner(THRON_PIVOTS[i]);
    std::size_t next = 0;
    for (int c = 0; c < COMMUNITY_SLOTS_COUNT; ++c) {
        Conteiner& column = holder[COMMUNITY_MIN_INDEX + c];
        column = Conteiner(COMMUNITY_PIVOTS[c]);
        // Column c takes c + 1 cards, so seven columns use 1 + 2 + ... + 7 = 28 and a full deck
        // leaves 24 for the stock. The size test lets a shorter deck run out without reading past
        // its end.
        for (int k = 0; k <= c && next < deck.size(); ++k)
            column.element.push_back(deck[next++]);
        // Only the last card of a column lies open; the shuffled deck comes in with every card
        // closed.
        if (!column.element.empty()) column.element.back().isOpened = true;
    }
    deck.erase(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(next));
    holder[DECK_INDEX].element = std::move(deck);
    // Copied last, so that the dealt layout includes the stock and the opened column cards.
    fixHolder = holder;
}

void Data::Restart() {
    const auto dealt = fixHolder;
    holder = dealt;
    fixHolder = dealt;
    for (auto& pile : holder) {
        // With these marks cleared, each card can earn its points again in the replayed deal.
        for (auto& card : pile.element)
            card.isMovedToCommunity = card.isMovedToThron = false;
    }
    fixHolder = holder;
    // A request for a single-card move that was never used must not carry over into the new round.
    mSingleMoveOnce = false;
}

// Searches foundations and columns only; the stock's id gives -1, as does a card's id.
int Data::PileIndexOf(int pileId) const {
    for (int i = THRON_MIN_INDEX; i <= COMMUNITY_MAX_INDEX; ++i) {
        if (holder[i].id == pileId) return i;
    }
    return -1;
}

// Tells what an id stands for and where it lies. Pile ids are tried first, then every card in
// every pile. For a column holding 5, 18, 31 the id 18 gives element index 1, parent 5 and next
// 31. The bottom card has the pile's id as its parent, and the top card has 0 as its next. An
// unknown id returns the untouched default result.
IdResult Data::IdAnalizator(int id) const {
    IdResult result;
    const int pileIndex = PileIndexOf(id);
    if (pileIndex >= 0) {
        result.isFind = true;
        result.isBase = true;
        result.isInThronBase = pileIndex <= THRON_MAX_INDEX;
        result.isInCommunityBase = pileIndex >= COMMUNITY_MIN_INDEX;
        result.conteinerIndex = pileIndex;
        return result;
    }
    for (int p = 0; p < CONTAINER_COUNT; ++p) {
        const auto& cards = holder[p].element;
        for (std::size_t e = 0; e < cards.size(); ++e) {
            if (cards[e].id != id) continue;
            result.id = id;
            result.isFind = true;
            result.isCard = true;
            result.card = cards[e];
            result.conteinerIndex = p;
            result.elementIndex = static_cast<int>(e);
            result.isInDeck = p == DECK_INDEX;
            result.isInThron = p >= THRON_MIN_INDEX && p <= THRON_MAX_INDEX;
            result.isInCommunity = p >= COMMUNITY_MIN_INDEX;
            result.isFirst = e == 0;
            result.isLast = e + 1 == cards.size();
            result.parentId = e == 0 ? holder[p].id : cards[e - 1].id;
            result.nextId = result.isLast ? 0 : cards[e + 1].id;
            return result;
        }
    }
    return result;
}

Card* Data::FindCard(int id) {
    for (auto& pile : holder) {
        for (auto& card : pile.element) {
            if (card.id == id) return &card;
        }
    }
    return nullptr;
}

// The search itself changes nothing, so the cast only saves a second copy of the loop, and the
// result is const again for the caller.
const Card* Data::FindCard(int id) const { return const_cast<Data*>(this)->FindCard(id); }

// Columns first and then the stock is the order in which Deal hands cards out, so dealing this
// list again gives the same layout.
std::vector<Card> Data::GetStartingCards() const {
    std::vector<Card> cards;
    for (int p = COMMUNITY_MIN_INDEX; p <= COMMUNITY_MAX_INDEX; ++p) {
        for (const auto& card : fixHolder[p].element)
            cards.push_back(card.Copy());
    }
    for (const auto& card : fixHolder[DECK_INDEX].element)
        cards.push_back(card.Copy());
    return cards;
}

std::vector<int> Data::GetStartingCardsId() const {
    std::vector<int> ids;
    for (const auto& card : GetStartingCards())
        ids.push_back(card.id);
    return ids;
}

std::array<Conteiner, Data::THRON_SLOTS_COUNT> Data::GetThron() const {
    std::array<Conteiner, THRON_SLOTS_COUNT> piles;
    for (int i = 0; i < THRON_SLOTS_COUNT; ++i)
        piles[i] = holder[THRON_MIN_INDEX + i];
    return piles;
}

// The columns come from the dealt layout, while GetThron copies the foundations as they stand now.
std::array<Conteiner, Data::COMMUNITY_SLOTS_COUNT> Data::GetCommunity() const {
    std::array<Conteiner, COMMUNITY_SLOTS_COUNT> piles;
    for (int i = 0; i < COMMUNITY_SLOTS_COUNT; ++i)
        piles[i] = fixHolder[COMMUNITY_MIN_INDEX + i].Copy();
    return piles;
}

int Data::GetCountElementsInHolder(int index) const {
    if (index < 0 || index >= CONTAINER_COUNT) throw IndexError("no pile at index " + std::to_string(index));
    return static_cast<int>(holder[index].element.size());
}

// Moves a card together with all cards above it: taking b from a, b, c, d moves b, c and d. They
// land on top of the target's pile, even if the target id names a card further down. False means
// that nothing has changed.
bool Data::Move(int idFrom, int idTo) {
    const IdResult from = IdAnalizator(idFrom);
    IdResult to = IdAnalizator(idTo);
    // The stock pile is no lookup target, but a card played from a stock list of one card
    // has it as its parent, and taking that move back must put the card there again.
    if (idTo == DECK_PIVOT) {
        to.isFind = true;
        to.conteinerIndex = DECK_INDEX;
    }
    if (!from.isFind || !to.isFind || idFrom == idTo || !from.isCard) return false;
    // A card never moves into the pile it lies in: it would be lost from its own place.
    if (from.conteinerIndex == to.conteinerIndex) return false;
    auto& source = holder[from.conteinerIndex].element;
    auto& destination = holder[to.conteinerIndex].element;
    // The test above guarantees two different lists. Within a single list, the insertion could
    // invalidate this iterator before the erase uses it.
    const auto first = source.begin() + from.elementIndex;
    // The flag is used up by the first move that passes the tests; a refused move leaves it set.
    // The card is then taken out alone and those above it stay behind in their order.
    if (mSingleMoveOnce) {
        mSingleMoveOnce = false;
        destination.push_back(*first);
        source.erase(first);
    } else {
        destination.insert(destination.end(), first, source.end());
        source.erase(first, source.end());
    }
    return true;
}

bool Data::MoveToEndList(int id) {
    const IdResult found = IdAnalizator(id);
    if (!found.isCard) return false;
    auto& pile = holder[found.conteinerIndex].element;
    // Copied before the erase, which shifts the later cards down over this place.
    Card card = pile[found.elementIndex];
    pile.erase(pile.begin() + found.elementIndex);
    pile.push_back(std::move(card));
    return true;
}

// The counterpart of MoveToEndList: the card becomes the bottom of its own pile, and the others
// keep their order above it.
bool Data::MoveToHomeList(int id) {
    const IdResult found = IdAnalizator(id);
    if (!found.isCard) return false;
    auto& pile = holder[found.conteinerIndex].element;
    Card card = pile[found.elementIndex];
    pile.erase(pile.begin() + found.elementIndex);
    pile.insert(pile.begin(), std::move(card));
    return true;
}

void Data::FoundationMove(int id, int destId) {
    if (!IsFoundationId(id) || !IsFoundationId(destId)) return;
    const int from = PileIndexOf(id);
    const int to = PileIndexOf(destId);
    // A foundation moved onto itself stays as it is: emptying the source would lose its cards.
    if (from < 0 || to < 0 || from == to) return;
    // The destination's former cards are replaced, not added to.
    holder[to].element = holder[from].element;
    holder[from].element.clear();
}

bool Data::ChangeTwoCards(int id1, int id2) {
    // Debug level of the base log: the rules stand below the framework's gated facade.
    Log::Debug(">>>ChangeTwoCards ：" + std::to_string(id1) + " ," + std::to_string(id2));
    Card* a = FindCard(id1);
    Card* b = FindCard(id2);
    // An id that is no card changes nothing: no card of the deal may take a placeholder's identity.
    if (!a || !b || a == b) return true;
    // The two cards change places by exchanging fields, so no list changes its length. The open
    // state travels with the card, while the two marks for earned points stay with the place.
    std::swap(a->id, b->id);
    std::swap(a->solverId, b->solverId);
    std::swap(a->rank, b->rank);
    std::swap(a->suit, b->suit);
    std::swap(a->isOpened, b->isOpened);
    return true;
}

bool Data::SetOpenCard(int id, bool value) {
    Card* card = FindCard(id);
    if (!card) return false;
    card->isOpened = value;
    return true;
}

void Data::TurnCard(int id) {
    if (Card* card = FindCard(id)) card->isOpened = !card->isOpened;
}

// An id that belongs to no card counts as closed.
bool Data::IsCardOpen(int id) const {
    const Card* card = FindCard(id);
    return card && card->isOpened;
}

bool Data::IsDeckOpen() const {
    const auto& deck = holder[DECK_INDEX].element;
    // Looks at the last card of the stock, whereas the two tests below look at its first.
    return !deck.empty() && deck.back().isOpened;
}

bool Data::IsDeckOneCardFinished() const {
    const auto& deck = holder[DECK_INDEX].element;
    return !deck.empty() && deck.front().isOpened;
}

bool Data::IsDeckThreeCardsFinished() const {
    const auto& deck = holder[DECK_INDEX].element;
    // A stock of one or two cards gives false even when its first card is open.
    return deck.size() >= 3 && deck.front().isOpened;
}

// The card leaves the list, so repeated calls draw each entry once, and the rest keep their order.
// The caller must stop at an empty list, which throws.
Card Data::TakeRandomCard(std::vector<Card>& list) {
    if (list.empty()) throw IndexError("TakeRandomCard of an empty list");
    const int index = utils.Source().Range(0, static_cast<int>(list.size()));
    Card card = list[index];
    list.erase(list.begin() + index);
    return card;
}

// One line a pile at debug level of the base log: the rules stand below the framework's gated facade.
void Data::DebugInfoCards() const {
    for (const auto& pile : holder) {
        std::string line = "DebugInfoCards rootid " + std::to_string(pile.id) + "  ";
        for (const auto& card : pile.element) {
            const IdResult found = IdAnalizator(card.id);
            // Each card is written as id/parent/next. Cards 5 and 18 alone in a pile with id P
            // give "5/P/18" and "18/5/0".
            line += "  " + std::to_string(card.id) + "/" + std::to_string(found.parentId) + "/" +
                    std::to_string(found.nextId);
        }
        Log::Debug(line);
    }
}

std::vector<Card> ParseDeal(const std::string& text, std::string* solverId) {
    std::vector<Card> cards;
    std::vector<bool> seen(CARD_COUNT + 1, false);
    std::string first;
    std::size_t start = 0;
    int position = 0;
    // Positions, counted from 1, of the last card in each column: 1, 1 + 2 = 3, 3 + 3 = 6, and so
    // on to 28. They must agree with the order in which Deal fills the columns, or the wrong cards
    // would be marked open.
    constexpr std::array<int, 7> columnTops{1, 3, 6, 10, 15, 21, 28};
    // The bound includes the text's length, so a trailing comma yields one more, empty token and
    // is refused, as is an empty text.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string token = text.substr(start, end - start);
        ++position;
        if (position == 1) first = token;
        int id = 0;
        auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), id);
        // The whole token must be a number: "12x" fails on the end pointer, and a space after a
        // comma fails because from_chars skips none. IsCardId stands before seen[id], so that only
        // a card id is used as an index.
        if (ec != std::errc() || ptr != token.data() + token.size() || !IsCardId(id) || seen[id]) {
            throw ParseError("deal position " + std::to_string(position) + " is not a new card id: '" + token + "'");
        }
        seen[id] = true;
        const bool open = std::find(columnTops.begin(), columnTops.end(), position) != columnTops.end();
        // The first token, kept as text, becomes the solver id of every card in the deal.
        cards.push_back(GamePoolManager::Instance().GetCard(id, first, RankOf(id), SuitOf(id), open, false, false));
        start = end + 1;
    }
    // Repeated ids were refused above, so the right number of cards also means that no card is
    // missing. The caller's solver id is written only after this test.
    if (cards.size() != CARD_COUNT) throw ParseError("a deal holds 52 cards, not " + std::to_string(cards.size()));
    if (solverId) *solverId = first;
    return cards;
}

// Writes ids in the form ParseDeal reads: 5 and 18 become "5,18", with no comma at the end. An
// empty list gives an empty text.
std::string DealText(const std::vector<int>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

}  // namespace sol::rules
