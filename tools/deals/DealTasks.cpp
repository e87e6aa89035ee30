/*
 * Chooses the tasks of a deal row and checks tasks read back from a table. TasksFor picks a
 * template of kinds from the row's position and then fills in the numbers from the known move
 * counts and a seeded random source. CheckTasks takes the same encoding apart again: one field per
 * kind joined by '|', with numbers inside a field separated by ',' and a rank and its count by
 * '_'. Both rest on the same idea of which dealt cards lie closed, so a card chosen to be opened
 * passes the check.
 */
#include "DealTasks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

#include "rules/Random.h"

namespace deals {
namespace {

// Each template is the kinds of one row; a template appears once all its kinds are in.
const std::vector<std::vector<int>> kTemplates = {
    {CompleteGame},
    {LimitStep, CompleteGame},
    {OpenCard, CompleteGame},
    {LimitSecond, CompleteGame},
    {CollectCard},
    {RemoveColumn, CompleteGame},
    {CollectCardNum},
    {LimitStep, OpenCard},
    {LimitSecond, RemoveColumn},
    {LimitStep, LimitSecond, CollectCard, CompleteGame},
    {LimitStep, CollectCardNum, CompleteGame},
};
// The order in which kinds come in, and the row at which each does.
const std::vector<std::pair<int, int>> kIntroduced = {
    {CompleteGame, 0},   {LimitStep, kCompleteOnlyRows}, {OpenCard, 45}, {LimitSecond, 60}, {CollectCard, 80},
    {RemoveColumn, 100}, {CollectCardNum, 120},
};

// A kind stays in from its row onwards: OpenCard is false at index 44 and true from 45. A kind
// that is not listed never comes in.
bool Introduced(int kind, int index) {
    for (auto [k, row] : kIntroduced) {
        if (k == kind) return index >= row;
    }
    return false;
}

// The larger need is rounded up to a full ten. With 120 known and 170 challenge moves the needs
// are 240 and 255, so the limit is 260; a need of exactly 240 stays 240.
int StepLimit(int knownMoves, int challengeMoves) {
    const double need = std::max(kStepRoom * knownMoves, kChallengeStepRoom * challengeMoves);
    return static_cast<int>(std::ceil(need / 10.0)) * 10;
}

// The time is rounded up to whole minutes by integer division: 155 known moves need 930 seconds,
// and (930 + 59) / 60 * 60 gives 960. The minimum applies before rounding.
int SecondLimit(int knownMoves, int challengeMoves) {
    const int need = std::max({kMinSeconds, 6 * knownMoves, 4 * challengeMoves});
    return (need + 59) / 60 * 60;
}

// Strict on each part: "3,,5" and "3x" throw. Empty text gives an empty list rather than an error,
// so a caller that needs a number uses at(0), which throws then.
std::vector<int> Split(const std::string& text, char separator) {
    std::vector<int> numbers;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        if (part.empty()) throw std::invalid_argument("empty number");
        std::size_t used = 0;
        numbers.push_back(std::stoi(part, &used));
        if (used != part.size()) throw std::invalid_argument(part);
    }
    return numbers;
}

// Unlike Split, this keeps empty fields, because the field of CompleteGame is empty. "260|" gives
// "260" and "", matching two kinds, and an empty value gives one empty field, matching one kind.
std::vector<std::string> Fields(const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = value.find('|', start);
        fields.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// The first 28 cards of a deal fill columns of one to seven cards, one column after the other, and
// the last card of each lies open. The third column holds positions 3, 4 and 5, so 3 and 4 are
// closed and 5 is a top. An id that is not in the deal is found at the end, past 28, and counts as
// not closed.
bool ClosedAtDeal(int id, const std::vector<int>& deal) {
    constexpr std::array<int, 7> tops{0, 2, 5, 9, 14, 20, 27};
    const auto at = std::find(deal.begin(), deal.end(), id) - deal.begin();
    return at < 28 && std::find(tops.begin(), tops.end(), at) == tops.end();
}

std::string Join(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? "," : "") + std::to_string(numbers[i]);
    return text;
}

}  // namespace

// The result depends on the arguments alone. The random draws are made in the order of the kinds,
// so reordering a template or adding a draw changes the values of generated rows.
Tasks TasksFor(int index, const std::vector<int>& deal, int knownMoves, int challengeMoves, std::uint64_t seed) {
    sol::rules::Random random(seed);
    std::vector<const std::vector<int>*> open;
    for (const auto& kinds : kTemplates) {
        // A template waits for its latest kind. At index 50 four are open: {7}, {1, 7}, {3, 7} and
        // {1, 3}; 50 % 4 = 2 then selects {3, 7}. CompleteGame is in from row 0, so the list is
        // not empty for a valid index.
        if (std::all_of(kinds.begin(), kinds.end(), [&](int k) { return Introduced(k, index); }))
            open.push_back(&kinds);
    }
    // A kind that has just come in is shown first, then the templates take turns.
    const std::vector<int>* chosen = open[index % open.size()];
    // At the exact row where a kind comes in, the first open template holding it replaces the
    // turn. Row 45 would get 45 % 4 = 1, {LimitStep, CompleteGame}, but gets {OpenCard,
    // CompleteGame}.
    for (auto [kind, row] : kIntroduced) {
        if (index == row) {
            for (const auto* t : open) {
                if (std::find(t->begin(), t->end(), kind) != t->end()) {
                    chosen = t;
                    break;
                }
            }
        }
    }
    Tasks tasks;
    tasks.kinds = *chosen;
    std::vector<std::string> fields;
    for (int kind : tasks.kinds) {
        switch (kind) {
            case LimitStep: fields.push_back(std::to_string(StepLimit(knownMoves, challengeMoves))); break;
            case LimitSecond: fields.push_back(std::to_string(SecondLimit(knownMoves, challengeMoves))); break;
            case OpenCard: {
                std::vector<int> closed;
                for (int id : deal) {
                    if (ClosedAtDeal(id, deal)) closed.push_back(id);
                }
                std::vector<int> picked;
                const int count = random.Range(2, 4);
                while (static_cast<int>(picked.size()) < count) {
                    // The upper bound of Range is taken as exclusive, which the index into closed
                    // relies on. Two or three of the 21 closed cards are picked, and each is
                    // erased once taken so that it can't come up twice.
                    const int pick = random.Range(0, static_cast<int>(closed.size()));
                    picked.push_back(closed[pick]);
                    closed.erase(closed.begin() + pick);
                }
                fields.push_back(Join(picked));
                break;
            }
            case CollectCard: {
                std::vector<int> picked;
                const int count = random.Range(2, 4);
                while (static_cast<int>(picked.size()) < count) {
                    const int id = random.Range(1, 53);
                    // A repeated id is drawn again instead of being counted, so the two or three
                    // ids differ.
                    if (std::find(picked.begin(), picked.end(), id) == picked.end()) picked.push_back(id);
                }
                fields.push_back(Join(picked));
                break;
            }
            case CollectCardNum: {
                const int rank = random.Range(1, 14);
                // Gives a rank from 1 to 13 and a count from 2 to 4, for example "11_3". The rank
                // is drawn in a statement of its own, which fixes the order of the two draws.
                fields.push_back(std::to_string(rank) + "_" + std::to_string(random.Range(2, 5)));
                break;
            }
            case RemoveColumn: {
                const int first = random.Range(1, 8);
                int second = random.Range(1, 8);
                // Two equal draws ask for a single column, "3"; otherwise the smaller number comes
                // first, "2,5".
                fields.push_back(second == first ? std::to_string(first)
                                                 : std::to_string(std::min(first, second)) + "," +
                                                       std::to_string(std::max(first, second)));
                break;
            }
            // CompleteGame needs no number but still takes a field. Without it the fields would no
            // longer line up with the kinds.
            default: fields.emplace_back();
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        tasks.value += (i ? "|" : "") + fields[i];
    return tasks;
}

// Reports the first problem it meets. The count of fields is compared before the loop, which
// indexes fields by the position of the kind.
std::string CheckTasks(const std::vector<int>& kinds, const std::string& value, const std::vector<int>& deal,
                       int knownMoves, int challengeMoves) {
    const std::vector<std::string> fields = Fields(value);
    if (kinds.empty()) return "no tasks";
    if (fields.size() != kinds.size()) return "the task values do not match the task kinds";
    int chipKinds = 0;
    bool goal = false;
    std::set<int> seen;
    try {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const int kind = kinds[i];
            if (kind < LimitStep || kind > CompleteGame) return "task kind " + std::to_string(kind) + " is unknown";
            if (!seen.insert(kind).second) return "task kind " + std::to_string(kind) + " twice";
            // These range tests rely on the numbering of TaskKind: 1 and 2 are limits, 3 to 6 are
            // goals with chips, and 7 is a goal without chips. A new kind has to fit these ranges.
            if (kind >= OpenCard && kind <= RemoveColumn) ++chipKinds;
            if (kind >= OpenCard) goal = true;
            const std::string& field = fields[i];
            switch (kind) {
                case LimitStep:
                    // Looser than StepLimit, which allows twice the known moves, so a later search
                    // may find a somewhat longer solution. A limit of 200 made for 100 moves still
                    // passes at 133 moves (199.5) and fails at 134 (201).
                    if (Split(field, ',').at(0) < kChallengeStepRoom * std::max(knownMoves, challengeMoves)) {
                        return "the move limit leaves too little room over a known solution";
                    }
                    break;
                case LimitSecond:
                    if (Split(field, ',').at(0) < kMinSeconds) return "the time limit is too short";
                    break;
                case OpenCard:
                    for (int id : Split(field, ',')) {
                        if (!ClosedAtDeal(id, deal)) return "card " + std::to_string(id) + " to open is open as dealt";
                    }
                    break;
                case CollectCard:
                    for (int id : Split(field, ',')) {
                        if (id < 1 || id > 52) return "card " + std::to_string(id) + " to collect is no card";
                    }
                    break;
                case CollectCardNum: {
                    std::set<int> ranks;
                    std::stringstream pairs(field);
                    std::string pair;
                    while (std::getline(pairs, pair, ',')) {
                        const auto parts = Split(pair, '_');
                        // The insert stands last in the chain, so a rank is recorded only after
                        // its pair has passed the range tests, and a rank named twice is refused.
                        if (parts.size() != 2 || parts[0] < 1 || parts[0] > 13 || parts[1] < 1 || parts[1] > 4 ||
                            !ranks.insert(parts[0]).second) {
                            return "collect count '" + pair + "' is not a rank and a count";
                        }
                    }
                    if (ranks.empty()) return "collect count without a rank";
                    break;
                }
                case RemoveColumn:
                    for (int c : Split(field, ',')) {
                        if (c < 1 || c > 7) return "column " + std::to_string(c) + " is no column";
                    }
                    break;
                default: break;
            }
        }
    } catch (const std::exception&) {
        // Reached by text that is no number, by a number too large for int, and by a limit with an
        // empty field, where at(0) throws.
        return "a task value is not a list of numbers";
    }
    // Limits alone don't make a level: {LimitStep, LimitSecond} ends here.
    if (!goal) return "no goal";
    if (chipKinds > 1) return "more than one goal kind with chips";
    return "";
}

}  // namespace deals
