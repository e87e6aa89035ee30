/*
 * Sets up a deal from given cards, from a solver win or at random, and answers questions about
 * card ids by looking them up in that deal. Each constructor that makes a deal ends in Bind(),
 * which ties the table and the logic to it, so replacing the deal requires binding again. Access
 * to the deal goes through Deal(), which throws when there is none.
 */
#include "rules/Solitaire.h"

#include <utility>

#include "base/Error.h"
#include "base/Log.h"

namespace sol::rules {

Solitaire::Solitaire() = default;

Solitaire::Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solution)
    : data(std::make_unique<Data>(std::move(deck))), solutionCommands(std::move(solution)) {
    Bind();
}

Solitaire::Solitaire(bool isSolvedDeck, bool isOneCardSet) {
    mIsOneCardSet = [isOneCardSet] { return isOneCardSet; };
    if (isSolvedDeck) {
        for (int attempt = 0; attempt < kMaxSolvedDealTries; ++attempt) {
            Data deal;
            auto candidate = std::make_unique<Solver>(deal, isOneCardSet, false);
            if (!candidate->SolveAndBuild()) continue;
            // GetData() copies the solver's untouched starting deal, with any exchanges applied,
            // not the one it played out. The recorded solution therefore replays from this
            // position.
            data = std::make_unique<Data>(candidate->GetData());
            solutionCommands = candidate->GetSolution();
            solver = std::move(candidate);
            Bind();
            return;
        }
        Log::Warning("the solver won none of " + std::to_string(kMaxSolvedDealTries) + " random deals");
    }
    data = std::make_unique<Data>();
    Bind();
}

// as_const selects the const overload, which holds the null check; without it this function would
// call itself endlessly.
Data& Solitaire::Deal() { return const_cast<Data&>(std::as_const(*this).Deal()); }

const Data& Solitaire::Deal() const {
    if (!data) throw StateError("the rules were asked about a deal while none is dealt");
    return *data;
}

// The table must exist before the logic receives its pointer. The lambda reads mIsOneCardSet at
// each call, so a later SetIsOneCardSet() works without binding again.
void Solitaire::Bind() {
    mOwnTable = std::make_unique<DataTable>(*data);
    logic = Logic(*data, mOwnTable.get(), [this] { return mIsOneCardSet(); });
}

void Solitaire::SetIsOneCardSet(std::function<bool()> isOneCardSet) { mIsOneCardSet = std::move(isOneCardSet); }

// An id that FindCard does not know is ignored.
void Solitaire::SetThronCardMove(int id, bool isMoved) {
    if (Card* card = Deal().FindCard(id)) card->isMovedToThron = isMoved;
}

void Solitaire::SetCommunityCardMove(int id, bool isMoved) {
    if (Card* card = Deal().FindCard(id)) card->isMovedToCommunity = isMoved;
}

bool Solitaire::IsIdInAFoundation(int id) const {
    const IdResult r = Deal().IdAnalizator(id);
    return r.conteinerIndex >= Data::THRON_MIN_INDEX && r.conteinerIndex <= Data::THRON_MAX_INDEX;
}

bool Solitaire::IsIdInTableu(int id) const {
    const IdResult r = Deal().IdAnalizator(id);
    return r.conteinerIndex >= Data::COMMUNITY_MIN_INDEX && r.conteinerIndex <= Data::COMMUNITY_MAX_INDEX;
}

bool Solitaire::IsIdInThronOrThronBase(int id) const {
    const IdResult r = Deal().IdAnalizator(id);
    return r.isInThron || r.isInThronBase;
}

bool Solitaire::IsIdInCommunityOrCommunityBase(int id) const {
    const IdResult r = Deal().IdAnalizator(id);
    return r.isInCommunity || r.isInCommunityBase;
}

// The isCard test comes first, so an id that is not a card answers false.
bool Solitaire::IsKing(int id) const {
    const IdResult r = Deal().IdAnalizator(id);
    return r.isCard && r.card.rank == KING;
}

bool Solitaire::IsAce(int id) const {
    const IdResult r = Deal().IdAnalizator(id);
    return r.isCard && r.card.rank == ACE;
}

bool Solitaire::GetThronCardMove(int id) const {
    const IdResult r = Deal().IdAnalizator(id);
    return r.isCard && r.card.isMovedToThron;
}

bool Solitaire::GetCommunityCardMove(int id) const {
    const IdResult r = Deal().IdAnalizator(id);
    return r.isCard && r.card.isMovedToCommunity;
}

// Solves a copy in autocomplete mode, leaving the live deal unchanged and exchanging no cards. A
// failed attempt returns an empty list, not the steps recorded so far.
std::vector<ContractCommand> Solitaire::GetCurrentSolution(bool isOneCardSet) const {
    Solver current(Deal(), isOneCardSet, true);
    if (current.SolveAndBuild()) return current.GetSolution();
    return {};
}

}  // namespace sol::rules
