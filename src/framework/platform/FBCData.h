#pragma once
/// One remote configuration entry. The value travels as text; the typed reads parse it once
/// and keep the result. One flag serves all four caches on purpose, so an entry is read with
/// one type: after the first typed read, a read of another type gives that type's zero. A plain
/// value, not a table row: a row id would always be 0 here and never goes on the wire.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "base/Record.h"

namespace sol {

enum class QXDataType { Int = 1, Long = 2, Double = 3, Bool = 4, Json = 5, String = 6 };

class FBCData {
public:
    QXDataType mDataType = QXDataType{};
    int mSource = 0;
    std::string mKey;
    /// Absent when the entry carried no value.
    std::optional<std::string> mValue;

    std::string Value() const { return mValue.value_or(""); }
    int Int();
    std::int64_t Long();
    bool Bool();
    double Double();

    static constexpr auto Fields() {
        return std::tuple{Field{"mDataType", &FBCData::mDataType}, Field{"mSource", &FBCData::mSource},
                          Field{"mKey", &FBCData::mKey}, Field{"mValue", &FBCData::mValue}};
    }

private:
    bool mIsAssign = false;
    int mInt = 0;
    std::int64_t mLong = 0;
    bool mBool = false;
    double mDouble = 0;
};

}  // namespace sol
