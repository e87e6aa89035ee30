#pragma once
/// Large numbers shortened for display: scaled by a power of one thousand, written with digit
/// groups and followed by a unit (K, M, B, T, P, E, Z, Y, S, then AA, AB ... in column order).
#include <array>
#include <string>
#include <string_view>

namespace sol {

class DoubleConvert {
public:
    static constexpr std::array<std::string_view, 9> mShowUnit = {"K", "M", "B", "T", "P", "E", "Z", "Y", "S"};

    static std::string ToMString(double value) { return ToFormat(value, 4, false, 0, true); }
    /// A text shorter than `curLength` stays whole; so do values below 1000. "999.5K" rounds to
    /// "1,000K" rather than moving on to the next unit. A unit index below 0 (only a positive
    /// `cutLength` can cause one) throws IndexError. Digit groups and the sign are the invariant
    /// culture's, as in every number text of the game, so a number reads alike on every device.
    static std::string ToFormat(double value, int curLength, bool isFloor, int cutLength, bool isN0);
};

}  // namespace sol
