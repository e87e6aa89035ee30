/*
 * Checks the card model through Data, the Solitaire facade and the small helpers, mostly on one
 * ascending deal whose results can be worked out by hand. Deal text goes through ParseDeal into a
 * Data or Solitaire, the test plays or edits it, and then the piles are read back. Columns start
 * as 1 | 2 3 | 4 5 6 | 7..10 | 11..15 | 16..21 | 22..28, and the stock holds 29..52. Pile index 0
 * is the stock, 1 to 4 the foundations (-101 to -104) and 5 to 11 the columns (-105 to -111).
 * Holder() gives access to the live piles, so a state kept for later comparison has to be a copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "base/Log.h"
#include "rules/Data.h"
#include "rules/Solitaire.h"

namespace sol::rules {
namespace {

// Card id n sits at deal position n, counted from 1, so an expected id is also its place in the
// deal.
std::vector<int> Ascending() {
    std::vector<int> ids(CARD_COUNT);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

// Builds a new Data on each call, so no test sees moves made by another and a second call can
// serve as the untouched reference.
Data AscendingDeal() { return Data(ParseDeal(DealText(Ascending()))); }

TEST(DealString, ParsesFacesAndRejectsBrokenDeals) {
    std::string solverId;
    // The solver id comes back twice, through the optional pointer and on each card. Callers that
    // don't need it leave the pointer out, as AscendingDeal does.
    const auto cards = ParseDeal(DealText(Ascending()), &solverId);
    EXPECT_EQ(solverId, "1");
    for (int p = 1; p <= CARD_COUNT; ++p) {
        // Column n takes n cards, so the face-up tops fall on the running totals 1, 1+2=3, 3+3=6
        // and so on up to 28. Stock positions 29 to 52 are all closed.
        const bool top = p == 1 || p == 3 || p == 6 || p == 10 || p == 15 || p == 21 || p == 28;
        EXPECT_EQ(cards[p - 1].isOpened, top) << p;
        EXPECT_EQ(cards[p - 1].solverId, "1");
    }
    // Ids run through 13 ranks per suit, so index 13 holds id 14, the first rank of suit 1.
    EXPECT_EQ(cards[13].suit, 1);
    EXPECT_EQ(cards[13].rank, 1);
    auto doubled = Ascending();
    // Replaces the 6 with a second 1. The list keeps its full length, so counting the entries
    // alone would not reject it.
    doubled[5] = 1;
    for (const std::string& bad : {DealText(doubled), std::string("1,2,x"), std::string("1,2,3"), std::string("")}) {
        EXPECT_THROW(ParseDeal(bad), ParseError) << bad;
    }
}

TEST(Data, DealsColumnsAndStockAsTheDealStringSays) {
    const Data data = AscendingDeal();
    const auto& piles = data.Holder();
    // Runs on across the columns without a reset: cards are dealt column by column, each from its
    // bottom card to its top.
    int next = 1;
    for (int c = 0; c < 7; ++c) {
        const auto& column = piles[Data::COMMUNITY_MIN_INDEX + c].element;
        ASSERT_EQ(column.size(), static_cast<std::size_t>(c + 1));
        for (std::size_t k = 0; k < column.size(); ++k) {
            EXPECT_EQ(column[k].id, next++);
            EXPECT_EQ(column[k].isOpened, k + 1 == column.size());
        }
    }
    // 28 of the 52 cards go to the columns, which leaves 24, beginning with 29.
    ASSERT_EQ(piles[Data::DECK_INDEX].element.size(), 24u);
    EXPECT_EQ(piles[Data::DECK_INDEX].element.front().id, 29);
    EXPECT_EQ(data.GetStartingCardsId(), Ascending());
}

TEST(Data, LookupsAnswerPilesAndCards) {
    const Data data = AscendingDeal();
    struct Case {
        int id;
        bool find, thronBase, communityBase, card;
        int index, parent, next;
    };
    // A pile base answers -1 for both neighbours. For a card the parent is the card beneath or the
    // base (4 lies on -107), and next is 0 when nothing lies on top, as for 6. The stock's own id
    // -50 is not found by this lookup, just like the unknown -300.
    const Case cases[] = {
        {-101, true, true, false, false, 1, -1, -1},   {-111, true, false, true, false, 11, -1, -1},
        {-50, false, false, false, false, -1, -1, -1}, {-300, false, false, false, false, -1, -1, -1},
        {4, true, false, false, true, 7, -107, 5},     {6, true, false, false, true, 7, 5, 0},
    };
    for (const Case& c : cases) {
        const IdResult r = data.IdAnalizator(c.id);
        EXPECT_EQ(r.isFind, c.find) << c.id;
        EXPECT_EQ(r.isInThronBase, c.thronBase) << c.id;
        EXPECT_EQ(r.isInCommunityBase, c.communityBase) << c.id;
        EXPECT_EQ(r.isCard, c.card) << c.id;
        EXPECT_EQ(r.conteinerIndex, c.index) << c.id;
        EXPECT_EQ(r.parentId, c.parent) << c.id;
        EXPECT_EQ(r.nextId, c.next) << c.id;
    }
    EXPECT_TRUE(data.IdAnalizator(4).isFirst);
    EXPECT_EQ(data.IdAnalizator(99).card.id, NULL_CARD);
}

TEST(Data, DealingThroughTheStockAndBackRestoresIt) {
    Solitaire solitaire(ParseDeal(DealText(Ascending())), {});
    // Taken by value, because the shifts below change the pile itself.
    const auto dealt = solitaire.GetData().Holder()[0];
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(solitaire.ShiftDeck(), 29 + i);
    const auto& deck = solitaire.GetData().Holder()[0].element;
    // Dealt cards stay in the stock's list and are only turned face up. After a full pass of 24
    // the list starts with 29 again.
    EXPECT_TRUE(std::all_of(deck.begin(), deck.end(), [](const Card& c) { return c.isOpened; }));
    EXPECT_EQ(deck.front().id, 29);
    for (int i = 0; i < 24; ++i)
        solitaire.UndoShiftDeck();
    EXPECT_EQ(solitaire.GetData().Holder()[0], dealt);
}

TEST(Data, ShortStockListsDealAndReportEmpty) {
    Solitaire solitaire(ParseDeal(DealText(Ascending())), {});
    // A reference to the model's own list, so cutting it down changes the deal that ShiftDeck
    // works on.
    auto& deck = solitaire.GetData().Holder()[0].element;
    deck.resize(1);
    EXPECT_EQ(solitaire.ShiftDeck(), 29);
    EXPECT_TRUE(deck.front().isOpened);
    deck.clear();
    EXPECT_EQ(solitaire.ShiftDeck(), NULL_CARD);
    // Has nothing to compare: the call only has to return normally on an empty stock.
    solitaire.UndoShiftDeck();
}

TEST(Data, MovesCarryTheirCardsExceptTheOneMagicMove) {
    Data data = AscendingDeal();
    // Column 4 holds 7 8 9 10; move 8 (with 9 and 10) onto column 1.
    EXPECT_TRUE(data.Move(8, -105));
    // Column 1 now reads 1 8 9 10, and column 4 keeps only the 7.
    EXPECT_EQ(data.GetCountElementsInHolder(5), 4);
    EXPECT_EQ(data.GetCountElementsInHolder(8), 1);
    EXPECT_EQ(data.IdAnalizator(8).parentId, 1);  // in their order, at the end of the column
    EXPECT_EQ(data.IdAnalizator(9).nextId, 10);
    // The setting lasts for one move. Taking 12 alone leaves 11 13 14 15, so 13 then lies on 11;
    // the following move of 13 takes 14 and 15 along and leaves just the 11.
    data.SetSingleMoveOnce();
    EXPECT_TRUE(data.Move(12, -106));  // column 5: 11 12 13 14 15; 12 goes alone
    EXPECT_EQ(data.GetCountElementsInHolder(9), 4);
    EXPECT_EQ(data.IdAnalizator(13).parentId, 11);
    EXPECT_TRUE(data.Move(13, -107));  // the next move carries its cards again
    EXPECT_EQ(data.GetCountElementsInHolder(9), 1);
    const auto before = data.Holder();
    // Three refusals: a card onto itself, a pile base as the thing to move, and an id that names
    // no card. Each must leave the piles equal to the copy taken before.
    EXPECT_FALSE(data.Move(2, 2));
    EXPECT_FALSE(data.Move(-105, 2));
    EXPECT_FALSE(data.Move(99, -105));
    EXPECT_EQ(data.Holder(), before);
}

TEST(Data, AStockCardTakenBackGoesHomeToTheStockPile) {
    Data data = AscendingDeal();
    auto& deck = data.Holder()[0].element;
    deck.resize(1);
    deck[0].isOpened = true;
    // Read before the card leaves, since afterwards its parent would be the column's. Move accepts
    // the stock's id as a target even though IdAnalizator does not find that id.
    const int parent = data.IdAnalizator(29).parentId;
    EXPECT_EQ(parent, DECK_PIVOT);
    ASSERT_TRUE(data.Move(29, -105));
    ASSERT_TRUE(data.Move(29, parent));
    ASSERT_EQ(deck.size(), 1u);
    EXPECT_EQ(deck[0].id, 29);
}

TEST(Data, FoundationMovesSwapsAndRestart) {
    Data data = AscendingDeal();
    data.Move(1, -101);
    data.FoundationMove(-101, -105);  // not a foundation: nothing
    EXPECT_EQ(data.GetCountElementsInHolder(1), 1);
    // Foundation piles move as a whole from base to base, so index 1 ends empty and the Ace is
    // found at index 3.
    data.FoundationMove(-101, -103);
    EXPECT_EQ(data.GetCountElementsInHolder(1), 0);
    EXPECT_EQ(data.IdAnalizator(1).conteinerIndex, 3);
    data.FoundationMove(-103, -103);  // onto itself: keeps its cards
    EXPECT_EQ(data.GetCountElementsInHolder(3), 1);

    // Marks the card at a stock position. After the exchange card 2 stands there and carries the
    // mark, while 29 takes 2's place in column 2, index 6.
    data.FindCard(29)->isMovedToThron = true;
    EXPECT_TRUE(data.ChangeTwoCards(29, 2));
    const IdResult stock = data.IdAnalizator(2);
    EXPECT_EQ(stock.conteinerIndex, 0);
    EXPECT_TRUE(stock.card.isMovedToThron);  // the flags stay with the position
    EXPECT_EQ(data.IdAnalizator(29).conteinerIndex, 6);
    // The answer is true although 99 names no card and 29 stays where it is, so true does not tell
    // a caller that an exchange took place.
    EXPECT_TRUE(data.ChangeTwoCards(29, 99));
    EXPECT_EQ(data.IdAnalizator(29).conteinerIndex, 6);

    // Undoes the foundation moves and the exchange together: the piles must equal those of a newly
    // built deal.
    data.Restart();
    EXPECT_EQ(data.GetStartingCardsId(), Ascending());
    EXPECT_EQ(data.Holder(), AscendingDeal().Holder());
}

TEST(Data, ReadsCopiesTextsAndTheStockQuestions) {
    // Colour follows the suit and not the rank: suit 0 prints as not red, suit 1 as red.
    const Card king(13, "7", 13, 0, true);
    EXPECT_EQ(king.ToString(), "[Card: Id=13, Rank=13, Suit=0, IsOpened=True, IsRed=False, IsAce=False, IsKing=True]");
    EXPECT_EQ(Card(14, "", 1, 1, false).ToString(),
              "[Card: Id=14, Rank=1, Suit=1, IsOpened=False, IsRed=True, IsAce=True, IsKing=False]");

    Solitaire solitaire(ParseDeal(DealText(Ascending())), {});
    Data& data = solitaire.GetData();
    Logic& logic = solitaire.GetLogic();
    data.Move(1, -101);
    data.Move(3, -105);  // column 2 keeps 2 alone
    // The columns as dealt, the foundations and the stock as played.
    EXPECT_EQ(data.GetCommunity()[0].element.size(), 1u);
    EXPECT_EQ(data.GetCommunity()[1].element.back().id, 3);
    EXPECT_EQ(data.GetThron()[0].element.front().id, 1);
    EXPECT_EQ(data.GetDeck().Id(), DECK_PIVOT);
    EXPECT_EQ(data.GetDeck().element.size(), 24u);
    EXPECT_EQ(data.Copy().Holder(), data.Holder());
    EXPECT_EQ(data.Copy().GetStartingCardsId().front(), 3);  // a copy is dealt as the piles are played

    // Stock questions, with the draw one pass: 24 face-down cards, then all dealt.
    EXPECT_FALSE(data.IsDeckOpen());
    EXPECT_EQ(logic.GetLastClosedCardInDeck(), 52);
    EXPECT_FALSE(logic.IsDeckOpenedAllCards());
    EXPECT_EQ(logic.DeckTotalCardsCount(), 24);
    logic.GetNextDeckCard();
    EXPECT_TRUE(data.IsDeckOpen());
    EXPECT_FALSE(data.IsDeckOneCardFinished());
    EXPECT_EQ(logic.GetLastClosedCardInDeck(), 52);
    // Starts at 1 because one card was dealt above; 23 more complete the pass. With no closed card
    // left, the lookup for the last one answers the stock's own id instead of a card.
    for (int i = 1; i < 24; ++i)
        logic.GetNextDeckCard();
    EXPECT_TRUE(data.IsDeckOneCardFinished());
    EXPECT_TRUE(data.IsDeckThreeCardsFinished());
    EXPECT_EQ(logic.GetLastClosedCardInDeck(), DECK_PIVOT);
    EXPECT_TRUE(logic.IsDeckOpenedAllCards());  // the stock holder is empty
    // Turns the cards face down again, which is why 52 is once more the last closed card.
    logic.ReverseDeck(false);
    EXPECT_EQ(data.GetDeck().element.front().id, 29);  // the order stays
    EXPECT_EQ(logic.GetLastClosedCardInDeck(), 52);
    logic.ReverseDeck(true);
    // Two cards are fewer than one draw of three, yet the stock must not count as finished.
    data.Holder()[0].element.resize(2);
    EXPECT_FALSE(data.IsDeckThreeCardsFinished());

    // Ids that are no card change nothing and answer false.
    const auto before = data.Holder();
    EXPECT_FALSE(data.SetOpenCard(-105, true));
    EXPECT_FALSE(data.MoveToEndList(-101));
    EXPECT_FALSE(data.MoveToHomeList(99));
    data.TurnCard(-1);
    EXPECT_FALSE(data.IsCardOpen(-101));
    EXPECT_EQ(data.Holder(), before);

    std::vector<Card> list{Card(5, "", 5, 0, false), Card(6, "", 6, 0, false), Card(7, "", 7, 0, false)};
    std::vector<int> taken;
    // Ends only because TakeRandomCard removes the card it returns from the list. The order is
    // random, so the ids are sorted before checking that each came out once.
    while (!list.empty())
        taken.push_back(data.TakeRandomCard(list).id);
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{5, 6, 7}));
}

TEST(Data, DebugInfoListsEveryPileWithItsLinks) {
    const Data data = AscendingDeal();
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it must be removed before that vector
    // goes away, and before an ASSERT that could leave the test early.
    const int sink = Log::AddSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    data.DebugInfoCards();
    Log::RemoveSink(sink);
    // One line per pile: the stock, four foundations and seven columns, in index order.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], "DebugInfoCards rootid -101  ");
    // Each card prints as id/parent/next: 2 lies on the base -106 under 3, and 3 lies on 2 with
    // nothing above it, shown as 0.
    EXPECT_EQ(lines[6], "DebugInfoCards rootid -106    2/-106/3  3/2/0");
    // Searching backwards from position 0 can match only at the start, so this compares just the
    // beginning of the long stock line.
    EXPECT_EQ(lines[0].rfind("DebugInfoCards rootid -50    29/-50/30  30/29/31", 0), 0u);
}

TEST(Utils, AppendsCountsAndPicksFromItsList) {
    Utils utils(7);
    std::vector<int> to{1};
    // Comparing addresses shows that the caller's own list is returned, not a copy of it;
    // ShuffleList is held to the same rule.
    EXPECT_EQ(&utils.AddTo(std::vector<int>{2, 3}, to), &to);
    EXPECT_EQ(to, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(utils.GenerateUniqueID(), 1);
    EXPECT_EQ(utils.GenerateUniqueID(), 2);
    std::vector<int> shuffled = Ascending();
    EXPECT_EQ(&utils.ShuffleList(shuffled), &shuffled);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), Ascending().begin()));
    // The permutation check alone would also pass for a shuffle that moved nothing.
    EXPECT_NE(shuffled, Ascending());
    const int picked = utils.RandomElement(to);
    EXPECT_TRUE(picked >= 1 && picked <= 3);
    EXPECT_THROW(utils.RandomElement(std::vector<int>{}), IndexError);
    const ContractCommand hint(ContractCommand::State::ShiftDeckOnece, 29);
    EXPECT_EQ(hint.IdTo(), NULL_CARD);
    EXPECT_EQ(ContractCommand().Action(), ContractCommand::State::Nothing);
    EXPECT_EQ(hint.Copy(), hint);
}

TEST(Solitaire, AFacadeWithoutADealAnswersWithATypedError) {
    Solitaire empty;
    EXPECT_TRUE(empty.GetSolution().empty());
    // Wrapping each call as a void function lets calls with different return types share one
    // array; the index in the message tells which one failed to throw.
    const std::function<void()> calls[] = {
        [&] { empty.Move(1, -105); },
        [&] { empty.TurnCard(1); },
        [&] { empty.ShiftDeck(); },
        [&] { empty.UndoShiftDeck(); },
        [&] { empty.ReverseDeck(true); },
        [&] { empty.FoundationMove(-101, -102); },
        [&] { empty.SetThronCardMove(1, true); },
        [&] { empty.ChangeTwoCards(1, 2); },
        [&] { empty.Restart(); },
        [&] { empty.GetStartingCardsId(); },
        [&] { empty.IsIdInDeck(1); },
        [&] { empty.GetParentID(1); },
        [&] { empty.DeckTotalCardsCount(); },
        [&] { empty.GetLastClosedCardInDeck(); },
        [&] { empty.HasHintInDeck(true); },
        [&] { empty.IsComplete(); },
        [&] { empty.CanAttach(1, -105); },
        [&] { empty.GetCurrentSolution(true); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i)
        EXPECT_THROW(calls[i](), StateError) << "call " << i;
}

TEST(Solitaire, ModelQuestions) {
    Solitaire solitaire(ParseDeal(DealText(Ascending())), {});
    solitaire.Move(1, -103);
    // The question holds for the foundation's base id as well as for a card lying on it.
    EXPECT_TRUE(solitaire.IsIdInAFoundation(-103));
    EXPECT_TRUE(solitaire.IsIdInAFoundation(1));
    EXPECT_TRUE(solitaire.IsIdInTableu(-105));
    // Asks all three questions through member pointers. The stock's base id answers false even to
    // IsIdInDeck, unlike the bases of foundations and columns.
    for (auto q : {&Solitaire::IsIdInDeck, &Solitaire::IsIdInAFoundation, &Solitaire::IsIdInTableu}) {
        EXPECT_FALSE((solitaire.*q)(-50));
    }
    EXPECT_EQ(solitaire.GetParentID(2), -106);
    EXPECT_EQ(solitaire.GetParentID(99), -1);
    EXPECT_TRUE(solitaire.IsKing(13));
    EXPECT_TRUE(solitaire.IsAce(14));
    EXPECT_FALSE(solitaire.IsAce(-1));
    solitaire.SetThronCardMove(5, true);
    EXPECT_TRUE(solitaire.GetThronCardMove(5));
    // Setting the mark on an id that is no card is ignored, so reading it back gives false.
    solitaire.SetThronCardMove(-1, true);
    EXPECT_FALSE(solitaire.GetThronCardMove(-1));
    const ConstantContainer ids = solitaire.GetStackHolderId();
    EXPECT_EQ(ids.NULL_CARD(), -1);
    EXPECT_EQ(ids.DECK_STACK_HOLDER(), -50);
    EXPECT_EQ(ids.TABLEAU_STACK_HOLDER()[6], -111);
}

}  // namespace
}  // namespace sol::rules

namespace sol::rules {
namespace {

TEST(Solitaire, CurrentSolutionFinishesOntoTheFoundationsAndRandomDealsAreWhole) {
    Solitaire solitaire(ParseDeal(DealText(Ascending())), {});
    auto& piles = solitaire.GetData().Holder();
    // Empties the stock as well, so the finish below can use nothing but the cards laid out here.
    for (auto& pile : piles)
        pile.element.clear();
    for (int f = 0; f < 4; ++f) {
        // Takes the suit from the foundation's id instead of assuming that the piles follow suit
        // order.
        const int suit = FoundationSuit(THRON_PIVOT_IDS[f]);
        // Stops before the King: each foundation gets twelve cards, and its King waits alone in a
        // column.
        for (int rank = ACE; rank < KING; ++rank)
            piles[1 + f].element.emplace_back(CardId(suit, rank), "", rank, suit, true);
        piles[5 + f].element.emplace_back(CardId(suit, KING), "", KING, suit, true);
    }
    const auto steps = solitaire.GetCurrentSolution(true);
    ASSERT_EQ(steps.size(), 4u);
    for (const auto& step : steps) {
        EXPECT_EQ(step.action, ContractCommand::State::Move);
        EXPECT_EQ(RankOf(step.idFrom), KING);
        // The target is the Queen on top of the foundation, not the pile's base. For suit 1 that
        // is 26 onto 25. The order of the four steps is left open.
        EXPECT_EQ(step.idTo, CardId(SuitOf(step.idFrom), KING - 1));
    }
    EXPECT_EQ(piles[1].element.size(), 12u);  // the facade's own deal is left as it was

    // No deal is passed in, so the ids are unpredictable; sorting them shows that each card occurs
    // exactly once. With false as the first argument there is no recorded solution.
    Solitaire random(false, true);
    auto ids = random.GetStartingCardsId();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, Ascending());
    EXPECT_TRUE(random.GetSolution().empty());
}

}  // namespace
}  // namespace sol::rules
