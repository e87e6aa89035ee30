/*
 * Copies a holder's cards into one reused group; Init has to run first, as the records it prepares
 * cap the copy.
 */
#include "game/cards/CardHeader.h"

#include "game/cards/CardItem.h"

namespace sol::game {

void CardHeader::Init(int ID, CardItem* holder) {
    card = holder;
    cardID = ID;
    for (int i = 0; i < kPreparedRecords; ++i)
        dataCards.push_back(DataCardResume{});
    dataCardResumeGroup.id = ID;
    // Snapshots never exceed this capacity and clear keeps it, so refilling does not reallocate.
    dataCardResumeGroup.dataCardResumes.reserve(dataCards.size());
}

const DataCardResumeGroup& CardHeader::GetAllChildCard(bool) {
    dataCardContainer.clear();
    auto& records = dataCardResumeGroup.dataCardResumes;
    records.clear();
    if (!card) return dataCardResumeGroup;
    // Cards beyond the prepared records are left out.
    const auto pile = card->getChildCardsList();
    for (std::size_t i = 0; i < pile.size() && i < dataCards.size(); ++i) {
        dataCards[i].id = pile[i]->Id;
        // turnOpen is the face a running flip ends on, so a turning card is recorded as already
        // turned.
        dataCards[i].isOpen = pile[i]->turnOpen;
        records.push_back(dataCards[i]);
    }
    return dataCardResumeGroup;
}

}  // namespace sol::game
