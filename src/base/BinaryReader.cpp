/*
 * Reads and writes packed records in a fixed byte order, whatever the machine's own. Single bytes
 * are read through Next, which checks the end of the range and moves the position, while
 * ReadString checks its count once and copies a block. Records carry no field tags, so values must
 * be read back in the order they were written.
 */
#include "base/BinaryReader.h"

#include <cstring>

#include "base/Error.h"

namespace sol {

// Only a reference to the data is kept, so the data must outlive the reader. The length is
// compared with what is left after the start, because start + length could wrap round.
BinaryReader::BinaryReader(const Bytes& data, std::size_t start, std::size_t length)
    : mData(data), mAt(start), mEnd(start + length) {
    if (start > data.size() || length > data.size() - start) throw ParseError("record outside its data");
}

std::uint8_t BinaryReader::Next() {
    if (mAt >= mEnd) throw ParseError("record cut short");
    return mData[mAt++];
}

std::int32_t BinaryReader::Read7BitEncodedInt() {
    std::uint32_t value = 0;
    int shift = 0;
    while (true) {
        if (shift == 35) throw ParseError("7 bit encoded int is invalid.");
        std::uint8_t byte = Next();
        // The lowest seven bits come first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        if (shift < 32) value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        shift += 7;
        if (!(byte & 0x80)) break;
    }
    return static_cast<std::int32_t>(value);
}

float BinaryReader::ReadSingle() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(Next()) << (8 * i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BinaryReader::ReadBoolean() { return Next() != 0; }

std::string BinaryReader::ReadString() {
    auto count = Read7BitEncodedInt();
    if (count < 0 || static_cast<std::size_t>(count) > Remaining()) throw ParseError("text longer than its record");
    std::string text(mData.begin() + static_cast<std::ptrdiff_t>(mAt),
                     mData.begin() + static_cast<std::ptrdiff_t>(mAt) + count);
    // The position moves by the stored byte count, whatever length the sanitized text has.
    mAt += static_cast<std::size_t>(count);
    return Utf8::Sanitize(text);
}

void BinaryWriter::Write7BitEncodedInt(std::int32_t signedValue) {
    // As an unsigned value it shifts in zeros, so the loop also ends for negative numbers, which
    // take five bytes.
    auto value = static_cast<std::uint32_t>(signedValue);
    while (value >= 0x80) {
        mData.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    mData.push_back(static_cast<std::uint8_t>(value));
}

void BinaryWriter::WriteSingle(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        mData.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void BinaryWriter::WriteString(std::string_view text) {
    Write7BitEncodedInt(static_cast<std::int32_t>(text.size()));
    mData.insert(mData.end(), text.begin(), text.end());
}

void BinaryWriter::WriteRecord(const Bytes& record) {
    Write7BitEncodedInt(static_cast<std::int32_t>(record.size()));
    mData.insert(mData.end(), record.begin(), record.end());
}

}  // namespace sol
