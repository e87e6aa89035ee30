/*
 * Turns both deal tables into row structs and back. The two readers share one line splitter, which
 * drops comments and short-circuits on rows with too few cells, and then take cells by fixed index
 * and convert numbers strictly. The writers put out the same layout with cell 0 empty, so a
 * written table can be read again. Problems with a file or a row are thrown to the caller.
 */
#include "DealTables.h"

#include <fstream>
#include <sstream>

#include "base/Error.h"
#include "rules/Data.h"

namespace deals {
namespace {

std::vector<std::vector<std::string>> ReadCells(const std::string& path, std::size_t minCells) {
    std::ifstream in(path);
    if (!in) throw sol::IoError("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // std::getline removes only the line feed. In a file with CRLF endings the carriage return
        // would stay on the last cell, and a difficulty read from there would fail in Integer.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::size_t start = 0;
        while (true) {
            // A tab at the end of the line still opens one more cell, so "a<tab>" gives "a" and
            // "". An empty ConditionValue therefore counts towards minCells.
            const std::size_t tab = line.find('\t', start);
            std::string cell = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            while (!cell.empty() && cell.front() == '"')
                cell.erase(cell.begin());
            while (!cell.empty() && cell.back() == '"')
                cell.pop_back();
            cells.push_back(cell);
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (cells.size() < minCells) {
            throw sol::ParseError(path + ":" + std::to_string(number) + ": a row needs " + std::to_string(minCells) +
                                  " cells");
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// std::stoi stops at the first character that is no digit, so the used length is compared: "12x"
// reads 12 with used 2 of 3 and is refused. Empty text makes std::stoi itself throw.
int Integer(const std::string& text) {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) throw sol::ParseError("not an integer: '" + text + "'");
    return value;
}

}  // namespace

std::vector<int> DealIds(const std::string& value) {
    std::vector<int> ids;
    for (const auto& card : sol::rules::ParseDeal(value))
        ids.push_back(card.id);
    return ids;
}

std::vector<DeckRow> ReadDecks(const std::string& path) {
    std::vector<DeckRow> rows;
    for (const auto& cells : ReadCells(path, 6)) {
        DeckRow row;
        row.id = Integer(cells[1]);
        row.value = cells[2];
        row.type = Integer(cells[3]);
        std::string part;
        std::stringstream list(cells[4]);
        // Both '|' and ',' separate kinds, and the groups are flattened: "1|7" and "1,7" both give
        // {1, 7}. WriteDecks writes the comma form.
        while (std::getline(list, part, '|')) {
            std::stringstream inner(part);
            std::string id;
            while (std::getline(inner, id, ','))
                row.conditionType.push_back(Integer(id));
        }
        row.conditionValue = cells[5];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ChallengeRow> ReadChallenges(const std::string& path) {
    std::vector<ChallengeRow> rows;
    for (const auto& cells : ReadCells(path, 5)) {
        rows.push_back({Integer(cells[1]), cells[3], Integer(cells[4])});
    }
    return rows;
}

void WriteDecks(const std::string& path, const std::vector<DeckRow>& rows) {
    std::ofstream out(path);
    out << "#\tId\tValue\tType\tConditionType\tConditionValue\n";
    for (const DeckRow& row : rows) {
        out << "\t" << row.id << "\t" << row.value << "\t" << row.type << "\t";
        for (std::size_t i = 0; i < row.conditionType.size(); ++i)
            out << (i ? "," : "") << row.conditionType[i];
        out << "\t" << row.conditionValue << "\n";
    }
    // A failed open also leaves the stream in a failed state and turns the writes into no-ops, so
    // this one test covers it too.
    if (!out) throw sol::IoError("cannot write " + path);
}

void WriteChallenges(const std::string& path, const std::vector<ChallengeRow>& rows) {
    std::ofstream out(path);
    out << "#\tId\t\tValue\tDiffculty\n";
    for (const ChallengeRow& row : rows)
        out << "\t" << row.id << "\t\t" << row.value << "\t" << row.difficulty << "\n";
    if (!out) throw sol::IoError("cannot write " + path);
}

}  // namespace deals
