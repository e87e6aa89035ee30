// Small reads and marks of the table for the rest of the game: whether cards are all open,
// the next empty foundation, the remove-level tags, the daily medal and a text dump of the
// piles for feedback.
#include <algorithm>

#include <cmath>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "game/board/GameSolitaireForm.h"
#include "game/cards/CardItem.h"
#include "game/cards/CardTable.h"
#include "game/match/GameSettings.h"
#include "game/match/GameSolitaireService.h"
#include "services/setting/PlayerPrefs.h"

namespace sol::game {

namespace {
/// Deal positions of the column tops, dealt face up: column c takes the next c positions.
constexpr std::array<int, 7> kColumnTops{0, 2, 5, 9, 14, 20, 27};
// The seven columns take 1 + 2 + ... + 7 = 28 cards, so deal positions 0 to 27 belong to them and
// later positions do not.
constexpr int kTableauCards = 28;
}  // namespace

// Throws instead of returning null, so the reference is always usable; callers for whom a missing
// card is ordinary use Item and test the pointer.
CardItem& CardTable::getCardById(int id) const {
    CardItem* card = Item(id);
    if (!card) throw KeyError("Can't find card with id " + std::to_string(id));
    return *card;
}

// Gives one entry per pile, foundations first and then columns left to right, an order
// getNearestCards relies on for ties. An empty pile is represented by its holder, so callers must
// check isRoot before treating an entry as a playing card, and must allow for a null entry.
std::vector<CardItem*> CardTable::getChildestCardsInStage() const {
    std::vector<CardItem*> tops;
    auto add = [&](int pile) {
        const auto cards = PileCards(pile);
        tops.push_back(cards.empty() ? Item(pile) : cards.back());
    };
    for (int pile : rules::THRON_PIVOT_IDS)
        add(pile);
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        add(pile);
    return tops;
}

// Columns count from 0 to 6. A card lying anywhere else, such as on a foundation or in the waste,
// gives -1.
int CardTable::GetTableStageIndex(int id) const {
    for (int column = 0; column < 7; ++column)
        for (CardItem* card : PileCards(rules::COMMUNITY_PIVOT_IDS[column]))
            if (card->Id == id) return column;
    return -1;
}

CardItem* CardTable::GetFoundationByCardType(int cardType) const {
    return rules::IsFoundationId(cardType) ? Item(cardType) : nullptr;
}

int CardTable::GetFoundationCardsNum() const {
    int count = 0;
    for (int pile : rules::THRON_PIVOT_IDS)
        count += PileCardCount(pile);
    return count;
}

// An inactive view gives -1 whichever way it faces; otherwise 1 means open and 0 closed.
// LogForEmail writes these numbers into its text.
int CardTable::CardStateInfo(const CardItem& card) const {
    if (!card.Owner().ActiveSelf()) return -1;
    return card.turnOpen ? 1 : 0;
}

// The zone is read from the holder of the card's pile, not from the card. A missing holder also
// gives 0, so 0 alone does not prove that the card has a pile.
int CardTable::getDebugZoneIndex(const CardItem& card) const {
    const CardItem* holder = Item(card.RootId);
    return holder ? holder->debugZoneIndex : 0;
}

int CardTable::getDebugIndexInStack(const CardItem& card) const {
    const CardItem* holder = Item(card.RootId);
    if (!holder) return -1;
    const auto cards = PileCards(card.RootId);
    const auto at = std::find(cards.begin(), cards.end(), &card);
    if (at == cards.end()) return -1;
    // Counted from the bottom of the pile, starting at 0. For the stock the count is turned round:
    // with 24 cards the bottom one gives 24 - 1 - 0 = 23 and the top one 0.
    const int index = static_cast<int>(at - cards.begin());
    // The stock is dealt from its top, so there the top card comes first.
    if (holder->isDeck && holder->debugZoneIndex == 0) return static_cast<int>(cards.size()) - 1 - index;
    return index;
}

// Dividing the longer side by the shorter makes the result the same in portrait and landscape:
// 1920 x 1080 and 1080 x 1920 both give about 1.78. A zero side gives 1 rather than a division by
// zero.
float CardTable::RatioResolution() const {
    const auto* scaler = Owner().FindInParents<CanvasScaler>();
    const Vec2 screen = scaler ? scaler->ScreenSize() : Owner().Need<LayoutRect>().Size();
    const float longer = std::max(screen.x, screen.y), shorter = std::min(screen.x, screen.y);
    return shorter > 0 ? longer / shorter : 1.0f;
}

std::vector<int> CardTable::getNearestCards(const CardItem& card) const {
    // Pivot to pivot, in the table's world. Two tops at exactly one distance (a card dragged
    // straight up between two piles) both stay targets, the first listed first (foundations
    // before columns, left to right): a tie must not cost the player a pile in reach, and so
    // it is noted, not logged as an error.
    const Vec3 at = card.Owner().WorldPosition();
    std::vector<std::pair<float, int>> near;
    for (CardItem* top : getChildestCardsInStage()) {
        if (!top) continue;
        // A holder stands for an empty pile and is that pile itself, while a card names its pile
        // through RootId. The card's own pile is then skipped, or it would usually be its own
        // nearest target.
        const int pile = top->isRoot ? top->Id : top->RootId;
        if (pile == card.RootId) continue;
        const Vec3 d = top->Owner().WorldPosition() - at;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (std::any_of(near.begin(), near.end(), [&](const auto& kept) { return kept.first == distance; }))
            Log::Debug(">>> cardsDistances alreay add");
        near.push_back({distance, top->Id});
    }
    // The sort must be stable: it compares distances only, and equal ones have to keep the order
    // in which the piles were listed.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ids;
    // The limit is strict, so a pile at exactly mMaxRadiusToAttach is out of reach.
    for (const auto& [distance, id] : near)
        if (distance < mMaxRadiusToAttach) ids.push_back(id);
    return ids;
}

// Lights the top cards and clears all below them: with 5 cards and shown = 3, indexes 2, 3 and 4
// get a shadow and 0 and 1 lose it. The test adds to i rather than subtracting from the size,
// because the unsigned difference would wrap when a pile holds fewer cards than shown.
void CardTable::ShowTopShadows(int pileId, int shown) {
    const auto cards = PileCards(pileId);
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (i + shown >= cards.size())
            cards[i]->ShowCardShadow();
        else
            cards[i]->HideCardShadow();
}

void CardTable::CheckStackShowShader() {
    for (int pile : rules::COMMUNITY_PIVOT_IDS)
        ShowTopShadows(pile, 1);
}

void CardTable::CheckFoundationStacksShowShader() {
    for (int pile : rules::THRON_PIVOT_IDS)
        ShowTopShadows(pile, 1);
}

void CardTable::CheckContainerStacksShowShader() { ShowTopShadows(rules::WASTE_HOLDER, 3); }

void CardTable::CheckStockStacksShowShader() { ShowTopShadows(rules::DECK_PIVOT, 1); }

void CardTable::HideDeskCards() {
    const auto cards = PileCards(rules::DECK_PIVOT);
    int shown = 0;
    // Walking from the top down gives the visible places to the uppermost cards. Only cards with a
    // CanvasGroup advance the counter, and the rest are merely made transparent, so the pile keeps
    // its contents and order.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (auto* group = (*it)->Owner().Get<CanvasGroup>()) group->SetAlpha(shown++ < kStockCardsShown ? 1.0f : 0.0f);
}

int CardTable::GetEmepyFoundation(int foundationId) const {
    // The card's own foundation is looked at last.
    const auto& ids = rules::THRON_PIVOT_IDS;
    // The argument may be a card's id or a pile's. The search starts one past the pile found and
    // wraps: from index 2 it tries 3, 0, 1 and finally 2. A root that is no foundation counts as
    // index 0, and a result of 0 means that none is empty.
    const CardItem* card = Item(foundationId);
    const int root = card ? card->RootId : foundationId;
    const auto at = std::find(ids.begin(), ids.end(), root);
    const int own = at == ids.end() ? 0 : static_cast<int>(at - ids.begin());
    for (int k = 1; k <= 4; ++k) {
        const int id = ids[(own + k) % 4];
        if (PileCardCount(id) == 0) return id;
    }
    return 0;
}

// Looks at the columns only, so closed cards in the stock do not matter here, unlike in
// IsCardsAllOpened. Empty columns count as open.
bool CardTable::IsTableCardsAllOpened() const {
    for (int column : rules::COMMUNITY_PIVOT_IDS) {
        Object* holder = Holder(column);
        for (std::size_t i = 0; holder && i < holder->ChildCount(); ++i)
            if (CardItem* card = PileCardAt(*holder, i); card && !card->turnOpen) return false;
    }
    return true;
}

bool CardTable::IsCardsAllOpened() const {
    for (const auto& [id, handle] : mCards)
        if (const auto* item = handle ? handle->Get<CardItem>() : nullptr; item && !item->turnOpen) return false;
    return true;
}

void CardTable::CheckOpen() {
    auto& c = Controller();
    for (int column : rules::COMMUNITY_PIVOT_IDS)
        for (CardItem* card : PileCards(column))
            if (card->turnOpen) c.RemoveOpenList(card->Id);
}

// Rebuilds the links of one pile from its child order, with the holder as the first link. For
// holder H with active cards A and B this gives H-A-B: A's PreId is H, B's PreId is A, and B's
// NextId stays 0. Inactive children are passed over and keep their old links.
void CardTable::ResetPreNextId(CardItem* cardItem) {
    if (!cardItem) return;
    const Object& holder = cardItem->Owner();
    cardItem->PreId = 0;
    cardItem->NextId = 0;
    CardItem* below = cardItem;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        CardItem* card = PileCardAt(holder, i);
        if (!card || !card->Owner().ActiveSelf()) continue;
        card->PreId = below->Id;
        below->NextId = card->Id;
        card->NextId = 0;
        below = card;
    }
}

// Expects the cards in deal order, since closed cards are told apart by position: 28 positions
// less 7 column tops leave 21 candidates. Outside a remove level the lists stay untouched.
void CardTable::CreateRemoveLevelCardIds(const std::vector<int>& startingCards) {
    auto* form = Controller().GameForm;
    if (!form || !form->IsRemoveLevel()) return;
    mRemoveCardsLevelOriList.clear();
    mRemoveCardsLevelCompleteList.clear();
    std::vector<int> closed;
    for (int position = 0; position < kTableauCards && position < static_cast<int>(startingCards.size()); ++position)
        if (std::find(kColumnTops.begin(), kColumnTops.end(), position) == kColumnTops.end())
            closed.push_back(startingCards[position]);
    for (int k = 0; k < 2 && !closed.empty(); ++k) {
        const int index = Random::Shared().Range(0, static_cast<int>(closed.size()));
        mRemoveCardsLevelOriList.push_back(closed[index]);
        // Taking the drawn card out keeps the second draw from tagging it again.
        closed.erase(closed.begin() + index);
    }
}

bool CardTable::IsRemoveLevelTag(int id) const {
    return std::find(mRemoveCardsLevelOriList.begin(), mRemoveCardsLevelOriList.end(), id) !=
           mRemoveCardsLevelOriList.end();
}

// Repeated calls for one card are harmless: the id is kept once, and the background is set only
// when it is new.
void CardTable::AddRemoveLevelCompleteList(int id) {
    if (std::find(mRemoveCardsLevelCompleteList.begin(), mRemoveCardsLevelCompleteList.end(), id) !=
        mRemoveCardsLevelCompleteList.end())
        return;
    mRemoveCardsLevelCompleteList.push_back(id);
    if (auto* form = Controller().GameForm) form->SetBg(0);
}

void CardTable::SaveMedalCurrentMonth() {
    const auto& o = GameSettings::Instance();
    const std::string key = std::to_string(o.calendarGameDay - 1) + std::to_string(o.calendarGameMonth) +
                            std::to_string(o.calendarGameYear);
    PlayerPrefs::Current().SetInt(key, 1);
}

// Writes one line per pile, foundations, columns, waste, then stock, with cards from bottom to top
// as id,state and a closing bar. An open card 14 on a closed card 27 reads "27,0|14,1|" after the
// pile's id and colon; an empty pile shows just those two.
std::string CardTable::LogForEmail() const {
    std::vector<int> piles(rules::THRON_PIVOT_IDS.begin(), rules::THRON_PIVOT_IDS.end());
    piles.insert(piles.end(), rules::COMMUNITY_PIVOT_IDS.begin(), rules::COMMUNITY_PIVOT_IDS.end());
    piles.push_back(rules::WASTE_HOLDER);
    piles.push_back(rules::DECK_PIVOT);
    std::string text;
    for (int pile : piles) {
        text += std::to_string(pile) + ":";
        for (CardItem* card : PileCards(pile)) {
            text += std::to_string(card->Id) + "," + std::to_string(CardStateInfo(*card)) + "|";
        }
        text += "\n";
    }
    return text;
}

}  // namespace sol::game
