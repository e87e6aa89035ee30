/*
 * Turns text into integers, floating-point numbers and truth values, and rounds doubles to
 * integers, without consulting the C locale. The integer parsers share one digit loop that takes
 * the target's limits. ParseDouble checks the shape itself, copies the number into a plain form
 * for from_chars and asks TooLarge which way a failed conversion went. Error texts quote the
 * caller's untrimmed input.
 */
#include "base/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/Error.h"
#include "base/Text.h"

namespace sol {
namespace {

[[noreturn]] void NotANumber(std::string_view text, const char* kind) {
    throw ParseError("\"" + std::string(text) + "\" is not " + kind);
}

// Gathers the magnitude unsigned and applies the sign at the end. Expects min to be negative and
// max not to be.
std::int64_t ParseInteger(std::string_view original, std::int64_t min, std::int64_t max) {
    std::string_view text = Utf8::Trim(original);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) NotANumber(original, "an integer");
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') NotANumber(original, "an integer");
        // Tests before multiplying, so the magnitude cannot wrap. After an overflow the loop still
        // checks the remaining characters, so a long number with a stray letter is reported as
        // malformed rather than out of range.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The negative side reaches one further, and min cannot be negated in its own type. For a min
    // of -2147483648, -(min + 1) is 2147483647 and adding 1 as unsigned gives 2147483648.
    std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    if (overflow || magnitude > limit) throw OverflowError("\"" + std::string(original) + "\" is out of range");
    // Negating as unsigned keeps the lowest 64-bit value free of signed overflow.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

/// Half to even without relying on the floating-point rounding mode.
double RoundHalfEven(double value) {
    double floor = std::floor(value);
    double rest = value - floor;
    if (rest > 0.5) return floor + 1;
    if (rest < 0.5) return floor;
    // An exact half is left: 2.5 has the even floor 2 and stays there, 3.5 goes to 4, and -2.5 has
    // floor -3 and goes up to -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

/// Whether a plain number (digits, an optional "." and fraction, an optional exponent) that
/// does not fit a double is too large rather than too small: the power of ten of its first
/// significant digit, exponent included, is above zero. The exponent's digits saturate, since
/// far beyond the double range the side is all that matters.
bool TooLarge(std::string_view plain) {
    std::size_t e = plain.find('e');
    std::string_view mantissa = plain.substr(0, e);
    std::size_t point = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    std::int64_t lead = 0;
    std::size_t first = whole.find_first_not_of('0');
    if (first != std::string_view::npos) {
        // The power of ten of the first nonzero digit: "0123" has 3 digits from there on, so lead
        // is 2.
        lead = static_cast<std::int64_t>(whole.size() - first) - 1;
    } else {
        std::size_t nonzero = fraction.find_first_not_of('0');
        if (nonzero == std::string_view::npos) return false;  // zero is never out of range
        // For "0.001" two zeros come first, so lead is -3.
        lead = -static_cast<std::int64_t>(nonzero) - 1;
    }
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = plain.substr(e + 1);
        bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        // Capping after each digit keeps an exponent of any length from overflowing the sum.
        constexpr std::int64_t kSaturated = 1'000'000'000;
        for (char c : digits)
            exponent = std::min(kSaturated, exponent * 10 + (c - '0'));
        if (negative) exponent = -exponent;
    }
    // "0.01e400" gives -2 + 400, too large; "100e-400" gives 2 - 400, too small.
    return lead + exponent > 0;
}

}  // namespace

std::int32_t ParseInt32(std::string_view text) {
    return static_cast<std::int32_t>(
        ParseInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t ParseInt64(std::string_view text) {
    return ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

double ParseDouble(std::string_view original) {
    std::string_view text = Utf8::Trim(original);
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // Compared without its sign, whereas NaN below is compared with it, so "-Infinity" is accepted
    // and "-NaN" is not.
    if (Utf8::EqualsIgnoreCaseAscii(body, "Infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (Utf8::EqualsIgnoreCaseAscii(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();
    // Rebuild a plain form (no groups) and let from_chars do the exact conversion.
    std::string plain;
    std::size_t i = 0;
    int digits = 0;
    // Commas are dropped and group lengths are not checked: "1,234" and "12,34" both read as 1234.
    // A leading comma ends the loop and is rejected further down.
    while (i < body.size() && ((body[i] >= '0' && body[i] <= '9') || (body[i] == ',' && digits > 0))) {
        if (body[i] != ',') {
            plain.push_back(body[i]);
            ++digits;
        }
        ++i;
    }
    if (i < body.size() && body[i] == '.') {
        plain.push_back('.');
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            plain.push_back(body[i++]);
            ++digits;
        }
    }
    // Digits count on both sides of the point, so "5." and ".5" pass while "." and an empty text
    // fail here.
    if (digits == 0) NotANumber(original, "a number");
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) plain.push_back(body[i++]);
        std::size_t start = i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9')
            plain.push_back(body[i++]);
        if (i == start) NotANumber(original, "a number");
    }
    if (i != body.size()) NotANumber(original, "a number");
    double value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars reports this for both too large and too small numbers: "1e400" throws, "1e-400"
    // becomes 0.
    if (ec == std::errc::result_out_of_range) {
        // An underflow to zero is fine; an overflow is not.
        if (TooLarge(plain)) throw OverflowError("\"" + std::string(original) + "\" is out of range");
        value = 0;
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        NotANumber(original, "a number");
    }
    // The sign goes on last, so "-0" keeps its negative zero.
    return negative ? -value : value;
}

float ParseFloat(std::string_view text) { return static_cast<float>(ParseDouble(text)); }

bool ParseBool(std::string_view original) {
    auto text = Utf8::Trim(original);
    if (Utf8::EqualsIgnoreCaseAscii(text, "true")) return true;
    if (Utf8::EqualsIgnoreCaseAscii(text, "false")) return false;
    NotANumber(original, "a truth value");
}

std::int32_t RoundToInt32(double value) {
    // The bounds follow the rounding: -2147483648.5 ties to the even -2147483648 and fits, while
    // 2147483647.5 would tie to 2147483648 and does not. NaN needs its own test because it fails
    // every comparison.
    if (std::isnan(value) || value < -2147483648.5 || value >= 2147483647.5) {
        throw OverflowError("value " + std::to_string(value) + " is outside the int range");
    }
    return static_cast<std::int32_t>(RoundHalfEven(value));
}

std::int64_t RoundToInt64(double value) {
    // 2^63 is the first double above the range; everything below it rounds inside.
    if (std::isnan(value) || value < -9223372036854775808.0 || value >= 9223372036854775808.0) {
        throw OverflowError("value " + std::to_string(value) + " is outside the long range");
    }
    // Doubles this far from zero have no fraction, so rounding cannot push a value near either
    // bound out of range.
    return static_cast<std::int64_t>(RoundHalfEven(value));
}

}  // namespace sol
