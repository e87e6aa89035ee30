#pragma once
/// The snapshot of one pile for the match record: the id and face of every card on the
/// holder, bottom first, written into records prepared once, so taking it costs nothing.
#include <vector>

#include "engine/scene/Component.h"
#include "game/match/ContinueManager.h"

namespace sol::game {

class CardItem;

class CardHeader : public Component {
public:
    /// The largest pile, the stock at the deal, holds 24 cards.
    static constexpr int kPreparedRecords = 25;

    int cardID = 0;
    CardItem* card = nullptr;
    std::vector<DataCardResume> dataCards;
    DataCardResumeGroup dataCardResumeGroup;
    std::vector<DataCardResume> dataCardContainer;

    /// Binds the holder and prepares the records.
    void Init(int ID, CardItem* holder);
    /// The pile now; the same group every time, overwritten by the next snapshot. change
    /// does not alter it.
    const DataCardResumeGroup& GetAllChildCard(bool change);
};

}  // namespace sol::game
