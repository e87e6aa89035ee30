/*
 * Checks how table cells become numbers, bools and lists, how a line is cut into cells, and how a
 * RecordReader is held to its slice of a byte buffer.
 */
#include <gtest/gtest.h>

#include "base/Error.h"
#include "base/TableCells.h"

namespace sol {
namespace {

TEST(TableCells, NumbersAreInvariantAndBadCellsAreRefused) {
    EXPECT_FLOAT_EQ(cells::ToFloat(" 0.5 "), 0.5f);
    EXPECT_FLOAT_EQ(cells::ToFloat("1,000.25"), 1000.25f);
    EXPECT_FLOAT_EQ(cells::ToFloat("2-"), -2.0f);
    EXPECT_EQ(cells::ToInt(" +12 "), 12);
    EXPECT_TRUE(cells::ToBool(" true"));
    EXPECT_FALSE(cells::ToBool("FALSE"));
    EXPECT_EQ(cells::ToIntList("1|2,3"), (std::vector<int>{1, 2, 3}));
    // A whole number written with a zero fraction passes in a list, while 2.5 is refused further
    // down.
    EXPECT_EQ(cells::ToIntList("5.0"), (std::vector<int>{5}));
    EXPECT_EQ(cells::ToFloatList("0.5|2"), (std::vector<float>{0.5f, 2}));
    for (const char* bad : {"", "1.5", "1e3", "x", "12abc", "+-5", "- 5"})
        EXPECT_THROW(cells::ToInt(bad), ParseError) << bad;
    for (const char* bad : {"", "1e3", "1.2.3", "-"})
        EXPECT_THROW(cells::ToFloat(bad), ParseError) << bad;
    EXPECT_THROW(cells::ToBool("1"), ParseError);
    EXPECT_THROW(cells::ToIntList("1,,2"), ParseError);
    EXPECT_THROW(cells::ToIntList("1|2.5"), ParseError);
}

TEST(TableCells, RowsCutAtTabsWithQuotesTrimmedAndRecordsStayInside) {
    auto row = cells::Cut("\"#\"\t7\t\t\"click\"\t0.8");
    EXPECT_EQ(row, (std::vector<std::string>{"#", "7", "", "click", "0.8"}));
    // Reading past the last cell gives an empty text, not an error.
    EXPECT_EQ(cells::At(row, 9), "");
    // The first byte is the number 5, the second the text's length, 3, and the rest its letters.
    const Bytes bytes{0x05, 0x03, 'a', 'b', 'c'};
    cells::RecordReader reader(bytes, 0, 5);
    int length = 0;
    reader.Read(length);
    std::string text;
    reader.Read(text);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(text, "abc");
    EXPECT_THROW(cells::RecordReader(bytes, 3, 5), ParseError);
    // This record covers only the length byte and 'a'. The buffer does hold all three letters, but
    // the read must stop at the record's end.
    cells::RecordReader shortRecord(bytes, 1, 2);
    EXPECT_THROW(shortRecord.Read(text), ParseError) << "a text longer than its record";
}

}  // namespace
}  // namespace sol
