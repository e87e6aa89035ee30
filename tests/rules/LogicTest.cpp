#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <set>

#include "base/Log.h"
#include "rules/Logic.h"
#include "rules/TableFixture.h"

namespace sol::rules {

// A failed comparison names the moves rather than dumping their bytes.
void PrintTo(const ContractCommand& command, std::ostream* out) {
    *out << "(" << static_cast<int>(command.action) << ": " << command.idFrom << " -> " << command.idTo << ")";
}

namespace {

using test::MemoryTable;
using State = ContractCommand::State;

// Card ids by suit: Spades 1-13, Hearts 14-26, Clubs 27-39, Diamonds 40-52.
constexpr int S(int rank) { return rank; }
constexpr int H(int rank) { return 13 + rank; }
constexpr int C(int rank) { return 26 + rank; }
constexpr int D(int rank) { return 39 + rank; }

// A table laid out by hand; the rules read it, and the model behind them is a plain deal.
struct Table {
    Table() : logic(data, &view, [this] { return drawOne; }) {
        for (auto& [id, cards] : view.piles)
            cards.clear();
    }
    void Put(int pile, std::vector<test::ViewCard> cards) { view.piles[pile] = std::move(cards); }
    Data data;
    MemoryTable view;
    bool drawOne = true;
    Logic logic;
};

TEST(Logic, AcesAreTappedToTheFirstEmptyFoundationButDroppedOnlyOnTheirOwn) {
    Table t;
    t.Put(-105, {{S(1), true}});
    EXPECT_EQ(t.logic.FindAllPlaces(S(1)), std::vector<int>{-101});
    EXPECT_FALSE(t.logic.CanAttach(S(1), -101));
    EXPECT_TRUE(t.logic.CanAttach(S(1), -102));
    t.Put(-101, {{H(1), true}});
    EXPECT_EQ(t.logic.FindAllPlaces(S(1)), std::vector<int>{-102});
}

TEST(Logic, AMissingViewIsLoggedAndHasNoPlace) {
    Table t;
    t.Put(-105, {{S(13), true}});
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(t.logic.CanAttach(H(9), -105));
    EXPECT_FALSE(t.logic.CanAttach(S(13), 99));
    Log::RemoveSink(sink);
    EXPECT_EQ(lines, (std::vector<std::string>{">>> CanAttach null True / False", ">>> CanAttach null False / True"}));
    EXPECT_TRUE(t.logic.FindAllPlaces(H(9)).empty());
    EXPECT_FALSE(t.logic.HasBetterPlace(H(9)));
    EXPECT_EQ(t.logic.GetBetterPlace(H(9)), NULL_CARD);
    EXPECT_EQ(t.logic.ShouldOpenDownCard(H(9)), NULL_CARD);
}

TEST(Logic, TapTargetsFollowTheirFixedOrder) {
    Table t;
    // A King goes to the first empty column only; columns 1, 3, 4, 6 and 7 hold cards.
    for (int pile : {-105, -107, -108, -110, -111})
        t.Put(pile, {{D(2), false}});
    t.Put(-107, {{D(2), false}, {S(13), true}});
    EXPECT_EQ(t.logic.FindAllPlaces(S(13)), std::vector<int>{-106});
    EXPECT_TRUE(t.logic.HasBetterPlace(S(13)));

    // The 6 of Hearts has two black 7s on offer and is given either, never the red one.
    Table u;
    u.Put(-105, {{S(7), true}});
    u.Put(-108, {{C(7), true}});
    u.Put(-109, {{D(7), true}});
    u.Put(-110, {{H(6), true}});
    std::set<int> picked;
    for (int i = 0; i < 64; ++i)
        picked.insert(u.logic.GetBetterPlace(H(6)));
    EXPECT_EQ(picked, (std::set<int>{S(7), C(7)}));

    // With a foundation place, only the foundation is offered; with a card on it, no tap place there.
    u.Put(-101, {{H(1), true}, {H(2), true}, {H(3), true}, {H(4), true}});
    u.Put(-110, {{H(5), true}});
    u.Put(-111, {{S(6), true}});
    EXPECT_EQ(u.logic.FindAllPlaces(H(5)), std::vector<int>{H(4)});
    u.Put(-110, {{H(5), true}, {C(4), true}});
    EXPECT_EQ(u.logic.FindAllPlaces(H(5)), std::vector<int>{S(6)});
    EXPECT_TRUE(u.logic.CanAttach(H(5), H(4)));  // the drop test leaves that refusal to the controller

    // Holders and cards on the stock side have no places; the waste top has its own.
    EXPECT_TRUE(u.logic.FindAllPlaces(-105).empty());
    u.Put(-300, {{D(6), true}});
    EXPECT_EQ(u.logic.FindAllPlaces(D(6)), (std::vector<int>{S(7), C(7)}));
    EXPECT_FALSE(u.logic.CanAttach(H(6), D(6)));
    EXPECT_FALSE(u.logic.CanAttach(H(6), -50));
    EXPECT_FALSE(u.logic.CanAttach(H(6), -106));
    EXPECT_EQ(u.logic.GetBetterPlace(-105), NULL_CARD);
}

TEST(Logic, ABrokenRunNeverOffersACardItsOwnColumn) {
    Table t;
    // After a wand took the 7 of Clubs out from under it, the 6 of Diamonds lies under the 7 of Spades.
    t.Put(-105, {{H(8), true}, {D(6), true}, {S(7), true}});
    EXPECT_TRUE(t.logic.FindAllPlaces(D(6)).empty());
    t.Put(-106, {{C(7), true}});
    EXPECT_EQ(t.logic.FindAllPlaces(D(6)), std::vector<int>{C(7)});
}

TEST(Logic, SolverPlacesCountWhatOpensOrFreesACard) {
    Table t;
    // The same layout in the view and in the model, whose stock list holds the stock and the waste.
    const std::map<int, std::vector<test::ViewCard>> layout{
        {-101, {{H(1), true}}},
        {-105, {{D(2), false}, {S(13), true}}},
        {-107, {{C(13), true}}},
        {-108, {{S(9), true}, {H(8), true}}},
        {-109, {{C(9), true}}},
        {-110, {{D(5), false}, {D(8), true}}},
        {-111, {{S(4), false}, {S(1), true}}},
    };
    std::array<Conteiner, Data::CONTAINER_COUNT> piles;
    piles[0] = Conteiner(DECK_PIVOT);
    for (int i = 0; i < 4; ++i)
        piles[1 + i] = Conteiner(THRON_PIVOT_IDS[i]);
    for (int i = 0; i < 7; ++i)
        piles[5 + i] = Conteiner(COMMUNITY_PIVOT_IDS[i]);
    for (const auto& [pile, cards] : layout) {
        t.Put(pile, cards);
        const int index = -pile - 100;  // -101 is pile 1, -111 pile 11
        for (const auto& c : cards)
            piles[index].element.emplace_back(c.id, "", RankOf(c.id), SuitOf(c.id), c.open);
    }
    t.Put(DECK_PIVOT, {{H(2), false}});
    t.Put(WASTE_HOLDER, {{S(7), true}});
    piles[0].element.emplace_back(H(2), "", RankOf(H(2)), SuitOf(H(2)), false);
    piles[0].element.emplace_back(S(7), "", RankOf(S(7)), SuitOf(S(7)), true);
    t.data = Data(piles);

    auto sorted = [&](int id) {
        std::vector<int> places = t.logic.FindSolverPlace(id);
        std::sort(places.begin(), places.end());
        return places;
    };
    const struct {
        int card;
        std::vector<int> places;
    } cases[] = {
        {S(13), {-106}},       // a King on a face-down card is offered the empty column
        {C(13), {}},           // a King already at the bottom of its column gains nothing
        {H(8), {}},            // moving off a face-up card opens nothing
        {D(8), {C(9)}},        // moving off a face-down card opens it
        {S(1), {-102}},        // an Ace goes to the first empty foundation
        {H(2), {H(1)}},        // a stock card may go to a foundation ...
        {S(7), {D(8), H(8)}},  // ... or onto any column top that takes it
        {H(1), {}},            // a foundation card and a foundation have no places
        {-101, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> expected = c.places;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted(c.card), expected) << c.card;
    }

    // The model's waste top is offered each of its solver places; with no waste top, nothing.
    std::vector<ContractCommand> deckHints = t.logic.GetDeckCardHints();
    std::sort(deckHints.begin(), deckHints.end(),
              [](const ContractCommand& a, const ContractCommand& b) { return a.idTo < b.idTo; });
    EXPECT_EQ(deckHints, (std::vector<ContractCommand>{ContractCommand(State::Move, S(7), H(8)),
                                                       ContractCommand(State::Move, S(7), D(8))}));
    t.data.Holder()[0].element.back().isOpened = false;
    EXPECT_TRUE(t.logic.GetDeckCardHints().empty());
}

TEST(Logic, SolverPlacesOfAStockKingHangOnItsPlaceInTheList) {
    Table t;
    std::array<Conteiner, Data::CONTAINER_COUNT> piles;
    piles[0] = Conteiner(DECK_PIVOT);
    for (int i = 0; i < 4; ++i)
        piles[1 + i] = Conteiner(THRON_PIVOT_IDS[i]);
    for (int i = 0; i < 7; ++i)
        piles[5 + i] = Conteiner(COMMUNITY_PIVOT_IDS[i]);
    for (int pile : {-105, -107, -108, -109, -110, -111})
        t.Put(pile, {{C(5), true}});
    t.Put(-101, {{H(1), true}});
    t.Put(-107, {{C(3), true}, {H(2), true}});  // the last card of a column, on a face-up card
    piles[1].element.emplace_back(H(1), "", 1, 1, true);
    piles[7].element.emplace_back(C(3), "", 3, 2, true);
    piles[7].element.emplace_back(H(2), "", 2, 1, true);
    auto stock = [&](std::vector<int> ids) {
        piles[0].element.clear();
        std::vector<test::ViewCard> views;
        for (int id : ids) {
            piles[0].element.emplace_back(id, "", RankOf(id), SuitOf(id), false);
            views.insert(views.begin(), {id, false});
        }
        t.Put(DECK_PIVOT, views);
        t.data = Data(piles);
    };
    stock({D(13), S(2)});
    EXPECT_TRUE(t.logic.FindSolverPlace(D(13)).empty());  // at the front of the list: nothing to gain
    stock({S(2), D(13)});
    EXPECT_EQ(t.logic.FindSolverPlace(D(13)), std::vector<int>{-106});
    EXPECT_EQ(t.logic.FindSolverPlace(H(2)), std::vector<int>{H(1)});
}

TEST(Logic, StateQuestions) {
    Table t;
    for (int f = 0; f < 3; ++f)
        t.Put(THRON_PIVOT_IDS[f], {{f * 13 + 13, true}});
    EXPECT_FALSE(t.logic.IsComplete());
    t.Put(-104, {{D(13), true}});
    EXPECT_TRUE(t.logic.IsComplete());

    t.Put(-105, {{S(5), true}, {H(4), true}});
    t.Put(-50, {{S(1), false}});
    EXPECT_TRUE(t.logic.IsAllCardOpened());
    EXPECT_TRUE(t.logic.IsCommunityHasAllOpenCard());
    t.drawOne = false;
    EXPECT_FALSE(t.logic.IsCommunityHasAllOpenCard());
    EXPECT_FALSE(t.logic.IsDeckEmpty());
    EXPECT_EQ(t.logic.DeckRestCardsCount(), 1);
    t.Put(-50, {});
    t.Put(-300, {{S(1), true}});  // in draw three one card left in the waste still holds it back
    EXPECT_TRUE(t.logic.IsDeckEmpty());
    EXPECT_FALSE(t.logic.IsCommunityHasAllOpenCard());
    t.Put(-300, {});
    EXPECT_TRUE(t.logic.IsCommunityHasAllOpenCard());
    t.Put(-50, {{S(1), false}});
    EXPECT_EQ(t.logic.ShouldOpenDownCard(S(5)), NULL_CARD);
    EXPECT_EQ(t.logic.ShouldOpenDownCard(H(4)), S(5));
    t.Put(-106, {{C(2), false}});
    EXPECT_FALSE(t.logic.IsAllCardOpened());
}

TEST(Logic, HintsComeInPriorityOrder) {
    Table t;
    // The 7 of Spades is the turn card of column 3 and the 8 of Hearts tops column 5.
    t.Put(-105, {{D(13), true}});
    t.Put(-106, {{C(13), true}});
    t.Put(-107, {{D(2), false}, {S(7), true}});
    t.Put(-109, {{H(8), true}});
    auto hints = t.logic.GetHints();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front(), ContractCommand(State::Move, S(7), H(8)));

    // The 2 of Hearts as the only turn card, free, taken by the Ace on a foundation: generators 1 and 2 agree.
    Table u;
    u.Put(-101, {{H(1), true}});
    u.Put(-105, {{C(5), false}, {H(2), true}});
    hints = u.logic.GetHints();
    ASSERT_GE(hints.size(), 2u);
    EXPECT_EQ(hints[0], ContractCommand(State::Move, H(2), H(1)));
    EXPECT_EQ(hints[1], hints[0]);
}

TEST(Logic, EachHintGeneratorFindsItsOwnMove) {
    using Piles = std::map<int, std::vector<test::ViewCard>>;
    const auto hearts = [](int top) {
        std::vector<test::ViewCard> pile;
        for (int r = 1; r <= top; ++r)
            pile.push_back({H(r), true});
        return pile;
    };
    auto move = [](int from, int to) { return ContractCommand(State::Move, from, to); };
    const struct {
        const char* what;
        Piles piles;
        std::vector<ContractCommand> hints;  // the whole pass, generators in order
    } cases[] = {
        {"1: a turn card with a card on it looks only at the columns",
         {{-101, hearts(4)}, {-105, {{D(9), false}, {H(5), true}, {S(4), true}}}, {-106, {{C(6), true}}}},
         {move(H(5), C(6))}},
        {"1 and 3: the card on an open one that could go up moves away, not the card on a closed one",
         {{-101, hearts(4)},
          {-104, {{D(1), true}, {D(2), true}, {D(3), true}}},
          {-105, {{D(4), false}, {S(9), true}}},
          {-106, {{C(9), false}, {H(5), true}, {S(4), true}}},
          {-107, {{D(5), true}}},
          {-108, {{H(10), true}}}},
         {move(S(9), H(10)), move(S(4), D(5))}},
        {"4 and 10: the waste card goes up, or the foundation top comes down to take it",
         {{-101, hearts(5)}, {-105, {{S(6), true}}}, {-300, {{H(6), true}}}},
         {move(H(6), H(5)), move(H(5), S(6))}},
        {"4 and 9: the waste card onto a column top",
         {{-107, {{S(6), true}}}, {-300, {{H(5), true}}}},
         {move(H(5), S(6)), move(H(5), S(6))}},
        {"5 and 9: a waste King to the first empty column",
         {{-300, {{D(13), true}}}},
         {move(D(13), -105), move(D(13), -105)}},
        // With the waste empty the pass runs on its holder: the King in the stock is not
        // offered the empty column, nor the King that already lies alone on its column.
        {"1 and 5: a King on a closed card to the first empty column",
         {{-105, {{C(13), true}}},
          {-106, {{H(9), false}, {S(13), true}}},
          {-108, {{D(11), true}}},
          {-50, {{H(13), false}}}},
         {move(S(13), -107), move(S(13), -107)}},
        {"6: a foundation top of the other colour comes down to take the turn card",
         {{-101, hearts(5)},
          {-102, {{S(1), true}, {S(2), true}, {S(3), true}, {S(4), true}, {S(5), true}}},
          {-105, {{H(9), false}, {D(4), true}}},
          {-106, {{D(6), true}}},
          {-107, {{C(6), true}}}},
         {move(S(5), D(6))}},
        {"4, 7 and 9: the waste card lands where the turn card can follow",
         {{-105, {{H(9), false}, {D(4), true}}}, {-106, {{H(6), true}}}, {-300, {{S(5), true}}}},
         {move(S(5), H(6)), move(S(5), H(6)), move(S(5), H(6))}},
        {"8: a column with no closed card moves whole onto a top of the other colour",
         {{-105, {{S(8), true}, {H(7), true}}}, {-106, {{C(9), true}}}, {-107, {{D(9), true}}}},
         {move(S(8), D(9))}},
    };
    for (const auto& c : cases) {
        Table t;
        for (const auto& [pile, cards] : c.piles)
            t.Put(pile, cards);
        EXPECT_EQ(t.logic.GetFirstAndLastOpenCommunityCardHints(t.view.List(WASTE_HOLDER).back()), c.hints) << c.what;
    }
}

TEST(Logic, StockAndWasteScansPointAtTheStock) {
    Table t;
    t.Put(-105, {{D(13), false}, {S(9), true}});
    // Draw one: the third stock card from the bottom would fit; the hint names the next card to deal.
    t.Put(-50, {{C(2), false}, {C(3), false}, {H(8), false}, {C(4), false}, {C(5), false}});
    auto hints = t.logic.GetHints();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], ContractCommand(State::ShiftDeckOnece, C(5)));

    // Draw three with 7 stock cards tries entries 5 and 2, then the bottom one.
    t.drawOne = false;
    t.Put(-50,
          {{H(8), false}, {C(2), false}, {C(3), false}, {C(4), false}, {C(5), false}, {C(6), false}, {C(7), false}});
    hints = t.logic.GetHints();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], ContractCommand(State::ShiftDeckOnece, H(8)));
    t.Put(-50, {{C(2), false}, {C(3), false}, {H(8), false}, {C(4), false}, {C(6), false}, {C(7), false}});
    EXPECT_TRUE(t.logic.GetHints().empty());  // L = 7 tries entries 4 and 1 only

    // Draw three waste scan: entries 3, 6, 9.
    t.Put(-50, {});
    std::vector<test::ViewCard> waste;
    for (int r = 2; r <= 11; ++r)
        waste.push_back({C(r), true});
    waste[5] = {H(8), true};
    t.Put(-300, waste);
    hints = t.logic.GetHints();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], ContractCommand(State::ShiftDeckOnece, H(8)));
}

TEST(Logic, TheMagicCardServesAcesThenTheLowestFoundation) {
    Table t;
    t.Put(-101, {{H(1), true}, {H(2), true}, {H(3), true}, {H(4), true}});
    t.Put(-102, {{S(1), true}, {S(2), true}, {S(3), true}, {S(4), true}});
    t.Put(-103, {{C(1), true}, {C(2), true}, {C(3), true}, {C(4), true}, {C(5), true}});
    t.Put(-104, {{D(1), true}, {D(2), true}, {D(3), true}, {D(4), true}, {D(5), true}});
    t.Put(-105, {{S(5), true}});
    t.Put(-111, {{C(9), true}, {H(5), false}, {D(9), true}});
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(t.logic.GetMagicCard(), ContractCommand(State::FlyAndTurnCard, H(5), H(4)));
    t.logic.LogCard(*t.view.Find(-101));
    Log::RemoveSink(sink);
    EXPECT_EQ(lines, (std::vector<std::string>{"抽到红桃 5", "抽到 -1"}));
    EXPECT_FALSE(t.logic.GetAceCommand(*t.view.Find(H(1))));  // already on a foundation
    EXPECT_FALSE(t.logic.GetAceCommand(*t.view.Find(S(5))));

    Table u;
    u.Put(-111, {{S(1), false}, {C(9), true}});
    u.Put(-300, {{H(1), true}});
    EXPECT_EQ(u.logic.GetMagicCard(), ContractCommand(State::FlyAndTurnCard, S(1), -101));

    Table done;
    for (int f = 0; f < 4; ++f) {
        std::vector<test::ViewCard> pile;
        for (int r = 1; r <= 13; ++r)
            pile.push_back({FoundationSuit(THRON_PIVOT_IDS[f]) * 13 + r, true});
        done.Put(THRON_PIVOT_IDS[f], pile);
    }
    EXPECT_FALSE(done.logic.GetMagicCard());
    EXPECT_TRUE(done.logic.GetHints().empty());
}

TEST(Logic, StockHintOnTheModelChecksEveryThirdCardAndTheLast) {
    Solitaire solitaire(ParseDeal("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
                                  "31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52"),
                        {});
    // Column tops: 1 (Ace of Spades), 3, 6, 10, 15 (2 of Hearts), 21 (8 of Hearts), 28 (2 of Clubs).
    auto& deck = solitaire.GetData().Holder()[0].element;
    auto keep = [&](std::vector<int> ids) {
        std::vector<Card> cards;
        for (int id : ids)
            cards.emplace_back(id, "", RankOf(id), SuitOf(id), false);
        deck = cards;
    };
    // Only the 7 of Clubs (id 33, on the 8 of Hearts) has a place.
    keep({24, 25, 33, 36, 37, 38, 26});
    EXPECT_TRUE(solitaire.HasHintInDeck(true));
    EXPECT_TRUE(solitaire.HasHintInDeck(false));  // position 2
    keep({24, 33, 25, 36, 37, 38, 26});
    EXPECT_FALSE(solitaire.HasHintInDeck(false));  // positions 2, 5 and 6 only
    keep({24, 25, 36, 37, 38, 26, 33});
    EXPECT_TRUE(solitaire.HasHintInDeck(false));
    deck.clear();
    EXPECT_FALSE(solitaire.HasHintInDeck(true));
}

}  // namespace
}  // namespace sol::rules
