/*
 * Checks how table text becomes rows and how rows become binary records. ParseTextTable reads text
 * by a schema from FindSchema and throws a TableError with a line for a bad row; EncodeBinaryTable
 * turns the parsed rows into bytes. Expected bytes are written as hex so that a mismatch can be
 * read directly.
 */
#include <gtest/gtest.h>

#include "Tables.h"

namespace content {
namespace {

std::string Hex(const std::string& bytes) {
    std::string out;
    char buffer[4];
    // The unsigned type matters: a negative char would be widened to eight hex digits. The buffer
    // holds two digits, a space and the final zero.
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// Seven bits go out per byte, lowest first, and the high bit says that more follow. 300 is 2 * 128
// + 44, so it gives 44 + 128 = AC and then 02. -1 is 32 one bits: four full groups and a rest of
// 0F.
TEST(Tables, SevenBitIntegersAreUnsignedLeb128OfTheTwosComplement) {
    const struct {
        std::int32_t value;
        const char* bytes;
    } cases[] = {{0, "00"}, {127, "7F"}, {128, "80 01"}, {300, "AC 02"}, {-1, "FF FF FF FF 0F"}};
    for (const auto& c : cases) {
        std::string out;
        Append7BitInt(out, c.value);
        EXPECT_EQ(Hex(out), c.bytes) << c.value;
    }
}

TEST(Tables, TextRowsSkipCommentsBlanksAndAnyLineEnd) {
    const TableSchema& schema = *FindSchema("LanguageInfo");
    const auto rows =
        ParseTextTable(schema, "# header\r\n\r\n\t1\t\t\"English\"\tEn\"g\t0\r\n\n\t2\t\tFrench\tFr\t0\t extra\r");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[0].Cell(schema, "Language"), "English");  // quotes at the ends go
    EXPECT_EQ(rows[0].Cell(schema, "Name"), "En\"g");        // an inner quote stays
    EXPECT_EQ(rows[1].line, 5);
}

TEST(Tables, BadRowsNameTheirLine) {
    const struct {
        const char* table;
        const char* text;
        int line;
    } cases[] = {
        {"LanguageInfo", "#\n\t1\t\tEnglish\tEn\n", 2},                        // lacks its last column
        {"LanguageInfo", "\t1\t\tEnglish\tEn\t0\n\t1\t\tFrench\tFr\t0\n", 2},  // repeated id
        {"UIFormInfo", "\t1\t\tModules\tGame\tForm\tFirst\t1\tFalse\n", 1},    // a digit is no boolean
        {"AnimationGroupInfo", "\t1\t\t\t0\t5\t1\t1\n", 1},                    // an empty list
        {"AnimationGroupInfo", "\t1\t\t1|2.5\t0\t5\t1\t1\n", 1},               // a fraction in an integer list
        {"SoundInfo", "\n\n\t7\t\tclick\t1e3\t2\t0\tFalse\togg\n", 3},         // reals have no exponent
        {"SoundInfo", "\tseven\t\tclick\t1\t2\t0\tFalse\togg\n", 1},           // ids are integers
    };
    for (const auto& c : cases) {
        try {
            ParseTextTable(*FindSchema(c.table), c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const TableError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.text << ": " << error.what();
        }
    }
}

TEST(Tables, BinaryRecordsHoldIdThenColumnsWithTheDealFirst) {
    const TableSchema& schema = *FindSchema("DecksInfo");
    // The deal stands in the third cell, which the other tables here leave blank. The length byte
    // does not count itself: 1 + 5 + 1 + 4 + 2 = 13.
    const auto rows = ParseTextTable(schema, "0\t12\tdeal\t1\t1|2\t5\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Cell(schema, "Value"), "deal");
    // length 13: id 12, "deal", type 1, "1|2", "5"
    EXPECT_EQ(Hex(EncodeBinaryTable(schema, rows)), "0D 0C 04 64 65 61 6C 01 03 31 7C 32 01 35");

    const TableSchema& sounds = *FindSchema("SoundInfo");
    const auto soundRows = ParseTextTable(sounds, "\t300\t\tx\t0.5\t2\t0\tTrue\togg\n");
    // id 300, "x", 0.5f little-endian, 2, 0, true, "ogg"
    EXPECT_EQ(Hex(EncodeBinaryTable(sounds, soundRows)), "0F AC 02 01 78 00 00 00 3F 02 00 01 03 6F 67 67");
}

TEST(Tables, EveryLoadedTableHasASchema) {
    const char* names[] = {"ActivityInfo", "AnimationGroupInfo", "AnimationInfo", "BgEffectInfo", "CardBackInfo",
                           "CardSkinInfo", "ChallengeDecksInfo", "ChapterRole",   "DecksInfo",    "DifficultyInfo",
                           "EntityInfo",   "GiftInfo",           "LanguageInfo",  "Reward",       "SceneInfo",
                           "ShopInfo",     "SoundInfo",          "UIFormInfo"};
    // The names are compared by index, so the order of the schemas is fixed too. The size is
    // asserted first to keep the indexing in range.
    ASSERT_EQ(TableSchemas().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(TableSchemas()[i].name, names[i]);
    EXPECT_EQ(FindSchema("ChapterRole")->columns.size(), 16u);
    EXPECT_EQ(FindSchema("Reward")->columns.size(), 12u);
}

}  // namespace
}  // namespace content
