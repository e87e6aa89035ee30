// Small reads and marks of the table for the rest of the game: whether cards are all open,
// the next empty foundation, the remove-level tags, the daily medal and a text dump of the
// piles for feedback.
#include <algorithm>

#include "base/Random.h"
#include "engine/scene/Object.h"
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
constexpr int kTableauCards = 28;
}  // namespace

int CardTable::GetEmepyFoundation(int foundationId) const {
    // The card's own foundation is looked at last.
    const auto& ids = rules::THRON_PIVOT_IDS;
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
        closed.erase(closed.begin() + index);
    }
}

bool CardTable::IsRemoveLevelTag(int id) const {
    return std::find(mRemoveCardsLevelOriList.begin(), mRemoveCardsLevelOriList.end(), id) !=
           mRemoveCardsLevelOriList.end();
}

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

std::string CardTable::LogForEmail() const {
    std::vector<int> piles(rules::THRON_PIVOT_IDS.begin(), rules::THRON_PIVOT_IDS.end());
    piles.insert(piles.end(), rules::COMMUNITY_PIVOT_IDS.begin(), rules::COMMUNITY_PIVOT_IDS.end());
    piles.push_back(rules::WASTE_HOLDER);
    piles.push_back(rules::DECK_PIVOT);
    std::string text;
    for (int pile : piles) {
        text += std::to_string(pile) + ":";
        for (CardItem* card : PileCards(pile)) {
            const int state = !card->Owner().ActiveSelf() ? -1 : (card->turnOpen ? 1 : 0);
            text += std::to_string(card->Id) + "," + std::to_string(state) + "|";
        }
        text += "\n";
    }
    return text;
}

}  // namespace sol::game
