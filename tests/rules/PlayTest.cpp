#include <gtest/gtest.h>

#include <numeric>

#include "probe/AllocationCount.h"
#include "rules/Solver.h"
#include "rules/TableFixture.h"
#include "rules/commands/GamePoolManager.h"

namespace sol::rules {
namespace {

using test::Game;
using State = ContractCommand::State;

std::string AscendingDeal() {
    std::vector<int> ids(CARD_COUNT);
    std::iota(ids.begin(), ids.end(), 1);
    return DealText(ids);
}

// Builds and runs one move the way the controller does for a tap or drop.
void Build(Game& g, int id, int target) {
    const auto view = g.table.Find(id);
    const auto parent = g.table.Find(view->PreId);
    g.executor.Execute(
        g.builder->CreateMoveCardAndTryOpenParentCommand(id, target, view->PreId, parent->isOppened, true), true);
}

TEST(CommandBuilder, ScoresEachKindOfDestinationOnce) {
    Game g(AscendingDeal(), true);
    // Columns: 1 | 2 3 | 4 5 6 | 7..10 | 11..15 | 16..21 | 22..28; the stock deals 29 first.
    Build(g, 21, -101);  // tableau to foundation: +15, and the card below is turned
    EXPECT_EQ(g.model->score, 15);
    EXPECT_TRUE(g.solitaire->IsCardOpen(20));
    EXPECT_EQ(g.table.calls.back(), "FlySpeGold 21");
    Build(g, 21, -105);  // back down, never scored for the tableau: -10
    EXPECT_EQ(g.model->score, 5);
    Build(g, 21, -102);  // up again: no scoring at all
    EXPECT_EQ(g.model->score, 5);
    Build(g, 13, -103);  // a King from the tableau: +10
    EXPECT_EQ(g.model->score, 15);
    Build(g, 1, -106);  // an Ace within the tableau: 0, with the mark set
    EXPECT_EQ(g.model->score, 15);
    EXPECT_TRUE(g.solitaire->GetCommunityCardMove(1));
    g.StockTap();
    Build(g, 29, -107);  // the only card of the waste lies on the waste holder: 0
    EXPECT_EQ(g.model->score, 15);
    EXPECT_TRUE(g.solitaire->GetCommunityCardMove(29));
    g.StockTap();
    g.StockTap();
    Build(g, 31, -104);  // a waste card on another: from the stock, +10
    EXPECT_EQ(g.model->score, 25);
    EXPECT_EQ(g.Mismatch(), "");
    while (g.executor.HasCommands())
        g.Undo();
    EXPECT_EQ(g.model->score, 0);
    EXPECT_EQ(g.Mismatch(), "");
    EXPECT_FALSE(g.solitaire->GetThronCardMove(21));
}

TEST(CommandBuilder, StockDealsRecycleAndItsPrice) {
    Game g(AscendingDeal(), false);
    auto& pool = GamePoolManager::Instance();
    for (int times : {2, 3, 0, 1, 7}) {
        const std::size_t before = g.table.piles[WASTE_HOLDER].size();
        g.executor.Execute(g.builder->CreateShiftDeckCommand(times), true);
        EXPECT_EQ(g.table.piles[WASTE_HOLDER].size() - before,
                  static_cast<std::size_t>(times == 2 || times == 3 ? times : 1));
    }
    EXPECT_EQ(g.Mismatch(), "");
    while (!g.solitaire->IsDeckEmpty())
        g.StockTap();
    const auto waste = g.table.piles[WASTE_HOLDER];
    g.StockTap();  // recycle with its price
    EXPECT_EQ(g.model->score, -10);
    EXPECT_EQ(g.table.piles[WASTE_HOLDER].size(), 0u);
    EXPECT_EQ(g.Mismatch(), "");
    g.Undo();
    EXPECT_EQ(g.model->score, 0);
    EXPECT_EQ(g.table.piles[WASTE_HOLDER].size(), waste.size());
    EXPECT_EQ(g.Mismatch(), "");
    // Kept as the game has it: a recycle at a score of 0 costs nothing in standard scoring,
    // yet taking it back gives the 10 points back.
    g.model->clampAtZero = true;
    g.StockTap();
    EXPECT_EQ(g.model->score, 0);
    g.Undo();
    EXPECT_EQ(g.model->score, 10);
    pool.ReleaseAllUsed();
}

TEST(CommandBuilder, ACardAlreadyOpenUnderTheMovedOneIsNotTurned) {
    Game g(AscendingDeal(), true);
    // Column 2 is 2 (face down) under 3. Open 2 on both sides, as after a wand.
    g.solitaire->TurnCard(2);
    g.table.TurnCard(2, true);
    Build(g, 3, -101);
    EXPECT_TRUE(g.solitaire->IsCardOpen(2));
    EXPECT_TRUE(g.table.Find(2)->isOppened);
    g.Undo();
    EXPECT_TRUE(g.solitaire->IsCardOpen(2));
    EXPECT_EQ(g.Mismatch(), "");

    // The model's face already up while the view's is down: both end face up, and undo
    // gives each side back what it had.
    g.table.TurnCard(5, false);
    g.solitaire->TurnCard(5);
    Build(g, 6, -102);
    EXPECT_TRUE(g.solitaire->IsCardOpen(5));
    EXPECT_TRUE(g.table.Find(5)->isOppened);
    g.Undo();
    EXPECT_TRUE(g.solitaire->IsCardOpen(5));
    EXPECT_FALSE(g.table.Find(5)->isOppened);

    // The view's face already up while the model's is down: the model card is turned too, so
    // both end face up, and undo again gives each side back what it had.
    g.table.TurnCard(9, true);
    Build(g, 10, -103);
    EXPECT_TRUE(g.solitaire->IsCardOpen(9));
    EXPECT_TRUE(g.table.Find(9)->isOppened);
    g.Undo();
    EXPECT_FALSE(g.solitaire->IsCardOpen(9));
    EXPECT_TRUE(g.table.Find(9)->isOppened);
}

TEST(CommandBuilder, UndoingThePlayOfTheOnlyStockCardPutsItBack) {
    Game g(AscendingDeal(), true);
    g.solitaire->GetData().Holder()[0].element.resize(1);
    g.table.piles[DECK_PIVOT] = {{29, false}};
    g.StockTap();
    Build(g, 29, -105);
    EXPECT_EQ(g.Mismatch(), "");
    g.Undo();
    EXPECT_EQ(g.Mismatch(), "");
    ASSERT_EQ(g.solitaire->GetData().Holder()[0].element.size(), 1u);
    g.Undo();
    EXPECT_EQ(g.Mismatch(), "");
}

TEST(CommandBuilder, FoundationMovesAndSwapsAsPairs) {
    Game g(AscendingDeal(), true);
    Build(g, 1, -101);
    g.executor.Execute(g.builder->CreateFoundtionMoveCommand(-101, -102), true);
    EXPECT_EQ(g.table.PileOf(1), -102);
    EXPECT_EQ(g.Mismatch(), "");
    g.Undo();
    EXPECT_EQ(g.table.PileOf(1), -101);
    EXPECT_EQ(g.Mismatch(), "");
    g.executor.Execute(g.builder->CreateChange2CardsCommand(3, 29), false);
    EXPECT_EQ(g.table.calls.back(), "Change2Card 3 29");
}

// The in-memory table, read from records taken once, so that reading it allocates nothing
// (the table view reads its card views in place).
class SnapshotTable : public test::MemoryTable {
public:
    void Snapshot() {
        records.clear();
        for (const auto& [pile, cards] : piles)
            for (const auto& card : List(pile))
                records[card.Id] = card;
        calls.reserve(64);
    }
    std::optional<TableCard> Find(int id) const override {
        auto it = records.find(id);
        return it == records.end() ? std::nullopt : std::optional<TableCard>(it->second);
    }
    std::map<int, TableCard> records;
};

TEST(CommandBuilder, BuildsWithoutAllocatingOnceThePoolsHaveGrown) {
    const auto deal = ParseDeal(AscendingDeal());
    SnapshotTable table;
    table.Deal(deal);
    table.Snapshot();
    Solitaire solitaire(deal, {});
    solitaire.SetTable(&table);
    test::ModelSide model(solitaire);
    CommandBuilder builder(solitaire, &model, &table);
    auto& pool = GamePoolManager::Instance();
    // Every kind of tree: a scored move up that turns the card below, a move down, a deal
    // of three, a recycle with its price, a foundation move, a wand and a swap.
    auto buildAll = [&] {
        builder.CreateMoveCardAndTryOpenParentCommand(21, -101, 20, false, true);
        builder.CreateMoveCardAndTryOpenParentCommand(21, -105, 20, false, true);
        builder.CreateShiftDeckCommand(3);
        builder.CreateTurnDeckCommand();
        builder.CreateTurnDeckScoreCommand();
        builder.CreateFoundtionMoveCommand(-101, -102);
        builder.CreateSkillCommand();
        builder.CreateChange2CardsCommand(3, 29);
    };
    buildAll();
    pool.ReleaseAllUsed();
    const auto before = probe::Allocations();
    buildAll();
    EXPECT_EQ(probe::Allocations() - before, 0u);
    pool.ReleaseAllUsed();
}

// Plays a recorded solution as the controller would; "" when every step was legal.
std::string Replay(Game& g, const std::vector<ContractCommand>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ContractCommand& step = steps[i];
        const std::string where = "step " + std::to_string(i) + ": ";
        switch (step.action) {
            case State::TurnCard: {
                // The builder turns what a move uncovers; the step names a closed column card.
                const IdResult card = g.solitaire->GetData().IdAnalizator(step.idFrom);
                if (!card.isInCommunity || card.card.isOpened) return where + "turns an open or non-column card";
                break;
            }
            case State::Move: {
                const auto from = g.table.Find(step.idFrom);
                const auto to = g.table.Find(step.idTo);
                if (!from || !to || !from->isOppened) return where + "moves a closed or missing card";
                if (from->RootId == WASTE_HOLDER && from->hasChildCard()) return where + "not the waste top";
                if (IsFoundationId(from->RootId) && from->hasChildCard()) return where + "not a foundation top";
                if (to->hasChildCard()) return where + "target is covered";
                if (!g.Drop(step.idFrom, step.idTo)) return where + "refused by the rules";
                break;
            }
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: {
                const int count = static_cast<int>(step.action) - static_cast<int>(State::ShiftDeckOnece) + 1;
                const int rest = g.solitaire->DeckRestCardsCount();
                if (rest == 0 || count != (g.drawOne ? 1 : std::min(3, rest))) return where + "deals the wrong count";
                g.StockTap();
                break;
            }
            case State::ReverseDeck:
                if (!g.solitaire->IsDeckEmpty()) return where + "recycles a stock that is not empty";
                g.StockTap();
                break;
            default: return where + "unexpected action";
        }
        if (const std::string m = g.Mismatch(); !m.empty()) return where + m;
    }
    return g.solitaire->IsComplete() ? "" : "the play ends unwon";
}

TEST(Play, AWholeGameIsWonAndUndoneToTheDealThroughCommandPairs) {
    for (bool drawOne : {true, false}) {
        Random::SeedSequence(drawOne ? 11 : 12);
        Solitaire solved(true, drawOne);
        ASSERT_FALSE(solved.GetSolution().empty());
        Game g(solved.GetData().GetStartingCards(), drawOne);
        const auto dealt = g.table.piles;
        EXPECT_EQ(Replay(g, solved.GetSolution()), "") << drawOne;
        EXPECT_TRUE(g.solitaire->IsComplete());
        while (g.executor.HasCommands()) {
            g.Undo();
            ASSERT_EQ(g.Mismatch(), "");
        }
        EXPECT_EQ(g.model->score, 0);
        EXPECT_EQ(g.solitaire->GetStartingCardsId(), solved.GetStartingCardsId());
        for (const auto& [pile, cards] : dealt) {
            ASSERT_EQ(g.table.piles[pile].size(), cards.size()) << pile;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                EXPECT_EQ(g.table.piles[pile][i].id, cards[i].id);
                EXPECT_EQ(g.table.piles[pile][i].open, cards[i].open);
            }
        }
    }
}

TEST(Play, RandomLegalPlayAndUndoKeepTheModelEqualToTheTable) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const bool drawOne = seed % 2 == 1;
        Random::SeedSequence(seed);
        Data shuffled;
        Game g(shuffled.GetStartingCards(), drawOne);
        Random pick(seed * 7919);
        for (int turn = 0; turn < 400; ++turn) {
            const int roll = pick.Range(0, 10);
            if (roll < 2 && g.executor.HasCommands()) {
                g.Undo();
            } else if (roll < 4) {
                g.StockTap();
            } else {
                std::vector<int> open;
                for (const auto& [pile, cards] : g.table.piles) {
                    if (pile == DECK_PIVOT) continue;
                    for (std::size_t i = 0; i < cards.size(); ++i) {
                        const bool top = i + 1 == cards.size();
                        if (cards[i].open && (top || IsColumnId(pile))) open.push_back(cards[i].id);
                    }
                }
                if (!open.empty()) g.Tap(open[pick.Range(0, static_cast<int>(open.size()))]);
            }
            ASSERT_TRUE(g.HoldsEveryCardOnce()) << seed << " turn " << turn;
            ASSERT_EQ(g.Mismatch(), "") << seed << " turn " << turn;
        }
        while (g.executor.HasCommands())
            g.Undo();
        EXPECT_EQ(g.Mismatch(), "");
        EXPECT_EQ(g.model->score, 0);
        EXPECT_EQ(g.solitaire->GetData().Holder(), Data(shuffled.GetStartingCards()).Holder()) << seed;
    }
}

TEST(Solver, EveryCallEndsAndEverySuccessReplaysLegally) {
    for (bool drawOne : {true, false}) {
        int won = 0;
        for (std::uint64_t seed = 100; seed < 140; ++seed) {
            Random::SeedSequence(seed);
            Data deal;
            Solver solver(deal, drawOne, false);
            if (!solver.SolveAndBuild()) continue;
            ++won;
            Game g(solver.GetData().GetStartingCards(), drawOne);
            EXPECT_EQ(Replay(g, solver.GetSolution()), "") << "seed " << seed << " draw one " << drawOne;
            GamePoolManager::Instance().ReleaseAllUsed();
        }
        EXPECT_GT(won, 0) << drawOne;
        std::printf("solver won %d of 40 seeded deals in draw %s\n", won, drawOne ? "one" : "three");
    }
}

TEST(Solver, AnEmptySolverHasNothingToPlayAndNoDeal) {
    Solver solver;
    EXPECT_FALSE(solver.SolveAndBuild());
    EXPECT_FALSE(solver.DeckAndCommunityMove());
    EXPECT_FALSE(solver.DeckMove());
    EXPECT_FALSE(solver.SplitTrick());
    EXPECT_FALSE(solver.IsAllGameOkSolved());
    EXPECT_TRUE(solver.GetSolution().empty());
    const Data none = solver.GetData();
    for (const auto& pile : none.Holder())
        EXPECT_TRUE(pile.element.empty());
}

TEST(Solver, AutocompleteOnlyPlaysOntoFoundations) {
    Data deal(ParseDeal(AscendingDeal()));
    // The Ace of Spades already up and the 2 of Spades open on column 2: only moves onto
    // foundation cards are played, so the empty foundations and the columns take nothing.
    deal.Move(1, -101);
    deal.Move(3, -105);
    deal.TurnCard(2);
    Solver solver(deal, true, true);
    EXPECT_TRUE(solver.DeckAndCommunityMove());
    EXPECT_EQ(solver.GetSolution().back(), ContractCommand(State::Move, 2, 1));
    while (solver.DeckAndCommunityMove()) {
    }
    for (const ContractCommand& step : solver.GetSolution()) {
        if (step.action == State::Move) {
            EXPECT_TRUE(IsCardId(step.idTo) && SuitOf(step.idTo) == 0) << step.idTo;
        }
    }
    EXPECT_EQ(solver.GetSolution().size(), 2u);  // the 2 and then the 3 of Spades
}

TEST(Solver, AnAutocompleteNeverExchangesCardsOfTheDealItFinishes) {
    // The Ace of Spades up; column 1 holds the 2 face down under the 3; the stock holds the 4.
    // Only an exchange of the 2 and the 4 would let this finish, and steps played on an
    // exchanged deal would not fit the deal on the table.
    const Data ascending(ParseDeal(AscendingDeal()));
    Data deal = ascending.Copy();
    for (auto& pile : deal.Holder())
        pile.element.clear();
    auto place = [&](int index, int id, bool open) {
        const IdResult found = ascending.IdAnalizator(id);
        Card card = found.card;
        card.isOpened = open;
        deal.Holder()[index].element.push_back(card);
    };
    place(Data::THRON_MIN_INDEX, 1, true);
    place(Data::COMMUNITY_MIN_INDEX, 2, false);
    place(Data::COMMUNITY_MIN_INDEX, 3, true);
    place(Data::DECK_INDEX, 4, false);
    Solver finisher(deal, true, true);
    EXPECT_FALSE(finisher.SolveAndBuild());
    EXPECT_EQ(finisher.GetData().Holder(), deal.Holder());
    // A solver making a deal may exchange, and wins this one that way.
    Solver maker(deal, true, false);
    EXPECT_TRUE(maker.SolveAndBuild());
    EXPECT_NE(maker.GetData().Holder(), deal.Holder());
}

TEST(Solver, ExchangesKeepEachPositionsFace) {
    Data deal(ParseDeal(AscendingDeal()));
    Solver solver(deal, true, false);
    EXPECT_TRUE(solver.SplitTrick());
    const Data exchanged = solver.GetData();
    for (int p = Data::COMMUNITY_MIN_INDEX; p <= Data::COMMUNITY_MAX_INDEX; ++p) {
        const auto& before = deal.Holder()[p].element;
        const auto& after = exchanged.Holder()[p].element;
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i].isOpened, before[i].isOpened);
        EXPECT_EQ(after.back().id, before.back().id);  // open cards are never exchanged
    }
    // 21 face-down column cards, drawn from while the stock position stays below what is left
    // of them: positions 0 to 10 of the stock take column cards, the rest keep their own.
    const auto& stockBefore = deal.Holder()[0].element;
    const auto& stockAfter = exchanged.Holder()[0].element;
    ASSERT_EQ(stockAfter.size(), stockBefore.size());
    for (std::size_t i = 0; i < stockBefore.size(); ++i) {
        const bool fromColumn = stockAfter[i].id <= 28;  // the ascending deal puts 1..28 in the columns
        EXPECT_EQ(fromColumn, i <= 10) << "stock position " << i;
    }
}

}  // namespace
}  // namespace sol::rules

namespace sol::rules {
namespace {

// Lays piles out by hand: each entry is a pile index and its cards from the bottom, open or not.
Data Laid(const std::vector<std::pair<int, std::vector<std::pair<int, bool>>>>& layout) {
    std::array<Conteiner, Data::CONTAINER_COUNT> piles;
    piles[Data::DECK_INDEX] = Conteiner(DECK_PIVOT);
    for (int i = 0; i < 4; ++i)
        piles[Data::THRON_MIN_INDEX + i] = Conteiner(THRON_PIVOT_IDS[i]);
    for (int i = 0; i < 7; ++i)
        piles[Data::COMMUNITY_MIN_INDEX + i] = Conteiner(COMMUNITY_PIVOT_IDS[i]);
    for (const auto& [index, cards] : layout) {
        for (const auto& [id, open] : cards)
            piles[index].element.emplace_back(id, "", RankOf(id), SuitOf(id), open);
    }
    return Data(piles);
}

TEST(Solver, GivesUpWithoutDealingOrExchangingWhereNothingIsLeftToTry) {
    // Seven black tops on red closed cards: no move anywhere on the table.
    std::vector<std::pair<int, std::vector<std::pair<int, bool>>>> stuck;
    const int tops[] = {3, 5, 7, 9, 11, 13, 26 + 3};
    for (int c = 0; c < 7; ++c)
        stuck.push_back({Data::COMMUNITY_MIN_INDEX + c, {{13 + 2 + c, false}, {tops[c], true}}});
    const struct {
        const char* what;
        std::vector<std::pair<int, bool>> stock;
        bool drawOne, autocomplete;
    } cases[] = {
        {"an empty stock list", {}, true, false},
        {"three stock cards in draw three, one of them a red Queen for the black King",
         {{50, false}, {51, false}, {52, false}},
         false,
         false},
    };
    for (const auto& c : cases) {
        auto layout = stuck;
        layout.push_back({Data::DECK_INDEX, c.stock});
        const Data deal = Laid(layout);
        Solver solver(deal, c.drawOne, c.autocomplete);
        EXPECT_FALSE(solver.SolveAndBuild()) << c.what;
        EXPECT_TRUE(solver.GetSolution().empty()) << c.what;
        EXPECT_EQ(solver.GetData().Holder(), deal.Holder()) << c.what << ": no exchange";
    }
    // Finishing a deal by itself plays onto foundation cards only: a column move is no step.
    const Data columnMoveOnly =
        Laid({{Data::COMMUNITY_MIN_INDEX, {{13 + 6, true}}}, {Data::COMMUNITY_MIN_INDEX + 1, {{7, true}}}});
    Solver finisher(columnMoveOnly, true, true);
    EXPECT_FALSE(finisher.DeckAndCommunityMove());
    EXPECT_FALSE(finisher.SolveAndBuild());
    EXPECT_TRUE(finisher.GetSolution().empty());
    Solver maker(columnMoveOnly, true, false);
    EXPECT_TRUE(maker.DeckAndCommunityMove());
    EXPECT_EQ(maker.GetSolution(), (std::vector<ContractCommand>{ContractCommand(State::Move, 13 + 6, 7)}));
}

}  // namespace
}  // namespace sol::rules
