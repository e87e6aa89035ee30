/*
 * Checks number formatting, composite formatting, and number and bool parsing, all of which must
 * give the same text and values whatever the machine's locale. Single arguments go through
 * FormatArg::ToString, and whole patterns go through Format. The parsers tell malformed text, a
 * ParseError, from well-formed numbers that are too large, an OverflowError. Rounding depends on
 * the route: formatted text rounds halves away from zero, while RoundToInt32 and RoundToInt64
 * round them to even.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Number.h"
#include "base/Value.h"

namespace sol {
namespace {

TEST(Format, StandardFormatsRoundHalfAwayFromZeroOnTheExactValue) {
    struct Case {
        FormatArg value;
        const char* format;
        const char* expected;
    };
    // 0.125 is exact in binary, so it is a true half and F2 gives 0.13, while 1.005 is stored
    // slightly low and gives 1.00.
    const Case cases[] = {
        {7, "D2", "07"},
        {-5, "D3", "-005"},
        {123, "D2", "123"},
        {1.005, "F2", "1.00"},  // 1.005 is just below the half
        {0.125, "F2", "0.13"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {1023.999f, "F2", "1024.00"},
        {1234567.5, "N0", "1,234,568"},
        {999.5, "N0", "1,000"},
        {-5000, "N0", "-5,000"},
        {1234.5678, "N2", "1,234.57"},
        {-1, "X8", "FFFFFFFF"},
        {255, "x", "ff"},
        {0xABCu, "X8", "00000ABC"},
        {true, "", "True"},
        {false, "D2", "False"},
        {1e15, "", "1E+15"},
        {0.1, "", "0.1"},
        {123456789012345678.0, "", "1.23456789012346E+17"},
        {0.00001, "", "1E-05"},
        {0.1f, "", "0.1"},
        {1.0 / 3, "", "0.333333333333333"},
        {12.5, "E2", "1.25E+001"},
        {0.1, "R", "0.1"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after one fails, and the message tells
    // which row it was.
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format << " -> " << c.expected;
    }
    // D is refused for a fractional value, and an unknown letter is refused even for an integer.
    EXPECT_THROW(FormatArg(1.5).ToString("D2"), ParseError);
    EXPECT_THROW(FormatArg(1).ToString("Q"), ParseError);
}

TEST(Format, CompositeFormatsPlacesAlignmentAndBraces) {
    EXPECT_EQ(Format("{0}:{1:D2}:{2:D2}", 1, 2, 3), "1:02:03");
    EXPECT_EQ(Format("[{0,5}][{0,-5}]", "ab"), "[   ab][ab   ]");
    // The outer doubled braces are literals and the inner pair is the place, so 4 comes out as
    // {4}.
    EXPECT_EQ(Format("{{{0}}}", 4), "{4}");
    EXPECT_EQ(Format("{0}{1}", FormatArg(), "x"), "x");
    EXPECT_EQ(Format("{0}", Value(Value::List{1, "a"})), "[1,\"a\"]");
    // The three faults are an index past the last argument, a place left open and a closing brace
    // on its own.
    EXPECT_THROW(Format("{1}", 1), ParseError);
    EXPECT_THROW(Format("{0", 1), ParseError);
    EXPECT_THROW(Format("a}b"), ParseError);
}

TEST(Format, OutputIgnoresTheCLocale) {
    // A locale with a decimal comma must change nothing, where the machine has one.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the first one returned.
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_EQ(Format("{0:F2} {1}", 1.5, 2.25), "1.50 2.25");
        EXPECT_EQ(ParseDouble("1.5"), 1.5);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Number, ParsesLikeTheInvariantCulture) {
    EXPECT_EQ(ParseInt32(" -7 "), -7);
    EXPECT_EQ(ParseInt32("+12"), 12);
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    for (const char* bad : {"", " ", "1.0", "1,000", "0x10", "1e3", "--1", "1 2"}) {
        EXPECT_THROW(ParseInt32(bad), ParseError) << bad;
    }
    // One above the largest 32-bit value: the text is well formed, so this is an overflow and not
    // a parse error.
    EXPECT_THROW(ParseInt32("2147483648"), OverflowError);
    EXPECT_THROW(ParseInt64("99999999999999999999999"), OverflowError);
    EXPECT_EQ(ParseDouble("1,234.5"), 1234.5);
    EXPECT_EQ(ParseDouble(" -1.5e3 "), -1500);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    // 1e300 fits a double but not a float, and becomes infinity instead of throwing.
    EXPECT_TRUE(std::isinf(ParseFloat("1e300")));
    EXPECT_TRUE(std::isinf(ParseDouble("-Infinity")));
    EXPECT_TRUE(std::isnan(ParseDouble("NaN")));
    EXPECT_THROW(ParseDouble(",5"), ParseError);
    EXPECT_THROW(ParseDouble("1e"), ParseError);
    EXPECT_THROW(ParseDouble("1e999"), OverflowError);
    // Out of range is judged by the size of the number, not by how its exponent is written.
    const std::string zeros(400, '0');
    // This is 10 to the power 399, too large for a double although its written exponent is
    // negative.
    EXPECT_THROW(ParseDouble("1" + zeros + "e-1"), OverflowError);
    EXPECT_EQ(ParseDouble("0." + zeros + "1"), 0.0);
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
    // The exponent has more digits than a 64-bit integer holds, yet the result must still be an
    // overflow here and zero in the next check.
    EXPECT_THROW(ParseDouble("0.001e99999999999999999999"), OverflowError);
    EXPECT_EQ(ParseDouble("1000e-99999999999999999999"), 0.0);
    EXPECT_TRUE(ParseBool(" TRUE "));
    EXPECT_FALSE(ParseBool("false"));
    EXPECT_THROW(ParseBool("1"), ParseError);
}

TEST(Number, RoundsHalfToEvenAndChecksTheRange) {
    EXPECT_EQ(RoundToInt32(2.5), 2);
    EXPECT_EQ(RoundToInt32(3.5), 4);
    EXPECT_EQ(RoundToInt32(-2.5), -2);
    EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
    // The half rounds to the even neighbour, -2147483648, which still fits. At the upper end
    // 2147483647.5 rounds to 2147483648, which does not.
    EXPECT_EQ(RoundToInt32(-2147483648.5), INT32_MIN);
    EXPECT_THROW(RoundToInt32(2147483647.5), OverflowError);
    EXPECT_THROW(RoundToInt32(std::nan("")), OverflowError);
    EXPECT_EQ(RoundToInt64(2.5), 2);
    EXPECT_THROW(RoundToInt64(1e19), OverflowError);
}

}  // namespace
}  // namespace sol
