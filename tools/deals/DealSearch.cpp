/*
 * Finds winning lines for Solitaire deals and estimates how often a casual player would win them.
 * Solve lays the cards out as a compact Table, and Search goes through the positions depth first,
 * collecting its Moves in a path. Steps then replays that path from the same start to produce the
 * game's own records, adding the deals and recycles that the Moves only imply. Positions are
 * values: Apply returns a changed copy, so backtracking has only the path to undo.
 * SimplePlayerWins plays at random on the same Table without the search.
 */
#include "DealSearch.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "rules/Random.h"

namespace deals {

using sol::rules::ContractCommand;
using State = ContractCommand::State;

std::string Mode::Name() const {
    return std::string(drawOne ? "draw one" : "draw three") + (singlePass ? " (Vegas)" : " (standard)");
}

namespace {

constexpr int kColumns = 7;
constexpr int kMaxColumn = 20;  // 6 closed cards and a run of 13
constexpr int kTalon = 24;

// Card ids run from 1 to 52, thirteen to a suit: id 31 gives suit 30 / 13 = 2 and rank 30 % 13 + 1
// = 5. Code below goes the other way with suit * 13 + rank.
int SuitOf(int id) { return (id - 1) / 13; }
int RankOf(int id) { return (id - 1) % 13 + 1; }
bool Red(int id) { return SuitOf(id) == 1 || SuitOf(id) == 3; }
// The game's own foundation for a suit (-101 Hearts, -102 Spades, -103 Clubs, -104 Diamonds);
// an Ace dropped there is always accepted.
int FoundationPile(int suit) {
    constexpr std::array<int, 4> piles{-102, -101, -103, -104};
    return piles[suit];
}
int ColumnPile(int c) { return -105 - c; }

// A position, copied for every move tried. In each column the closed cards come first, and the
// open ones above them always form one descending run of alternating colours, because every
// landing has passed FitsColumn. A column that is not empty therefore has an open top card.
struct Table {
    std::array<std::array<std::uint8_t, kMaxColumn>, kColumns> col{};
    std::array<std::uint8_t, kColumns> len{};
    std::array<std::uint8_t, kColumns> down{};  // closed cards at the bottom of each column
    std::array<std::uint8_t, 4> found{};        // rank on the foundation of each suit
    std::array<std::uint8_t, kTalon> talon{};   // stock and waste in dealing order
    std::uint8_t n = 0;                         // talon cards left
    std::uint8_t k = 0;                         // talon[0, k) is the waste, its top talon[k - 1]

    // Ids start at 1, so 0 stands for an empty column.
    int Top(int c) const { return len[c] ? col[c][len[c] - 1] : 0; }
    bool Won() const { return found[0] + found[1] + found[2] + found[3] == 52; }
    bool FitsFoundation(int id) const { return found[SuitOf(id)] == RankOf(id) - 1; }
    bool FitsColumn(int id, int c) const {
        if (!len[c]) return RankOf(id) == 13;
        const int top = Top(c);
        return len[c] > down[c] && Red(top) != Red(id) && RankOf(top) == RankOf(id) + 1;
    }
    // Turns the card that a move has uncovered: a column of 4 with 3 closed that loses its open
    // card has len 3 and down 3, so down becomes 2. The test on len keeps an emptied column from
    // taking down below 0.
    void Settle(int c) {
        if (len[c] && len[c] == down[c]) --down[c];
    }
};

// Expects 52 ids. Column c takes c + 1 cards with the last one open, 28 in all, and the other 24
// exactly fill the talon, with none of them on the waste yet.
Table Deal(const std::vector<int>& deal) {
    Table t;
    std::size_t next = 0;
    for (int c = 0; c < kColumns; ++c) {
        for (int i = 0; i <= c; ++i)
            t.col[c][t.len[c]++] = static_cast<std::uint8_t>(deal[next++]);
        t.down[c] = static_cast<std::uint8_t>(c);
    }
    for (; next < deal.size(); ++next)
        t.talon[t.n++] = static_cast<std::uint8_t>(deal[next]);
    return t;
}

enum class Kind : std::uint8_t {
    TalonToFoundation,
    TalonToColumn,
    ColumnToFoundation,
    ColumnToColumn,
    FoundationToColumn
};

// Positions in a move refer to the table just before it, so a list of moves has meaning only when
// replayed in order from the same start.
struct Move {
    Kind kind;
    std::uint8_t from;   // column, talon index, or suit
    std::uint8_t to;     // column
    std::uint8_t index;  // first card of the run moved
    bool recycle;        // the stock must be turned over first
};

// Whether talon card j can be brought to the waste top, and whether only by a recycle.
bool Reachable(const Table& t, int j, Mode mode, bool* recycle) {
    // Card j is on top of the waste when k equals j + 1.
    const int want = j + 1;
    *recycle = false;
    if (mode.drawOne) {
        // Dealing in threes stops at k, k + 3 and so on, and at the end of the stock. With k = 4
        // and n = 10 the stops are 4, 7 and 10; after a recycle they are 3, 6, 9 and 10.
        if (want >= t.k) return true;
    } else if (want >= t.k && ((want - t.k) % 3 == 0 || want == t.n)) {
        return true;
    }
    if (mode.singlePass) return false;
    *recycle = true;
    return mode.drawOne || want % 3 == 0 || want == t.n;
}

// Expects a legal move and checks nothing. The recycle flag is not needed here, since dealing and
// turning over leave the talon's order alone.
Table Apply(const Table& from, const Move& m) {
    Table t = from;
    switch (m.kind) {
        case Kind::TalonToFoundation:
        case Kind::TalonToColumn: {
            const int card = t.talon[m.from];
            // Closes the gap and makes the card before it the new waste top. Taking index 6 of 10
            // cards moves 7 to 9 down by one and leaves n = 9 and k = 6, whatever k was before.
            std::copy(t.talon.begin() + m.from + 1, t.talon.begin() + t.n, t.talon.begin() + m.from);
            --t.n;
            t.k = m.from;
            if (m.kind == Kind::TalonToFoundation) {
                ++t.found[SuitOf(card)];
            } else {
                t.col[m.to][t.len[m.to]++] = static_cast<std::uint8_t>(card);
            }
            break;
        }
        case Kind::ColumnToFoundation: {
            const int card = t.col[m.from][--t.len[m.from]];
            ++t.found[SuitOf(card)];
            t.Settle(m.from);
            break;
        }
        case Kind::ColumnToColumn: {
            for (int i = m.index; i < from.len[m.from]; ++i)
                t.col[m.to][t.len[m.to]++] = from.col[m.from][i];
            // The run is read from the unchanged source table, so only the length has to be cut;
            // the old ids beyond it are never looked at.
            t.len[m.from] = m.index;
            t.Settle(m.from);
            break;
        }
        case Kind::FoundationToColumn: {
            // Must be worked out before the count drops: suit 2 with 5 cards up gives 2 * 13 + 5 =
            // 31.
            const int card = m.from * 13 + t.found[m.from];
            --t.found[m.from];
            t.col[m.to][t.len[m.to]++] = static_cast<std::uint8_t>(card);
            break;
        }
    }
    return t;
}

// Folds one value into a running hash. The order of the values counts, so that the same cards
// stacked differently should give different results.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0x100000001b3ull;
}

// Columns are interchangeable, so positions that differ only in column order hash alike.
std::uint64_t Hash(const Table& t) {
    std::array<std::uint64_t, kColumns> columns{};
    for (int c = 0; c < kColumns; ++c) {
        std::uint64_t h = 0xcbf29ce484222325ull ^ t.down[c];
        for (int i = 0; i < t.len[c]; ++i)
            h = Mix(h, t.col[c][i]);
        columns[c] = h;
    }
    std::sort(columns.begin(), columns.end());
    std::uint64_t h = t.k;
    for (auto c : columns)
        h = Mix(h, c);
    // The added 100 keeps talon values (101 to 152) apart from column ids. The foundations need no
    // place in the hash, because they hold exactly the cards missing from the columns and the
    // talon.
    for (int i = 0; i < t.n; ++i)
        h = Mix(h, t.talon[i] + 100);
    return h;
}

// A card passes once no card of the other colour could still need it to land on: a red 6 waits
// until both black foundations have reached 5. Aces and twos pass as soon as they fit, since a two
// could carry only an ace, which can always go up itself.
bool SafeToFoundation(const Table& t, int card) {
    if (!t.FitsFoundation(card)) return false;
    const int rank = RankOf(card);
    if (rank <= 2) return true;
    const bool red = Red(card);
    for (int suit = 0; suit < 4; ++suit) {
        const bool suitRed = suit == 1 || suit == 3;
        if (suitRed != red && t.found[suit] < rank - 1) return false;
    }
    return true;
}

class Search {
public:
    Search(Mode mode, std::uint64_t budget) : mMode(mode), mBudget(budget) { mSeen.reserve(1 << 16); }

    bool Run(const Table& start) { return Dfs(start); }
    // After a successful Run this holds the whole solution, automatic moves included; after a
    // failed one it is empty again.
    std::vector<Move> path;
    std::uint64_t nodes = 0;

private:
    // Plays the moves that can never hurt: cards to the foundations that no open card needs.
    Table AutoPlay(Table t) {
        // One card played may free another, so the rounds go on until one plays nothing. Each move
        // is also added to path, and Dfs has to cut it off again if the position fails.
        for (bool again = true; again;) {
            again = false;
            for (int c = 0; c < kColumns; ++c) {
                if (t.len[c] > t.down[c] && SafeToFoundation(t, t.Top(c))) {
                    Move m{Kind::ColumnToFoundation, static_cast<std::uint8_t>(c), 0, 0, false};
                    path.push_back(m);
                    t = Apply(t, m);
                    again = true;
                }
            }
            if (t.k > 0 && SafeToFoundation(t, t.talon[t.k - 1])) {
                Move m{Kind::TalonToFoundation, static_cast<std::uint8_t>(t.k - 1), 0, 0, false};
                path.push_back(m);
                t = Apply(t, m);
                again = true;
            }
        }
        return t;
    }

    // Lists the moves in the order Dfs tries them, so this order decides how soon a win is found.
    // Foundation moves come first, then runs that uncover a closed card, talon cards to columns,
    // whole open columns, split runs, and last the cards taken back from foundations.
    void Generate(const Table& t, std::vector<Move>& moves) const {
        auto talonMoves = [&](bool toFoundation) {
            // The first pass lists cards that can be reached without turning the stock over, the
            // second those that need it.
            for (int pass = 0; pass < 2; ++pass) {
                for (int j = 0; j < t.n; ++j) {
                    bool recycle = false;
                    if (!Reachable(t, j, mMode, &recycle) || recycle != (pass == 1)) continue;
                    const int card = t.talon[j];
                    if (toFoundation) {
                        if (t.FitsFoundation(card))
                            moves.push_back({Kind::TalonToFoundation, static_cast<std::uint8_t>(j), 0, 0, recycle});
                        continue;
                    }
                    bool emptyTried = false;
                    for (int c = 0; c < kColumns; ++c) {
                        if (!t.FitsColumn(card, c)) continue;
                        if (!t.len[c]) {
                            // Empty columns are all alike, so a King is offered only the first
                            // one.
                            if (emptyTried) continue;
                            emptyTried = true;
                        }
                        moves.push_back({Kind::TalonToColumn, static_cast<std::uint8_t>(j),
                                         static_cast<std::uint8_t>(c), 0, recycle});
                    }
                }
            }
        };
        auto runMoves = [&](int c, int i) {
            bool emptyTried = false;
            const int card = t.col[c][i];
            for (int to = 0; to < kColumns; ++to) {
                if (to == c || !t.FitsColumn(card, to)) continue;
                if (!t.len[to]) {
                    if (i == 0 || emptyTried) continue;  // a King already at the bottom stays
                    emptyTried = true;
                }
                moves.push_back({Kind::ColumnToColumn, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(to),
                                 static_cast<std::uint8_t>(i), false});
            }
        };
        for (int c = 0; c < kColumns; ++c) {
            if (t.len[c] > t.down[c] && t.FitsFoundation(t.Top(c))) {
                moves.push_back({Kind::ColumnToFoundation, static_cast<std::uint8_t>(c), 0, 0, false});
            }
        }
        talonMoves(true);
        std::array<int, kColumns> order{0, 1, 2, 3, 4, 5, 6};
        // Columns with the most closed cards come first; the stable sort keeps equal ones in table
        // order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return t.down[a] > t.down[b]; });
        for (int c : order) {
            if (t.down[c] > 0 && t.len[c] > t.down[c]) runMoves(c, t.down[c]);
        }
        talonMoves(false);
        for (int c = 0; c < kColumns; ++c) {
            // Moving all of a column without closed cards empties it, making room for a King.
            if (t.down[c] == 0 && t.len[c] > 0) runMoves(c, 0);
        }
        for (int c = 0; c < kColumns; ++c) {
            for (int i = t.down[c] + 1; i < t.len[c]; ++i) {
                // A run is split only when that frees a card which can go straight to its
                // foundation.
                if (t.FitsFoundation(t.col[c][i - 1])) runMoves(c, i);
            }
        }
        // Taking a card back down from a foundation helps when the stock comes round again;
        // with one pass the search wins more often in its budget without these moves.
        if (mMode.singlePass) return;
        for (int suit = 0; suit < 4; ++suit) {
            // Aces are never taken back, as no card needs one to land on.
            if (t.found[suit] < 2) continue;
            const int card = suit * 13 + t.found[suit];
            for (int c = 0; c < kColumns; ++c) {
                if (t.len[c] && t.FitsColumn(card, c)) {
                    moves.push_back({Kind::FoundationToColumn, static_cast<std::uint8_t>(suit),
                                     static_cast<std::uint8_t>(c), 0, false});
                }
            }
        }
    }

    // Returns true with the winning moves left on path, or false with path as long as it was on
    // entry.
    bool Dfs(const Table& start) {
        const std::size_t mark = path.size();
        // Automatic moves come before the hash, so positions that differ only by them count as
        // one.
        const Table t = AutoPlay(start);
        if (t.Won()) return true;
        // Repeated positions use up budget too. Once the budget is exceeded, the test stops before
        // the position is stored.
        if (++nodes > mBudget || !mSeen.insert(Hash(t)).second) {
            path.resize(mark);
            return false;
        }
        std::vector<Move> moves;
        Generate(t, moves);
        for (const Move& m : moves) {
            path.push_back(m);
            if (Dfs(Apply(t, m))) return true;
            // A failed call has already removed its own moves, so the last entry is m again.
            path.pop_back();
            // Without this check every open level would go on trying its remaining moves after the
            // budget is gone.
            if (nodes > mBudget) break;
        }
        path.resize(mark);
        return false;
    }

    Mode mMode;
    std::uint64_t mBudget;
    std::unordered_set<std::uint64_t> mSeen;
};

// Turns the search's moves into the game's move records, dealing and recycling as needed.
std::vector<ContractCommand> Steps(Table t, const std::vector<Move>& path, Mode mode) {
    std::vector<ContractCommand> steps;
    auto deal = [&] {
        // Call this only while k < n: a count of 0 would pick the state before ShiftDeckOnece.
        // With 2 cards left in draw three it gives ShiftDeckTwice.
        const int count = std::min(mode.drawOne ? 1 : 3, t.n - t.k);
        steps.emplace_back(static_cast<State>(static_cast<int>(State::ShiftDeckOnece) + count - 1));
        t.k = static_cast<std::uint8_t>(t.k + count);
    };
    auto columnTarget = [&](int c) { return t.len[c] ? t.Top(c) : ColumnPile(c); };
    for (const Move& m : path) {
        switch (m.kind) {
            case Kind::TalonToFoundation:
            case Kind::TalonToColumn: {
                if (m.recycle) {
                    // The rest of the stock is dealt out first, because only an empty stock can be
                    // turned over.
                    while (t.k < t.n)
                        deal();
                    steps.emplace_back(State::ReverseDeck);
                    t.k = 0;
                }
                // This stops exactly at the wanted card, because Generate lists only cards
                // Reachable accepts: from k = 4, index 6 takes one deal of three to k = 7.
                while (t.k < m.from + 1)
                    deal();
                const int card = t.talon[m.from];
                const int suit = SuitOf(card);
                // A drop names the card it lands on, or the pile if that is empty. For suit 3 with
                // 4 cards up the target is 3 * 13 + 4 = 43, and with none up it is -104. The count
                // must be read before Apply raises it.
                const int target = m.kind == Kind::TalonToFoundation
                                       ? (t.found[suit] ? suit * 13 + t.found[suit] : FoundationPile(suit))
                                       : columnTarget(m.to);
                steps.emplace_back(State::Move, card, target);
                break;
            }
            case Kind::ColumnToFoundation: {
                const int card = t.Top(m.from);
                const int suit = SuitOf(card);
                steps.emplace_back(State::Move, card, t.found[suit] ? suit * 13 + t.found[suit] : FoundationPile(suit));
                break;
            }
            case Kind::ColumnToColumn:
                // Only the first card of the run is named; those lying on it go along.
                steps.emplace_back(State::Move, t.col[m.from][m.index], columnTarget(m.to));
                break;
            case Kind::FoundationToColumn:
                steps.emplace_back(State::Move, m.from * 13 + t.found[m.from], columnTarget(m.to));
                break;
        }
        t = Apply(t, m);
    }
    return steps;
}

}  // namespace

// When won is false, no win was found within nodeBudget, which does not prove the deal lost; steps
// then stays empty.
SearchResult Solve(const std::vector<int>& deal, Mode mode, std::uint64_t nodeBudget) {
    const Table start = Deal(deal);
    Search search(mode, nodeBudget);
    SearchResult result;
    result.won = search.Run(start);
    result.nodes = search.nodes;
    if (result.won) result.steps = Steps(start, search.path, mode);
    return result;
}

// Plays the deal `trials` times with a greedy player that never looks ahead and returns its number
// of wins. One generator runs through all the trials, so they can make different choices.
int SimplePlayerWins(const std::vector<int>& deal, bool drawOne, int trials, std::uint64_t seed) {
    constexpr int kMaxTurns = 600;
    constexpr int kMaxIdlePasses = 2;  // passes of the stock in a row with nothing played
    sol::rules::Random random(seed);
    int wins = 0;
    for (int trial = 0; trial < trials; ++trial) {
        Table t = Deal(deal);
        int idlePasses = 0;
        // Deals and recycles use up turns as well as moves do.
        for (int turn = 0; turn < kMaxTurns && !t.Won(); ++turn) {
            // What it sees: the open column cards, the waste top and the foundations.
            std::vector<Move> best;
            int bestRank = 99;
            // Keeps only the moves of the lowest rank seen so far: 0 goes to a foundation, 1
            // uncovers a closed card, 2 plays the waste top to a column, and 3 moves a column that
            // has no closed cards.
            auto offer = [&](int rank, Move m) {
                if (rank < bestRank) {
                    best.clear();
                    bestRank = rank;
                }
                if (rank == bestRank) best.push_back(m);
            };
            for (int c = 0; c < kColumns; ++c) {
                if (t.len[c] > t.down[c] && t.FitsFoundation(t.Top(c)))
                    offer(0, {Kind::ColumnToFoundation, static_cast<std::uint8_t>(c), 0, 0, false});
                if (t.len[c] > t.down[c] && (t.down[c] > 0 || RankOf(t.col[c][0]) != 13)) {
                    const int i = t.down[c];
                    for (int to = 0; to < kColumns; ++to) {
                        if (to == c || !t.FitsColumn(t.col[c][i], to)) continue;
                        if (!t.len[to] && i == 0) continue;
                        offer(t.down[c] > 0 ? 1 : 3,
                              {Kind::ColumnToColumn, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(to),
                               static_cast<std::uint8_t>(i), false});
                    }
                }
            }
            if (t.k > 0) {
                const int card = t.talon[t.k - 1];
                if (t.FitsFoundation(card))
                    offer(0, {Kind::TalonToFoundation, static_cast<std::uint8_t>(t.k - 1), 0, 0, false});
                for (int c = 0; c < kColumns; ++c) {
                    if (t.FitsColumn(card, c))
                        offer(2, {Kind::TalonToColumn, static_cast<std::uint8_t>(t.k - 1), static_cast<std::uint8_t>(c),
                                  0, false});
                }
            }
            if (bestRank == 3 && t.k < t.n) bestRank = 99;  // rather deal than shuffle columns about
            if (bestRank < 99) {
                // Ties are broken at random. The index relies on Range leaving out its upper
                // bound.
                t = Apply(t, best[random.Range(0, static_cast<int>(best.size()))]);
                idlePasses = 0;
                continue;
            }
            if (t.k < t.n) {
                // The last deal may be short: k = 22 of 24 goes to 24, not 25.
                t.k = static_cast<std::uint8_t>(std::min<int>(t.n, t.k + (drawOne ? 1 : 3)));
            } else if (t.n > 0 && ++idlePasses <= kMaxIdlePasses) {
                t.k = 0;
            } else {
                break;
            }
        }
        if (t.Won()) ++wins;
    }
    return wins;
}

// Each deal and each recycle counts as one move, like moving a card.
int MoveCount(const std::vector<ContractCommand>& steps) {
    return static_cast<int>(std::count_if(steps.begin(), steps.end(), [](const ContractCommand& s) {
        return s.action != State::TurnCard && s.action != State::Nothing;
    }));
}

std::vector<int> Shuffle(std::uint64_t seed) {
    std::vector<int> deal(52);
    for (int i = 0; i < 52; ++i)
        deal[i] = i + 1;
    sol::rules::Random random(seed);
    // Position i may draw itself, which a fair shuffle needs. Changing the order or number of
    // draws would give other deals for the same seeds.
    for (int i = 51; i > 0; --i)
        std::swap(deal[i], deal[random.Range(0, i + 1)]);
    return deal;
}

}  // namespace deals
