#pragma once
/// The bench's table: each figure measured beside the bound it must reach, and whether it does.
#include <string>
#include <vector>

#include "Results.h"

namespace sol::bench {

struct Row {
    std::string what;
    std::string measured;
    std::string bound;
    /// False also when a figure is missing (its part failed or was not run).
    bool pass = false;
    bool missing = false;
};

/// The rows from the figures of every part that ran.
std::vector<Row> MakeRows(const Results& results);
/// The table as text, one row a line, with a header and the bare window's figures.
std::string FormatTable(const std::vector<Row>& rows, const Results& results);

}  // namespace sol::bench
