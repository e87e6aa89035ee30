#include "rules/Solver.h"

#include <algorithm>

namespace sol::rules {

using State = ContractCommand::State;

Solver::Solver() = default;

Data Solver::GetData() const {
    // A solver made without a deal hands out a deal with no cards at all.
    return dataOriginal ? dataOriginal->Copy() : Data(std::array<Conteiner, Data::CONTAINER_COUNT>{});
}

Solver::Solver(const Data& source, bool oneCardSet, bool autocomplete)
    : data(std::make_unique<Data>(source.Copy())),
      isOneCardSet(oneCardSet),
      isAutocomplete(autocomplete),
      dataOriginal(std::make_unique<Data>(data->Copy())),
      table(std::make_unique<DataTable>(*data)),
      logic(*data, table.get(), [oneCardSet] { return oneCardSet; }) {}

void Solver::Record(State state, int idFrom, int idTo) { commandStream.emplace_back(state, idFrom, idTo); }

bool Solver::DeckAndCommunityMove() {
    if (!data) return false;  // a solver made without a deal has nothing to play
    std::vector<ContractCommand> moves;
    for (const ContractCommand& hint : logic.GetHints()) {
        if (hint.action != State::Move) continue;
        if (isAutocomplete && !data->IdAnalizator(hint.idTo).isInThron) continue;
        moves.push_back(hint);
    }
    if (moves.empty()) return false;
    const ContractCommand move = utils.RandomElement(moves);
    const int below = logic.ShouldOpenDownCard(move.idFrom);
    // Only a face-down column card is turned: turning a face-up one would close it, and the
    // recorded play could no longer be replayed.
    if (below != NULL_CARD) {
        const IdResult found = data->IdAnalizator(below);
        if (found.isCard && found.isInCommunity && !found.card.isOpened) {
            data->TurnCard(below);
            Record(State::TurnCard, below);
        }
    }
    data->Move(move.idFrom, move.idTo);
    commandStream.push_back(move);
    return true;
}

bool Solver::DeckMove() {
    if (!data) return false;
    if (isOneCardSet) {
        if (data->IsDeckOneCardFinished()) {
            logic.ReverseDeck(false);
            Record(State::ReverseDeck);
        }
        logic.GetNextDeckCard();
        Record(State::ShiftDeckOnece);
    } else {
        if (data->IsDeckThreeCardsFinished()) {
            logic.ReverseDeck(false);
            Record(State::ReverseDeck);
        }
        const auto& deck = data->Holder()[Data::DECK_INDEX].element;
        const int undealt =
            static_cast<int>(std::count_if(deck.begin(), deck.end(), [](const Card& c) { return !c.isOpened; }));
        const int count = std::min(undealt, 3);
        for (int i = 0; i < count; ++i)
            logic.GetNextDeckCard();
        if (count == 3) Record(State::ShiftDeckThird);
        if (count == 2) Record(State::ShiftDeckTwice);
        if (count == 1) Record(State::ShiftDeckOnece);
    }
    return DeckAndCommunityMove();
}

void Solver::ExchangeKeepingFaces(Data& deal, int id1, int id2) {
    Card* a = deal.FindCard(id1);
    Card* b = deal.FindCard(id2);
    if (!a || !b) return;
    const bool faceA = a->isOpened;
    const bool faceB = b->isOpened;
    deal.ChangeTwoCards(id1, id2);
    a->isOpened = faceA;
    b->isOpened = faceB;
}

bool Solver::SplitTrick() {
    if (!data) return false;
    const auto& deck = data->Holder()[Data::DECK_INDEX].element;
    if (deck.empty()) return false;
    std::vector<int> closed;
    for (int p = Data::COMMUNITY_MIN_INDEX; p <= Data::COMMUNITY_MAX_INDEX; ++p) {
        for (const Card& card : data->Holder()[p].element) {
            if (!card.isOpened) closed.push_back(card.id);
        }
    }
    // The collection shrinks as it is drawn from, and the bound is its size at each step, so
    // a deal with n face-down column cards exchanges about half of them in one trick.
    for (std::size_t i = 0; i < deck.size() && i < closed.size(); ++i) {
        const int stockId = deck[i].id;
        const int pick = utils.Source().Range(0, static_cast<int>(closed.size()));
        const int columnId = closed[pick];
        closed.erase(closed.begin() + pick);
        ExchangeKeepingFaces(*data, stockId, columnId);
        ExchangeKeepingFaces(*dataOriginal, stockId, columnId);
    }
    return true;
}

bool Solver::IsAllGameOkSolved() const {
    if (!data) return false;  // no deal is no won deal
    for (int p = Data::COMMUNITY_MIN_INDEX; p <= Data::COMMUNITY_MAX_INDEX; ++p) {
        if (!data->Holder()[p].element.empty()) return false;
    }
    return data->Holder()[Data::DECK_INDEX].element.empty();
}

bool Solver::SolveAndBuild() {
    if (!data) return false;
    int exchanges = 0;
    while (static_cast<int>(commandStream.size()) < kMaxSteps) {
        if (DeckAndCommunityMove()) {
            exchanges = 0;
            continue;
        }
        if (IsAllGameOkSolved()) return true;
        const int n = static_cast<int>(data->Holder()[Data::DECK_INDEX].element.size());
        if (isOneCardSet ? n == 0 : n < 4) return false;
        bool moved = false;
        for (int i = 0; i < n && !moved; ++i)
            moved = DeckMove();
        if (moved) {
            exchanges = 0;
            continue;
        }
        // An autocomplete finishes the deal as it lies: steps played on an exchanged deal
        // would not fit the table, so it gives up where a deal maker would exchange.
        if (isAutocomplete) return false;
        SplitTrick();
        if (++exchanges > 1) return false;
    }
    return false;
}

}  // namespace sol::rules
