#pragma once
/// The data tables: their columns, the strict reading of a text table (the game's own cell
/// rules, base/TableCells.h, so a row the game would refuse stops the build instead) and the
/// binary form.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

enum class ColumnType { Integer, Real, Boolean, Text, IntegerList, RealList };

struct Column {
    std::string name;
    ColumnType type;
};

struct TableSchema {
    std::string name;             ///< the table's suffix, also its file name
    std::vector<Column> columns;  ///< in row order, after the id
    int firstCell = 3;            ///< the cell of the first column; the deal table starts at 2
};

/// The eighteen tables the game loads, in its load order.
const std::vector<TableSchema>& TableSchemas();
const TableSchema* FindSchema(std::string_view name);

/// One parsed row; cells are kept as trimmed text and checked against their type.
struct TableRow {
    int line = 0;  ///< 1-based line in the text file, for messages
    std::int32_t id = 0;
    std::vector<std::string> cells;  ///< one per column

    const std::string& Cell(const TableSchema& schema, std::string_view column) const;
};

/// A cell or row the game would refuse. `line` is 1-based.
class TableError : public std::runtime_error {
public:
    TableError(int line, const std::string& message) : std::runtime_error(message), mLine(line) {}
    int Line() const { return mLine; }

private:
    int mLine;
};

/// Reads a text table: CR, LF or CR LF line ends, blank and '#' lines skipped, tab-separated
/// cells trimmed of double quotes. Throws TableError for a malformed cell, a missing column or
/// a repeated id.
std::vector<TableRow> ParseTextTable(const TableSchema& schema, std::string_view text);

/// The binary form of the rows: per row its byte length as a 7-bit encoded integer, then the
/// id and every column in order.
std::string EncodeBinaryTable(const TableSchema& schema, const std::vector<TableRow>& rows);

/// Unsigned LEB128 of the 32-bit two's-complement value (at most five bytes).
void Append7BitInt(std::string& out, std::int32_t value);

/// An integer cell of a row that ParseTextTable has checked already.
std::int32_t ParseIntegerCell(std::string_view cell);

}  // namespace content
