/*
 * Turns numbers and other arguments into text and fills composite formats with them. FormatText
 * splits each place into index, width and format, and hands the format to FormatArg::ToString.
 * That breaks a finite number into Digits, which Fixed, General and Scientific round with RoundAt
 * and lay out; hexadecimal and shortest forms bypass this layout. Since the digits are exact until
 * that one rounding, no value is rounded twice. Malformed formats end in a ParseError.
 */
#include "base/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/Error.h"
#include "base/Value.h"

namespace sol {
namespace {

/// A number as its exact decimal digits: value = 0.d1d2d3... x 10^point, no trailing zeros.
struct Digits {
    // Also set for -0.0 and kept when rounding leaves nothing, so the writers check for empty
    // digits before they put a "-".
    bool negative = false;
    std::string digits;  // empty for zero
    // Where the decimal point falls, counted from the first digit: 1234.5 is "12345" with point 4,
    // and 0.05 is "5" with point -1.
    int point = 0;
};

Digits ExactDigits(double value) {
    Digits d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0) return d;
    // 767 significant digits hold every double exactly, so the rounding below sees the true
    // value and not one already rounded by the C library.
    char buffer[900];
    std::snprintf(buffer, sizeof buffer, "%.767e", value);
    std::string_view text(buffer);
    auto e = text.find('e');
    d.digits.push_back(text[0]);
    // Starts at 2 to step over the decimal point at position 1. For 12.5 the buffer reads
    // "1.25000...e+01", which gives the digits "125".
    for (std::size_t i = 2; i < e; ++i)
        d.digits.push_back(text[i]);
    int exponent = std::atoi(buffer + e + 1);
    // printf puts one digit before the point and Digits puts none, hence one more: the exponent 1
    // of 12.5 becomes point 2.
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

Digits IntegerDigits(bool negative, std::uint64_t magnitude) {
    Digits d;
    d.negative = negative;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    // Taken before the trailing zeros go, as it counts them: 1200 becomes "12" with point 4.
    d.point = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

/// Keeps the first `keep` digits, rounding half away from zero.
void RoundAt(Digits& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The value lies more than a whole place below the last one kept, so it rounds to zero: 0.001
    // to one decimal gives keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // One digit decides, because the digits are exact. The sign is held apart, so 2.5 goes to 3
    // and -2.5 to -3.
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // Carries through nines. 9.99 to one decimal keeps "99", which turns to "00"; the new
        // leading 1 moves the point from 1 to 2, giving 10. With keep 0 the loop does not run and
        // the 1 stands alone, as when 0.06 becomes 0.1.
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else {
            d.digits[i] = static_cast<char>(d.digits[i] + 1);
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Positions outside the stored digits read as zero, which covers both the zeros after the point of
// a small number and the trailing zeros that were stripped.
char DigitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// Takes its own copy of the digits, as rounding changes them. The point must be read again after
// RoundAt, since a carry can move it.
std::string Fixed(Digits d, int decimals, bool groups) {
    RoundAt(d, d.point + decimals);
    std::string whole;
    if (d.digits.empty() || d.point <= 0) {
        whole = "0";
    } else {
        for (int i = 0; i < d.point; ++i)
            whole.push_back(DigitAt(d, i));
    }
    if (groups && whole.size() > 3) {
        std::string grouped;
        // The length of the short first group. 1234567 has lead 1, so commas go before positions 1
        // and 4; with lead 0 the test on i prevents a comma at the very start.
        int lead = static_cast<int>(whole.size()) % 3;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i && (static_cast<int>(i) - lead) % 3 == 0) grouped.push_back(',');
            grouped.push_back(whole[i]);
        }
        whole = std::move(grouped);
    }
    // Checked after rounding, so -0.001 with two decimals writes "0.00" and not "-0.00".
    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += whole;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i)
            out.push_back(DigitAt(d, d.point + i));
    }
    return out;
}

std::string ExponentText(int exponent, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < minDigits)
        digits.insert(digits.begin(), '0');
    return (exponent < 0 ? "-" : "+") + digits;
}

// Writes at most `precision` significant digits, without trailing zeros. The precision must be at
// least 1, so that a digit is left after rounding.
std::string General(Digits d, int precision, char e) {
    if (d.digits.empty()) return "0";
    RoundAt(d, precision);
    int exponent = d.point - 1;
    std::string out = d.negative ? "-" : "";
    // Plain notation is kept from 0.0001 up to `precision` whole digits. At 15 digits, 0.0001
    // stays plain, while 0.00001 becomes "1E-05" and a one with fifteen zeros becomes "1E+15".
    if (exponent > -5 && exponent < precision) {
        if (d.point <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-d.point), '0');
            out += d.digits;
        } else {
            for (int i = 0; i < d.point; ++i)
                out.push_back(DigitAt(d, i));
            if (static_cast<int>(d.digits.size()) > d.point) {
                out.push_back('.');
                out.append(d.digits.substr(static_cast<std::size_t>(d.point)));
            }
        }
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        out.push_back('.');
        out.append(d.digits.substr(1));
    }
    out.push_back(e);
    out += ExponentText(exponent, 2);
    return out;
}

std::string Scientific(Digits d, int decimals, char e) {
    // Zero has no first digit or exponent to lay out, so its text is built directly.
    if (d.digits.empty()) {
        std::string out = "0";
        if (decimals > 0) out += "." + std::string(static_cast<std::size_t>(decimals), '0');
        return out + e + "+000";
    }
    // One digit stands before the point, hence the extra one: 1234.5 with two decimals keeps "123"
    // and gives "1.23E+003".
    RoundAt(d, decimals + 1);
    int exponent = d.point - 1;
    std::string out = d.negative ? "-" : "";
    out.push_back(DigitAt(d, 0));
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i)
            out.push_back(DigitAt(d, i));
    }
    out.push_back(e);
    out += ExponentText(exponent, 3);
    return out;
}

std::string NonFinite(double v) {
    // NaN is tested first because it compares false with everything and would otherwise come out
    // as "Infinity".
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

[[noreturn]] void BadFormat(std::string_view what) { throw ParseError("bad format: " + std::string(what)); }

}  // namespace

FormatArg::FormatArg(const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null: break;
        case Value::Kind::Bool: *this = FormatArg(v.AsBool()); break;
        // The cast selects the 64-bit constructor, so a negative integer from a Value shows all 16
        // digits in hexadecimal.
        case Value::Kind::Int: *this = FormatArg(static_cast<long long>(v.AsInt())); break;
        case Value::Kind::Float: *this = FormatArg(v.AsFloat()); break;
        case Value::Kind::Text: *this = FormatArg(v.AsText()); break;
        default: *this = FormatArg(v.Dump()); break;
    }
}

std::string FormatArg::ToString() const {
    switch (mKind) {
        case Kind::Missing: return "";
        case Kind::Bool: return mInt ? "True" : "False";
        case Kind::Int: return std::to_string(mInt);
        case Kind::UInt: return std::to_string(mUInt);
        case Kind::Float: return GeneralText(mDouble, 7);
        case Kind::Double: return GeneralText(mDouble, 15);
        case Kind::Text: return mText;
    }
    return "";
}

std::string FormatArg::ToString(std::string_view format) const {
    if (format.empty()) return ToString();
    if (mKind == Kind::Missing) return "";
    if (mKind == Kind::Text || mKind == Kind::Bool) return ToString();
    char letter = format[0];
    // Selects the format, while the letter as given still decides the case of hexadecimal digits
    // and of the exponent mark.
    char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    int count = -1;
    if (format.size() > 1) {
        auto digits = format.substr(1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (ec != std::errc() || end != digits.data() + digits.size() || count > 999) BadFormat(format);
    }
    bool integer = mKind == Kind::Int || mKind == Kind::UInt;
    bool floating = !integer;
    // Must come before ExactDigits, which can only take apart finite numbers. The letter is not
    // checked for these values.
    if (floating && !std::isfinite(mDouble)) return NonFinite(mDouble);
    // The magnitude is negated as an unsigned number, because the lowest 64-bit integer has no
    // positive counterpart and negating it signed would overflow.
    Digits digits = integer ? IntegerDigits(mKind == Kind::Int && mInt < 0,
                                            mKind == Kind::Int ? (mInt < 0 ? 0 - static_cast<std::uint64_t>(mInt)
                                                                           : static_cast<std::uint64_t>(mInt))
                                                               : mUInt)
                            : ExactDigits(mDouble);
    switch (upper) {
        case 'D': {
            if (!integer) BadFormat(format);
            std::string body = digits.digits.empty() ? "0" : Fixed(digits, 0, false);
            bool negative = !body.empty() && body[0] == '-';
            // The sign is set aside so that zeros go between it and the digits, and the count
            // covers digits only: -5 with D3 is "-005".
            if (negative) body.erase(0, 1);
            while (static_cast<int>(body.size()) < count)
                body.insert(body.begin(), '0');
            return negative ? "-" + body : body;
        }
        case 'X': {
            if (!integer) BadFormat(format);
            std::uint64_t bits = mKind == Kind::Int ? static_cast<std::uint64_t>(mInt) : mUInt;
            // Drops the sign bits added when a narrower integer was widened, so a short of -1
            // gives FFFF. Width 64 skips this, as a shift by 64 is undefined.
            if (mBits < 64) bits &= (std::uint64_t{1} << mBits) - 1;
            char buffer[24];
            std::snprintf(buffer, sizeof buffer, letter == 'x' ? "%llx" : "%llX",
                          static_cast<unsigned long long>(bits));
            std::string body = buffer;
            while (static_cast<int>(body.size()) < count)
                body.insert(body.begin(), '0');
            return body;
        }
        case 'F': return Fixed(digits, count < 0 ? 2 : count, false);
        case 'N': return Fixed(digits, count < 0 ? 2 : count, true);
        case 'E': return Scientific(digits, count < 0 ? 6 : count, letter);
        case 'G': {
            // 999 exceeds the 20 digits a 64-bit integer can have, so without a count integers are
            // neither rounded nor put in exponent form. G0 counts as G.
            int precision = count > 0 ? count : (integer ? 999 : (mKind == Kind::Float ? 7 : 15));
            return General(digits, precision, letter == 'g' ? 'e' : 'E');
        }
        case 'R':
            if (integer) return ToString();
            // Narrowed back to float first: 0.1f held as a double would need "0.10000000149011612"
            // to read back, where the float needs "0.1".
            return mKind == Kind::Float ? ShortestText(static_cast<float>(mDouble)) : ShortestText(mDouble);
        default: BadFormat(format);
    }
}

std::string GeneralText(double value, int digits) {
    if (!std::isfinite(value)) return NonFinite(value);
    return General(ExactDigits(value), digits, 'E');
}

// std::to_chars ignores the locale and picks the shorter of plain and exponent notation, which
// fits easily in the buffer. Its exponent mark is a small "e", unlike that of GeneralText.
std::string ShortestText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

std::string ShortestText(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // A closing brace met here belongs to no place, so it must be doubled.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            BadFormat(format);
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        auto close = format.find('}', i);
        if (close == std::string_view::npos) BadFormat(format);
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The colon is split off before the comma is looked for, so a comma within the format part
        // is not taken for a width.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            auto text = item.substr(comma + 1);
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
            while (!text.empty() && text.back() == ' ')
                text.remove_suffix(1);
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), width);
            if (ec != std::errc() || end != text.data() + text.size()) BadFormat(format);
            item = item.substr(0, comma);
        }
        // Blanks after the index are accepted, as in "{0 ,5}", but blanks before it fail, since
        // from_chars does not skip them.
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size()) BadFormat(format);
        if (index >= args.size()) {
            throw ParseError("format names argument " + std::to_string(index) + " of " + std::to_string(args.size()));
        }
        std::string text = args[index].ToString(spec);
        auto pad = static_cast<std::size_t>(std::abs(width));
        if (text.size() < pad) {
            // A positive width aligns right and a negative one left: "{0,-6}" writes "ab" and four
            // blanks. Longer text is written whole.
            if (width > 0) {
                out.append(pad - text.size(), ' ');
                out += text;
            } else {
                out += text;
                out.append(pad - text.size(), ' ');
            }
        } else {
            out += text;
        }
        i = close + 1;
    }
    return out;
}

}  // namespace sol
