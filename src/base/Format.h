#pragma once
/// Composite text formats with numbered places ("{0}", "{1,-6}", "{2:D2}", "{0:F2}", "{0:N0}",
/// "{0:X8}") in the invariant culture: "." before decimals, "," between digit groups, "-" before
/// a negative number, "True" and "False" for truth values. Decimal rounding is half away from
/// zero on the exact value of the number, so output never depends on the C locale or on how
/// the C library rounds.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace sol {

class Value;

/// One argument of a format: a truth value, an integer, a float, a text, or missing, which
/// writes nothing. Integers remember their width, so that X8 of -1 as an int is FFFFFFFF.
class FormatArg {
public:
    enum class Kind { Missing, Bool, Int, UInt, Float, Double, Text };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : mKind(Kind::Bool), mInt(v) {}
    FormatArg(char v) : mKind(Kind::Text), mText(1, v) {}
    FormatArg(int v) : mKind(Kind::Int), mInt(v), mBits(32) {}
    FormatArg(short v) : mKind(Kind::Int), mInt(v), mBits(16) {}
    FormatArg(long v) : mKind(Kind::Int), mInt(v), mBits(64) {}
    FormatArg(long long v) : mKind(Kind::Int), mInt(v), mBits(64) {}
    FormatArg(unsigned v) : mKind(Kind::UInt), mUInt(v), mBits(32) {}
    FormatArg(unsigned long v) : mKind(Kind::UInt), mUInt(v), mBits(64) {}
    FormatArg(unsigned long long v) : mKind(Kind::UInt), mUInt(v), mBits(64) {}
    FormatArg(float v) : mKind(Kind::Float), mDouble(v) {}
    FormatArg(double v) : mKind(Kind::Double), mDouble(v) {}
    FormatArg(const char* v) : mKind(v ? Kind::Text : Kind::Missing), mText(v ? v : "") {}
    FormatArg(std::string_view v) : mKind(Kind::Text), mText(v) {}
    FormatArg(const std::string& v) : mKind(Kind::Text), mText(v) {}
    /// A loose value: null is missing, lists and maps write their JSON.
    FormatArg(const Value& v);

    Kind GetKind() const { return mKind; }
    bool IsMissing() const { return mKind == Kind::Missing; }
    /// The argument with no format: numbers in the general form (15 digits for a double, 7 for
    /// a float), truth values as "True"/"False".
    std::string ToString() const;
    /// The argument in one standard format: D, X, F, N, G, E or R with an optional digit count.
    /// Throws ParseError for an unknown format or one that does not suit the argument (D of a
    /// float). Texts and truth values ignore the format.
    std::string ToString(std::string_view format) const;

private:
    Kind mKind = Kind::Missing;
    std::int64_t mInt = 0;
    std::uint64_t mUInt = 0;
    double mDouble = 0;
    int mBits = 64;
    std::string mText;
};

/// Fills a composite format. "{{" and "}}" write one brace. Throws ParseError for a format
/// that is malformed or names an argument that was not given.
std::string FormatText(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatText(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatText(format, list);
    }
}

/// A double in the general form with at most `digits` significant digits ("1E+15", "0.1").
std::string GeneralText(double value, int digits = 15);
/// The shortest text that reads back as the same float or double.
std::string ShortestText(double value);
std::string ShortestText(float value);

}  // namespace sol
