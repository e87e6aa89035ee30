/*
 * Holds the deal tools to the game's rules: wins found by the search are replayed, illegal steps
 * must be refused, and generated task rows must pass the same checker that turns bad rows down.
 * Deals come from fixed shuffle seeds or from one layout built so that nothing can move. The
 * replay and the task checker both answer with text that is empty on success, so a failed test
 * shows the reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DealCheck.h"
#include "DealSearch.h"
#include "DealTasks.h"
#include "rules/Data.h"

namespace deals {
namespace {

using sol::rules::ContractCommand;
using State = ContractCommand::State;

// The first flag is drawOne and the second singlePass, the Vegas rule under which the stock may
// not be turned over.
constexpr Mode kModes[] = {{true, false}, {false, false}, {true, true}, {false, true}};

// No card can ever move: the column tops are red court cards and a red ten, every Ace and
// every black nine to queen lies closed, and nothing in the stock fits anywhere.
std::vector<int> DeadDeal() {
    // These are the red kings, queens and jacks and the 10 of Hearts. None fits on another, and
    // only a black queen, jack, ten or nine could land on them.
    const std::vector<int> tops{26, 52, 25, 51, 24, 50, 23};
    std::vector<int> closed{1, 14, 27, 40, 12, 38, 11, 37, 10, 36, 9, 35};
    std::vector<int> rest;
    for (int id = 1; id <= 52; ++id) {
        if (std::find(tops.begin(), tops.end(), id) == tops.end() &&
            std::find(closed.begin(), closed.end(), id) == closed.end()) {
            rest.push_back(id);
        }
    }
    // The columns hide 0 + 1 + ... + 6 = 21 cards: the 12 listed above and 9 fillers. That leaves
    // 33 - 9 = 24 for the stock.
    closed.insert(closed.end(), rest.begin(), rest.begin() + 9);
    std::vector<int> deal;
    std::size_t next = 0;
    for (int c = 0; c < 7; ++c) {
        for (int k = 0; k < c; ++k)
            deal.push_back(closed[next++]);
        deal.push_back(tops[c]);
    }
    deal.insert(deal.end(), rest.begin() + 9, rest.end());
    return deal;
}

TEST(DealSearch, EveryWinFoundReplaysThroughTheGamesRules) {
    for (const Mode& mode : kModes) {
        int won = 0;
        for (std::uint64_t seed = 1; seed <= 60 && won < 3; ++seed) {
            const auto deal = Shuffle(seed);
            const SearchResult result = Solve(deal, mode, 50000);
            // A deal that was not won proves nothing here; only the wins found are put to the
            // test.
            if (!result.won) continue;
            ++won;
            EXPECT_EQ(Replay(deal, result.steps, mode), "") << mode.Name() << " seed " << seed;
            if (mode.singlePass) {
                // A win in a single pass must also stand where more passes are allowed, as the
                // looser rule forbids none of its steps.
                EXPECT_EQ(Replay(deal, result.steps, {mode.drawOne, false}), "");
            }
        }
        // Without a single win the loop above would have checked nothing and still passed.
        EXPECT_GT(won, 0) << mode.Name();
    }
}

TEST(DealSearch, ADeadDealIsNeverWon) {
    const auto deal = DeadDeal();
    // This shows that the hand-built list is a deal the game accepts, so the lack of a win is not
    // due to a bad deck.
    EXPECT_NO_THROW(sol::rules::ParseDeal(sol::rules::DealText(deal)));
    for (const Mode& mode : kModes) {
        const SearchResult result = Solve(deal, mode, 100000);
        EXPECT_FALSE(result.won) << mode.Name();
        EXPECT_LT(result.nodes, 100u);  // nothing to try: the search ends at once
    }
    EXPECT_EQ(SimplePlayerWins(deal, true, 4, 1), 0);
}

TEST(DealCheck, RefusesStepsThePlayerCannotMake) {
    const auto deal = Shuffle(7);
    const int top = deal[0];     // column 1's only card
    const int closed = deal[1];  // the bottom of column 2
    struct Case {
        std::vector<ContractCommand> steps;
        Mode mode;
        const char* error;
    };
    // ReverseDeck is refused for two reasons: a single pass bars it outright, and otherwise the
    // undealt stock does. The last step is legal in itself and fails only because the game is not
    // won when the steps run out.
    const Case cases[] = {
        {{ContractCommand(State::Move, closed, -105)}, {true, false}, "moves a closed card"},
        {{ContractCommand(State::Move, top, -106)}, {true, false}, "drops on a covered card"},
        {{ContractCommand(State::ShiftDeckThird)}, {true, false}, "deals the wrong number of cards"},
        {{ContractCommand(State::ShiftDeckTwice)}, {false, false}, "deals the wrong number of cards"},
        {{ContractCommand(State::ReverseDeck)}, {true, true}, "Vegas scoring does not allow"},
        {{ContractCommand(State::ReverseDeck)}, {true, false}, "not empty"},
        {{ContractCommand(State::ShiftDeckOnece)}, {true, false}, "not won"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Replay(deal, c.steps, c.mode).find(c.error), std::string::npos) << c.error;
    }
}

TEST(DealTasks, RowsStartWithCompletionAndStayWellFormed) {
    const auto deal = Shuffle(3);
    std::set<int> kinds;
    for (int index = 0; index < 200; ++index) {
        const Tasks tasks = TasksFor(index, deal, 120, 150, index);
        // The opening rows carry the completion goal alone; later rows may mix kinds.
        if (index < kCompleteOnlyRows) {
            EXPECT_EQ(tasks.kinds, std::vector<int>{CompleteGame});
        }
        kinds.insert(tasks.kinds.begin(), tasks.kinds.end());
        EXPECT_EQ(CheckTasks(tasks.kinds, tasks.value, deal, 120, 150), "") << index << " " << tasks.value;
    }
    // The 200 rows together must bring up all seven kinds, or a kind could go unchecked.
    EXPECT_EQ(kinds.size(), 7u);

    const int open = deal[0];
    const int closed = deal[1];
    struct Bad {
        std::vector<int> kinds;
        std::string value;
        const char* error;
    };
    // The value holds one part per kind, split by a bar, so kinds 4 and 7 with the value "5" do
    // not match. Kind 3 names a card that must still be closed, which is why the top of column 1
    // is refused.
    const Bad bad[] = {
        {{1, 2}, "400|900", "no goal"},
        {{3, 6}, std::to_string(closed) + "|2", "more than one goal kind"},
        {{3}, std::to_string(open), "open as dealt"},
        {{1, 7}, "100|", "too little room"},
        {{2, 7}, "60|", "too short"},
        {{5}, "13_2,13_1", "not a rank and a count"},
        {{4, 7}, "5", "do not match"},
        {{8}, "", "unknown"},
    };
    for (const Bad& b : bad) {
        EXPECT_NE(CheckTasks(b.kinds, b.value, deal, 120, 150).find(b.error), std::string::npos) << b.error;
    }
}

}  // namespace
}  // namespace deals
