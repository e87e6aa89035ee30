// solitaire-deals: finds deals that can always be won and writes the two deal tables, or
// checks committed tables by solving every row and replaying each solution through the
// game's own rules.
//
//   solitaire-deals generate [--out DIR] [--seed N] [--jobs N] [--budget NODES]
//   solitaire-deals verify [--decks FILE] [--challenges FILE] [--full | --every N] [--jobs N] [--budget NODES]
//     (with no file named: both tables under content/tables, in full)
//   solitaire-deals stats [--count N] [--seed N] [--jobs N] [--budget NODES]
//   solitaire-deals solution --row ID [--decks FILE] [--draw-three] [--vegas] [--budget NODES]
//   solitaire-deals solution --challenge ID [--challenges FILE] [--draw-three] [--budget NODES]
//     (the steps that win a deal row or a daily challenge, one a line, as SolutionText writes
//     them; a challenge is played with standard scoring, so its steps may turn the stock over)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DealCheck.h"
#include "DealSearch.h"
#include "DealTables.h"
#include "DealTasks.h"
#include "rules/Data.h"

namespace {

using namespace deals;

constexpr Mode kDrawOneVegas{true, true};
constexpr Mode kDrawThreeVegas{false, true};
constexpr Mode kDrawOne{true, false};
constexpr Mode kDrawThree{false, false};
constexpr int kChapterDeals = 500;
constexpr int kThemeDeals = 200;
constexpr int kChapterType = 1;
constexpr int kChapterTypeB = 2;
constexpr int kThemeType = 3;
// Games per draw mode. Ease adds up both modes, so its range is 0 to 32.
constexpr int kSimpleTrials = 16;
constexpr std::uint64_t kDefaultBudget = 200000;
constexpr std::uint64_t kDeckSeedOffset = 0;
// Keeps the shuffles of the challenges apart from those of the decks: with the same base seed the
// decks count up from 0 and the challenges from 2^30.
constexpr std::uint64_t kChallengeSeedOffset = 1u << 30;

// One set of options for all commands; each reads the fields it needs. Empty table paths and a
// zero row or challenge mean that nothing was named on the command line.
struct Options {
    std::string out = "content/tables";
    std::string decks;
    std::string challenges;
    bool full = false;
    int every = 1;  // verify checks every n-th row only (a quick pass under sanitizers)
    std::uint64_t seed = 2026;
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of one.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::uint64_t budget = kDefaultBudget;
    int count = 2000;
    int row = 0;
    int challenge = 0;  // a daily challenge's id, yyyymmdd
    Mode mode{true, false};
};

// The workers take the next index from a shared counter, so a slow search holds up one thread
// while the others go on. Each index goes to exactly one worker, and the call returns after all
// have finished. A body must write to a slot of its own or take a lock, and an exception that
// leaves it ends the program through std::terminate; the bodies in Verify catch their own.
void ParallelFor(int count, int jobs, const std::function<void(int)>& body) {
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, jobs); ++j) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                body(i);
        });
    }
    for (auto& worker : workers)
        worker.join();
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Filled in by one worker during Find. The seed and the deal are set before the test runs, and the
// test sets the rest.
struct Candidate {
    std::uint64_t seed = 0;
    std::vector<int> deal;
    bool ok = false;
    int moves = 0;  // the longest of its solutions
    int ease = 0;   // simple-player wins
};

// Draws shuffles in seed order until `wanted` pass the test; the result does not depend on
// the number of jobs.
std::vector<Candidate> Find(int wanted, std::uint64_t firstSeed, const Options& options,
                            const std::function<void(Candidate&)>& test, const char* what) {
    std::vector<Candidate> found;
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t tried = 0;
    while (static_cast<int>(found.size()) < wanted) {
        // The batch grows with the jobs, 8 jobs giving 256 shuffles, so the number of deals tried
        // may differ between machines. The deals kept don't, because they are collected in seed
        // order below.
        const int batch = options.jobs * 32;
        std::vector<Candidate> candidates(batch);
        ParallelFor(batch, options.jobs, [&](int i) {
            Candidate& c = candidates[i];
            // The seed comes from the index and not from the thread, so it doesn't matter which
            // worker takes which shuffle.
            c.seed = firstSeed + tried + i;
            c.deal = Shuffle(c.seed);
            test(c);
        });
        tried += batch;
        // Runs on one thread after the batch is complete. Passing candidates beyond `wanted` are
        // dropped; keeping them in order of completion instead would make the tables depend on
        // timing.
        for (auto& c : candidates) {
            if (c.ok && static_cast<int>(found.size()) < wanted) found.push_back(std::move(c));
        }
        std::fprintf(stderr, "%s: %zu of %d after %llu shuffles, %.0f s\n", what, found.size(), wanted,
                     static_cast<unsigned long long>(tried), Seconds(start));
    }
    return found;
}

// A higher result means an easier deal. The second run gets its own seed so that the two draw
// modes don't share a random sequence.
int Ease(const std::vector<int>& deal, std::uint64_t seed) {
    return SimplePlayerWins(deal, true, kSimpleTrials, seed) + SimplePlayerWins(deal, false, kSimpleTrials, seed + 1);
}

// Folds the ids in order into one number, so the same cards in another order give another seed.
// Unsigned overflow wraps and is part of the mixing. Since the seed follows from the deal alone,
// Verify can recompute the ease that Generate sorted by without its being stored.
std::uint64_t DealSeed(const std::vector<int>& deal) {
    std::uint64_t h = 1469598103934665603ull;
    for (int id : deal)
        h = (h ^ static_cast<std::uint64_t>(id)) * 1099511628211ull;
    return h;
}

// Ids in ascending order, such as 20280229 in a leap year, 3652 in all. Generate gives one
// challenge to each, and Verify compares a table with this exact list, so a change of the years
// here makes older tables fail the full check.
std::vector<int> Days() {
    std::vector<int> days;
    for (int year = 2026; year <= 2035; ++year) {
        for (int month = 1; month <= 12; ++month) {
            static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            const int length = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
            for (int day = 1; day <= length; ++day)
                days.push_back(year * 10000 + month * 100 + day);
        }
    }
    return days;
}

// Solves a deal in a mode and replays the solution in every mode named; "" when all pass.
std::string Prove(const std::vector<int>& deal, Mode mode, const std::vector<Mode>& replayIn, std::uint64_t budget,
                  int* moves) {
    // A miss may just mean that the budget ran out, so a smaller budget can fail a deal that
    // passed with a larger one.
    const SearchResult result = Solve(deal, mode, budget);
    if (!result.won) return "no win found in " + mode.Name();
    // An empty list skips the replay, as in Generate; Verify names the modes in which each
    // solution must hold.
    for (const Mode& replay : replayIn) {
        const std::string error = Replay(deal, result.steps, replay);
        if (!error.empty()) return "the " + mode.Name() + " solution fails in " + replay.Name() + ": " + error;
    }
    // Raises the count instead of replacing it. Callers start at 0 and pass the same variable for
    // each mode, which leaves the longest solution. A null pointer means that the count isn't
    // wanted.
    if (moves) *moves = std::max(*moves, MoveCount(result.steps));
    return "";
}

// Searches first and writes afterwards. The challenges have to be solved before any deck row is
// built, because the longest challenge solution goes into the limits of the rows.
int Generate(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    // Requires a win in a single pass with either draw, since such a win also serves standard
    // scoring. The && stops at the first miss, and the ease is worked out just for deals that
    // pass.
    auto allModes = [&](Candidate& c) {
        // Draw three with one pass is the rarest win, so it is tried first.
        c.ok = Prove(c.deal, kDrawThreeVegas, {}, options.budget, &c.moves).empty() &&
               Prove(c.deal, kDrawOneVegas, {}, options.budget, &c.moves).empty();
        if (c.ok) c.ease = Ease(c.deal, DealSeed(c.deal));
    };
    // Challenges are played with standard scoring, so these searches may recycle the stock and
    // accept deals that allModes would turn down.
    auto bothDraws = [&](Candidate& c) {
        c.ok = Prove(c.deal, kDrawOne, {}, options.budget, &c.moves).empty() &&
               Prove(c.deal, kDrawThree, {}, options.budget, &c.moves).empty();
        if (c.ok) c.ease = Ease(c.deal, DealSeed(c.deal));
    };
    std::vector<Candidate> decks =
        Find(kChapterDeals + kThemeDeals, options.seed * (1ull << 32) + kDeckSeedOffset, options, allModes, "deals");
    const std::vector<int> days = Days();
    std::vector<Candidate> challenges =
        Find(static_cast<int>(days.size()), options.seed * (1ull << 32) + kChallengeSeedOffset, options, bothDraws,
             "daily challenges");
    int challengeMoves = 0;
    for (const auto& c : challenges)
        challengeMoves = std::max(challengeMoves, c.moves);

    // The sort is stable, so deals of equal ease stay in seed order and the result is repeatable.
    // The pool is taken by value and sorted as a copy.
    auto easiestFirst = [](std::vector<Candidate> pool) {
        std::stable_sort(pool.begin(), pool.end(),
                         [](const Candidate& a, const Candidate& b) { return a.ease > b.ease; });
        return pool;
    };
    // The split is made in seed order before sorting: the first 500 deals go to the chapters and
    // the other 200 to the themes.
    const auto chapters = easiestFirst({decks.begin(), decks.begin() + kChapterDeals});
    const auto themes = easiestFirst({decks.begin() + kChapterDeals, decks.end()});
    std::vector<DeckRow> rows;
    auto addPool = [&](const std::vector<Candidate>& pool, int type, int firstId) {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            // The position in the sorted pool decides which kinds a row gets. Adding the type to
            // the seed gives the two chapter groups, which hold the same deals in the same order,
            // separate random draws for their task values.
            const Tasks tasks = TasksFor(static_cast<int>(i), pool[i].deal, pool[i].moves, challengeMoves,
                                         DealSeed(pool[i].deal) + static_cast<std::uint64_t>(type));
            rows.push_back(
                {firstId + static_cast<int>(i), sol::rules::DealText(pool[i].deal), type, tasks.kinds, tasks.value});
        }
    };
    // Ids run on from pool to pool: 1 to 500, 501 to 1000 and 1001 to 1200. Both chapter groups
    // must come from the same sorted list, because Verify compares them row by row.
    addPool(chapters, kChapterType, 1);
    addPool(chapters, kChapterTypeB, 1 + kChapterDeals);
    addPool(themes, kThemeType, 1 + 2 * kChapterDeals);
    WriteDecks(options.out + "/DecksInfo.txt", rows);

    std::vector<ChallengeRow> daily;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Difficulty 1 to 3, by how often the simple player wins.
        const int ease = challenges[i].ease;
        // With 16 trials per draw mode, 16 or more wins out of 32 give difficulty 1, 4 to 15 give
        // 2, and fewer than 4 give 3.
        const int difficulty = ease >= kSimpleTrials ? 1 : ease >= kSimpleTrials / 4 ? 2 : 3;
        daily.push_back({days[i], sol::rules::DealText(challenges[i].deal), difficulty});
    }
    WriteChallenges(options.out + "/ChallengeDecksInfo.txt", daily);
    std::fprintf(stderr,
                 "wrote %zu deal rows and %zu daily challenges in %.0f s; longest challenge solution %d moves\n",
                 rows.size(), daily.size(), Seconds(start), challengeMoves);
    return 0;
}

// The challenges are checked before the decks, because their longest solution is an input to
// CheckTasks. Without a challenge table that number stays 0, and the limits are measured against
// the row's own solutions alone. Problems are gathered rather than ending the run, and the return
// value is the exit code.
int Verify(Options options) {
    if (options.decks.empty() && options.challenges.empty()) {
        // With no table named, the committed ones are checked, in full.
        options.decks = options.out + "/DecksInfo.txt";
        options.challenges = options.out + "/ChallengeDecksInfo.txt";
        // With --every above 1 the default tables are sampled, and the checks on the table as a
        // whole are left out, since they need the ease of each row.
        options.full = options.every == 1;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> failures;
    std::mutex lock;
    // Called from several workers at once, so the list is guarded. The order of arrival depends on
    // timing, which is why the list is sorted before printing.
    auto fail = [&](std::string text) {
        std::lock_guard<std::mutex> guard(lock);
        failures.push_back(std::move(text));
    };

    int challengeMoves = 0;
    std::vector<ChallengeRow> daily;
    if (!options.challenges.empty()) {
        daily = ReadChallenges(options.challenges);
        // One slot per row lets the workers write without a lock. Skipped rows keep 0 and don't
        // affect the maximum.
        std::vector<int> moves(daily.size(), 0);
        ParallelFor(static_cast<int>(daily.size()), options.jobs, [&](int i) {
            if (i % options.every) return;
            // Counts data rows from 1. Comments and blank lines aren't counted, so this can differ
            // from the line number in the file.
            const std::string where =
                options.challenges + " row " + std::to_string(i + 1) + " (id " + std::to_string(daily[i].id) + "): ";
            try {
                const auto deal = DealIds(daily[i].value);
                for (Mode mode : {kDrawOne, kDrawThree}) {
                    // The solution is replayed in the mode it was searched in, as a win that
                    // recycles the stock wouldn't hold in a single pass.
                    const std::string error = Prove(deal, mode, {mode}, options.budget, &moves[i]);
                    if (!error.empty()) fail(where + error);
                }
            } catch (const std::exception& e) {
                fail(where + e.what());
            }
        });
        challengeMoves = *std::max_element(moves.begin(), moves.end());
        if (options.full) {
            std::vector<int> ids;
            for (const auto& row : daily)
                ids.push_back(row.id);
            // Compares order as well as content, so a missing, repeated or swapped day fails.
            if (ids != Days())
                fail(options.challenges + ": the rows are not one per day from 2026-01-01 to 2035-12-31");
        }
    }

    if (!options.decks.empty()) {
        const std::vector<DeckRow> rows = ReadDecks(options.decks);
        std::vector<int> ease(rows.size(), 0);
        ParallelFor(static_cast<int>(rows.size()), options.jobs, [&](int i) {
            if (i % options.every) return;
            const DeckRow& row = rows[i];
            const std::string where =
                options.decks + " row " + std::to_string(i + 1) + " (id " + std::to_string(row.id) + "): ";
            try {
                const auto deal = DealIds(row.value);
                int moves = 0;
                // A solution that never turns the stock over wins in standard and Vegas scoring alike.
                for (Mode mode : {kDrawOneVegas, kDrawThreeVegas}) {
                    const Mode standard{mode.drawOne, false};
                    const std::string error = Prove(deal, mode, {mode, standard}, options.budget, &moves);
                    if (!error.empty()) fail(where + error);
                }
                // By now moves holds the longer of the two solutions found, and the move limit has
                // to leave room over it.
                const std::string tasks =
                    CheckTasks(row.conditionType, row.conditionValue, deal, moves, challengeMoves);
                if (!tasks.empty()) fail(where + tasks);
                if (options.full) ease[i] = Ease(deal, DealSeed(deal));
            } catch (const std::exception& e) {
                fail(where + e.what());
            }
        });
        if (options.full) {
            // Row indexes by type, in file order. The checks below on early rows and on rising
            // difficulty use the position within a type, not the id.
            std::map<int, std::vector<std::size_t>> pools;
            for (std::size_t i = 0; i < rows.size(); ++i)
                pools[rows[i].type].push_back(i);
            const std::map<int, int> needed{
                {kChapterType, kChapterDeals}, {kChapterTypeB, kChapterDeals}, {kThemeType, kThemeDeals}};
            for (auto [type, count] : needed) {
                // Looking up a type that has no rows adds an empty pool, so the loop over the
                // pools further down reports it again for its missing task kinds.
                if (static_cast<int>(pools[type].size()) < count) {
                    fail(options.decks + ": type " + std::to_string(type) + " has fewer than " + std::to_string(count) +
                         " rows");
                }
            }
            std::set<std::string> deals;
            // The second chapter type is left out, because it repeats the deals of the first on
            // purpose; the loop below checks that it does.
            for (int type : {kChapterType, kThemeType}) {
                for (std::size_t i : pools[type]) {
                    if (!deals.insert(rows[i].value).second)
                        fail(options.decks + ": row id " + std::to_string(rows[i].id) + " repeats a deal");
                }
            }
            // Compares up to the shorter of the two groups. Too few rows are already reported by
            // the count above.
            for (std::size_t k = 0; k < pools[kChapterTypeB].size() && k < pools[kChapterType].size(); ++k) {
                if (rows[pools[kChapterTypeB][k]].value != rows[pools[kChapterType][k]].value) {
                    fail(options.decks + ": the second chapter group differs from the first at its row " +
                         std::to_string(k + 1));
                }
            }
            for (auto& [type, members] : pools) {
                std::set<int> kinds;
                for (std::size_t k = 0; k < members.size(); ++k) {
                    const DeckRow& row = rows[members[k]];
                    kinds.insert(row.conditionType.begin(), row.conditionType.end());
                    // The list must be exactly {CompleteGame}; another goal or an added limit in
                    // the first 30 rows of a type fails.
                    if (k < static_cast<std::size_t>(kCompleteOnlyRows) &&
                        row.conditionType != std::vector<int>{CompleteGame}) {
                        fail(options.decks + ": row id " + std::to_string(row.id) +
                             " comes early and must only complete the game");
                    }
                    // Mirrors the sort in Generate: ease may stay equal or fall from row to row.
                    // Changing the simple player or the number of trials can therefore fail tables
                    // that were in order before.
                    if (k > 0 && ease[members[k]] > ease[members[k - 1]]) {
                        fail(options.decks + ": row id " + std::to_string(row.id) +
                             " is easier than the row before it");
                    }
                }
                if (kinds.size() != 7)
                    fail(options.decks + ": type " + std::to_string(type) + " does not use all seven task kinds");
            }
        }
        // Row 0 is always among those checked, so the count is rounded up: 1200 rows with every
        // 7th checked give (1200 + 6) / 7 = 172.
        std::printf("checked %zu of %zu deal rows\n", (rows.size() + options.every - 1) / options.every, rows.size());
    }
    if (!daily.empty()) {
        std::printf("checked %zu of %zu daily challenges\n", (daily.size() + options.every - 1) / options.every,
                    daily.size());
    }
    // Sorted as text, so "row 10" comes before "row 2", but two runs with the same failures print
    // them alike.
    std::sort(failures.begin(), failures.end());
    for (const auto& f : failures)
        std::printf("FAIL %s\n", f.c_str());
    std::printf("%s in %.1f s\n", failures.empty() ? "all deals proven" : "verify failed", Seconds(start));
    return failures.empty() ? 0 : 1;
}

// Estimates how often random deals are won in each mode. A search that runs out of budget counts
// as not won, so the shares are lower bounds that can rise with the budget.
int Stats(const Options& options) {
    const std::vector<Mode> modes{kDrawOne, kDrawThree, kDrawOneVegas, kDrawThreeVegas};
    // Holds char rather than bool, because std::vector<bool> packs its elements into shared words,
    // and workers writing neighbouring results would race.
    std::vector<std::vector<char>> won(modes.size(), std::vector<char>(options.count, 0));
    const auto start = std::chrono::steady_clock::now();
    ParallelFor(options.count, options.jobs, [&](int i) {
        // Uses the same seeds from offset 0 as the deck search, so with equal seeds these are the
        // first shuffles that Generate tries.
        const auto deal = Shuffle(options.seed * (1ull << 32) + static_cast<std::uint64_t>(i));
        for (std::size_t m = 0; m < modes.size(); ++m)
            won[m][i] = Solve(deal, modes[m], options.budget).won;
    });
    const double seconds = Seconds(start);
    int all = 0;
    for (int i = 0; i < options.count; ++i) {
        bool every = true;
        for (const auto& w : won)
            every = every && w[i];
        all += every;
    }
    for (std::size_t m = 0; m < modes.size(); ++m) {
        const int wins = static_cast<int>(std::count(won[m].begin(), won[m].end(), 1));
        std::printf("%-22s %5.1f%% won\n", modes[m].Name().c_str(), 100.0 * wins / options.count);
    }
    std::printf("%-22s %5.1f%% won\n", "all four", 100.0 * all / options.count);
    // Wall time is divided by the number of jobs: 2000 deals in 50 s on 8 jobs print as 5.0.
    std::printf("%d deals searched in all four modes in %.1f s on %d jobs: %.1f deals per second and job\n",
                options.count, seconds, options.jobs, options.count / seconds / options.jobs);
    return 0;
}

// Prints the steps that win the deal, after replaying them through the game's rules.
int PrintSolution(const std::vector<int>& deal, Mode search, Mode play, std::uint64_t budget) {
    // The search may be held to stricter rules than the play: Solution looks for a single-pass win
    // of a deck row even when the steps are for standard scoring.
    const SearchResult result = Solve(deal, search, budget);
    if (!result.won) {
        std::fprintf(stderr, "no win found in %s\n", play.Name().c_str());
        return 1;
    }
    const std::string error = Replay(deal, result.steps, play);
    if (!error.empty()) {
        std::fprintf(stderr, "the solution fails: %s\n", error.c_str());
        return 1;
    }
    // Only a solution that passed the replay reaches stdout; messages go to stderr, so the output
    // can be piped on.
    std::fputs(SolutionText(result.steps).c_str(), stdout);
    return 0;
}

// Returns 2 when the options contradict each other and 1 when the row isn't in the table or no
// solution can be shown. The first row with the id is used.
int Solution(Options options) {
    if (options.challenge) {
        if (options.row) {
            std::fprintf(stderr, "--row and --challenge name two deals\n");
            return 2;
        }
        if (options.mode.singlePass) {
            std::fprintf(stderr, "a daily challenge is played with standard scoring, never Vegas\n");
            return 2;
        }
        if (options.challenges.empty()) options.challenges = options.out + "/ChallengeDecksInfo.txt";
        for (const ChallengeRow& row : ReadChallenges(options.challenges)) {
            if (row.id != options.challenge) continue;
            // Standard play may turn the stock over as often as it likes, and many challenges
            // are won only so.
            return PrintSolution(DealIds(row.value), options.mode, options.mode, options.budget);
        }
        std::fprintf(stderr, "no challenge %d in %s\n", options.challenge, options.challenges.c_str());
        return 1;
    }
    if (options.decks.empty()) options.decks = options.out + "/DecksInfo.txt";
    for (const DeckRow& row : ReadDecks(options.decks)) {
        if (row.id != options.row) continue;
        // The tables are proven by wins that never turn the stock over, which serve both
        // scorings; the search finds those far sooner.
        return PrintSolution(DealIds(row.value), Mode{options.mode.drawOne, true}, options.mode, options.budget);
    }
    std::fprintf(stderr, "no row %d in %s\n", options.row, options.decks.c_str());
    return 1;
}

}  // namespace

// Exit codes are 0 for success, 1 for a failed command and 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: solitaire-deals generate|verify|stats|solution [options]\n");
        return 2;
    }
    Options options;
    const std::string command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves i past it, so the loop doesn't read the
        // value as an option. It exits at once when the option is the last argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out")
            options.out = value();
        else if (arg == "--decks")
            options.decks = value();
        else if (arg == "--challenges")
            options.challenges = value();
        else if (arg == "--full")
            options.full = true;
        else if (arg == "--every")
            options.every = std::max(1, std::stoi(value()));
        else if (arg == "--seed")
            options.seed = std::stoull(value());
        else if (arg == "--jobs")
            options.jobs = std::stoi(value());
        else if (arg == "--budget")
            options.budget = std::stoull(value());
        else if (arg == "--count")
            options.count = std::stoi(value());
        else if (arg == "--row")
            options.row = std::stoi(value());
        else if (arg == "--challenge")
            options.challenge = std::stoi(value());
        else if (arg == "--draw-three")
            options.mode.drawOne = false;
        else if (arg == "--vegas")
            options.mode.singlePass = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    // The full check compares neighbouring rows and needs the ease of each, which skipped rows
    // wouldn't have.
    if (options.full && options.every > 1) {
        std::fprintf(stderr, "--full checks the tables as a whole and cannot skip rows\n");
        return 2;
    }
    // Turns an exception from a command into one line and exit code 1, for example when std::stoi
    // throws on a table cell such as "abc".
    try {
        if (command == "generate") return Generate(options);
        if (command == "verify") return Verify(options);
        if (command == "stats") return Stats(options);
        if (command == "solution") return Solution(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solitaire-deals: %s\n", e.what());
        return 1;
    }
    // The command name is looked at after the options, so a wrong option is reported before a
    // wrong command.
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}
