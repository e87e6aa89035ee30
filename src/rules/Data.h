#pragma once
/// One Klondike deal as the model keeps it: twelve piles as played and as dealt. The stock
/// and the waste share pile 0: its front is the next card to deal, a dealt card moves to
/// the end face up, so the waste lies at the end of the list with its top card last.
#include <array>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/Utils.h"

namespace sol::rules {

/// The answer of an id lookup; every field keeps its failed-lookup value unless found.
struct IdResult {
    int id = NULL_CARD;
    bool isFind = false;
    bool isBase = false;
    bool isInThronBase = false;
    bool isInCommunityBase = false;
    bool isCard = false;
    bool isInDeck = false;
    bool isInThron = false;
    bool isInCommunity = false;
    /// The card's values, or a placeholder (id -1, rank -1, suit -1) when no card was found.
    /// A copy, so an answer stays valid while the piles change; FindCard reaches the model itself.
    Card card;
    int conteinerIndex = -1;
    int elementIndex = -1;
    bool isFirst = false;
    bool isLast = false;
    int parentId = NULL_CARD;  // the card below, or the pile id for a bottom card
    int nextId = NULL_CARD;    // the card above, 0 for the top card
};

class Data {
public:
    static constexpr int THRON_SLOTS_COUNT = 4;
    static constexpr int COMMUNITY_SLOTS_COUNT = 7;
    static constexpr int DECK_INDEX = 0;
    static constexpr int THRON_MIN_INDEX = 1;
    static constexpr int THRON_MAX_INDEX = 4;
    static constexpr int COMMUNITY_MIN_INDEX = 5;
    static constexpr int COMMUNITY_MAX_INDEX = 11;
    static constexpr int CONTAINER_COUNT = 12;

    /// A new random deal of the 52 cards, face down before dealing.
    Data();
    /// Deals from a parsed deal string: column c takes the next c cards, the 24 left form the
    /// stock with the first of them next to deal.
    explicit Data(std::vector<Card> deck);
    /// Both the played and the dealt piles become copies of these.
    explicit Data(const std::array<Conteiner, CONTAINER_COUNT>& piles);

    Data Copy() const { return Data(holder); }
    void Restart();

    int DeckIndex() const { return DECK_INDEX; }
    int ThronMin() const { return THRON_MIN_INDEX; }
    int ThronMax() const { return THRON_MAX_INDEX; }
    int CommunityMin() const { return COMMUNITY_MIN_INDEX; }
    int CommunityMax() const { return COMMUNITY_MAX_INDEX; }
    std::array<Conteiner, CONTAINER_COUNT>& Holder() { return holder; }
    const std::array<Conteiner, CONTAINER_COUNT>& Holder() const { return holder; }

    IdResult IdAnalizator(int id) const;
    /// The pile ids never change, so the table view gets equal arrays rather than the deal's own.
    ConstantContainer GetStackHolderId() const { return ConstantContainer{}; }
    std::vector<Card> GetStartingCards() const;
    std::vector<int> GetStartingCardsId() const;
    Conteiner GetDeck() const { return holder[DECK_INDEX]; }
    /// Copies of the four foundations: callers only read them, and the piles change only
    /// through the operations below.
    std::array<Conteiner, THRON_SLOTS_COUNT> GetThron() const;
    std::array<Conteiner, COMMUNITY_SLOTS_COUNT> GetCommunity() const;
    int GetCountElementsInHolder(int index) const;

    /// Moves the card and every card above it onto the pile of idTo. After
    /// SetSingleMoveOnce the next move takes the one card alone (the magic card, taken
    /// from under others); the moves after it carry their cards again.
    bool Move(int idFrom, int idTo);
    void SetSingleMoveOnce() { mSingleMoveOnce = true; }
    bool MoveToEndList(int id);
    bool MoveToHomeList(int id);
    void FoundationMove(int id, int destId);
    /// Exchanges id, solver id, rank, suit and face between the two cards; each position
    /// keeps its scored flags.
    bool ChangeTwoCards(int id1, int id2);

    bool SetOpenCard(int id, bool value);
    void TurnCard(int id);
    bool IsCardOpen(int id) const;
    bool IsDeckOpen() const;
    bool IsDeckOneCardFinished() const;
    bool IsDeckThreeCardsFinished() const;
    Card TakeRandomCard(std::vector<Card>& list);
    void DebugInfoCards() const;

    /// The card model with this id in the played piles, or nothing.
    Card* FindCard(int id);
    const Card* FindCard(int id) const;

    int DECK_PIVOT = ::sol::rules::DECK_PIVOT;
    std::array<int, 4> THRON_PIVOTS = THRON_PIVOT_IDS;
    std::array<int, 7> COMMUNITY_PIVOTS = COMMUNITY_PIVOT_IDS;

private:
    void Deal(std::vector<Card> deck);
    int PileIndexOf(int pileId) const;

    std::array<Conteiner, CONTAINER_COUNT> holder;
    std::array<Conteiner, CONTAINER_COUNT> fixHolder;
    Utils utils;
    bool mSingleMoveOnce = false;
};

/// Parses a deal string: 52 card ids separated by ","; the first token is the deal's solver
/// id, which every card carries. Column tops (positions 1, 3, 6, 10, 15, 21, 28) are face up.
/// The cards come from the pool (GamePoolManager::GetCard).
/// Throws ParseError on a token that is not a card id or on a deal without 52 distinct cards.
std::vector<Card> ParseDeal(const std::string& text, std::string* solverId = nullptr);
/// The deal string of a list of card ids.
std::string DealText(const std::vector<int>& ids);

}  // namespace sol::rules
