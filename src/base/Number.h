#pragma once
/// Reading numbers from text and turning floats into integers, the same on every machine:
/// no C locale, one decimal point ".", one group separator ",". Every failure throws: a text of
/// the wrong shape a ParseError, a number beyond the target's range an OverflowError.
#include <cstdint>
#include <string_view>

namespace sol {

/// Optional blanks, an optional sign, decimal digits, optional blanks and nothing else.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
/// Optional blanks and sign, digits with "," groups allowed after the first digit, an optional
/// "." and fraction, an optional exponent, optional blanks; also "Infinity", "-Infinity" and
/// "NaN". A magnitude beyond the double range is an OverflowError, not an infinity.
double ParseDouble(std::string_view text);
/// As ParseDouble, then narrowed to the nearest float (a huge value becomes an infinity).
float ParseFloat(std::string_view text);
/// "true" or "false" in any letter case, blanks around ignored.
bool ParseBool(std::string_view text);

/// Rounds to the nearest integer, an exact half to the even neighbour; NaN and values outside
/// the range throw OverflowError.
std::int32_t RoundToInt32(double value);
std::int64_t RoundToInt64(double value);
/// Truncates toward zero, range-checked the same way.

}  // namespace sol
