/*
 * Writes values with the binary writer and reads them back in the same order, then checks two
 * failures: reading past the end and an overlong integer.
 */
#include <gtest/gtest.h>

#include "base/BinaryReader.h"
#include "base/Error.h"

namespace sol {
namespace {

TEST(Binary, SevenBitIntegersFloatsAndTextsRoundTrip) {
    BinaryWriter writer;
    writer.Write7BitEncodedInt(300);
    writer.Write7BitEncodedInt(-1);
    writer.WriteSingle(1.5f);
    writer.WriteBoolean(true);
    writer.WriteString("牌 7");
    const Bytes& data = writer.Data();
    // 300 is 2 * 128 + 44, so it gives 44 with the continuation bit, 0xAC, then 0x02. -1 counts as
    // 32 set bits: four full groups of seven, then the last four bits as 0x0F.
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 7), (Bytes{0xAC, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    BinaryReader reader(data);
    EXPECT_EQ(reader.Read7BitEncodedInt(), 300);
    EXPECT_EQ(reader.ReadInt32(), -1);
    EXPECT_EQ(reader.ReadSingle(), 1.5f);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadString(), "牌 7");
    EXPECT_THROW(reader.ReadBoolean(), ParseError);
    // A 32-bit value needs at most five groups of seven bits; here the fifth byte still announces
    // another.
    Bytes tooLong{0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    try {
        BinaryReader(tooLong).Read7BitEncodedInt();
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "7 bit encoded int is invalid.");
    }
}

}  // namespace
}  // namespace sol
