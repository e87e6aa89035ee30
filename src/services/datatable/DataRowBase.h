#pragma once
/// The contract of a data-table row: an id and a parser for one text row or a run of bytes.
#include <string_view>

#include "base/Text.h"

namespace sol {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    virtual int Id() const = 0;
    /// False unless the row type parses text rows.
    virtual bool ParseDataRow(std::string_view dataRowString, const void* userData) {
        (void)dataRowString, (void)userData;
        return false;
    }
    /// False unless the row type parses binary rows.
    virtual bool ParseDataRow(const Bytes& dataRowBytes, int startIndex, int length, const void* userData) {
        (void)dataRowBytes, (void)startIndex, (void)length, (void)userData;
        return false;
    }
};

}  // namespace sol
