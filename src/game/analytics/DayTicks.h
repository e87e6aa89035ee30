#pragma once
/// The stored form of a day mark: the decimal text of a local date-time's tick count
/// (100-nanosecond units since 1 January of year 1), and the day test that ignores the year.
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace sol::game {

std::string TicksText(const DateTime& time);

/// Empty for text that is not a tick count of a representable date-time, so that a damaged
/// mark reads like a missing one instead of ending whoever reads it.
std::optional<DateTime> ReadTicksText(std::string_view text);

/// Same day of the same month; the year is not compared, on purpose.
inline bool IsSameDayOfYear(const DateTime& a, const DateTime& b) {
    return a.Day() == b.Day() && a.Month() == b.Month();
}

}  // namespace sol::game
