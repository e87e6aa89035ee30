#pragma once
/// A table read straight off a deal's model piles, for play with no screen (the solver, the
/// deal tools, tests). Undealt stock cards lie on the stock holder with the next card to
/// deal on top; dealt cards lie on the waste holder with the waste top last.
#include "rules/Data.h"
#include "rules/TableReader.h"

namespace sol::rules {

class DataTable : public TableReader {
public:
    /// Reads the deal as it is at every call; the deal must outlive the reader.
    explicit DataTable(const Data& data) : mData(&data) {}
    std::optional<TableCard> Find(int id) const override;
    PileListing List(int pileId) const override;

private:
    const Data* mData;
};

}  // namespace sol::rules
