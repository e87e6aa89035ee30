#pragma once
/// The general text-to-value conversion of separator lists: texts stay texts, numbers are read
/// in the invariant culture, truth values as "True"/"False". A field that does not convert
/// throws ParseError or OverflowError.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Error.h"
#include "base/Number.h"

namespace sol {

template <class T>
T ConvertText(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(ParseDouble(text));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        auto value = ParseInt64(text);
        if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            throw OverflowError("\"" + std::string(text) + "\" is out of range");
        }
        return static_cast<T>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(ParseInt64(text));
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(ParseInt64(text));
    } else {
        static_assert(sizeof(T) == 0, "no text conversion for this type");
    }
}

}  // namespace sol
