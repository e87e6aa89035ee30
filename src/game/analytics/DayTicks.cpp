/*
 * Converts date-times to decimal tick text and back, reporting unusable text as an empty result.
 */
#include "game/analytics/DayTicks.h"

#include <charconv>
#include <cstdint>

#include "base/Error.h"

namespace sol::game {

std::string TicksText(const DateTime& time) { return std::to_string(time.Ticks()); }

std::optional<DateTime> ReadTicksText(std::string_view text) {
    std::int64_t ticks = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Parsing must consume the whole text: "12x" yields 12 but stops before the x, so it is
    // refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    try {
        return DateTime::FromTicks(ticks);
    } catch (const ArgumentError&) {
        return std::nullopt;
    }
}

}  // namespace sol::game
