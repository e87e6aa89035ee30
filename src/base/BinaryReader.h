#pragma once
/// Reading and writing the binary form of data tables and other packed records: 7-bit encoded
/// integers (unsigned LEB128 of the 32-bit value, at most five bytes), little-endian 32-bit
/// floats, one-byte truth values, and texts as a 7-bit byte count followed by UTF-8.
#include <cstdint>
#include <string>

#include "base/Text.h"

namespace sol {

class BinaryReader {
public:
    /// Reads `length` bytes of `data` from `start`; reading past them throws ParseError.
    BinaryReader(const Bytes& data, std::size_t start, std::size_t length);
    explicit BinaryReader(const Bytes& data) : BinaryReader(data, 0, data.size()) {}

    /// Throws ParseError "7 bit encoded int is invalid." for more than five bytes.
    std::int32_t Read7BitEncodedInt();
    std::int32_t ReadInt32() { return Read7BitEncodedInt(); }
    float ReadSingle();
    bool ReadBoolean();
    std::string ReadString();
    std::size_t Position() const { return mAt; }
    std::size_t Remaining() const { return mEnd - mAt; }

private:
    std::uint8_t Next();
    const Bytes& mData;
    std::size_t mAt;
    std::size_t mEnd;
};

class BinaryWriter {
public:
    void Write7BitEncodedInt(std::int32_t value);
    void WriteSingle(float value);
    void WriteBoolean(bool value) { mData.push_back(value ? 1 : 0); }
    void WriteString(std::string_view text);
    /// Appends a whole record: its length, then its bytes.
    void WriteRecord(const Bytes& record);
    const Bytes& Data() const { return mData; }

private:
    Bytes mData;
};

}  // namespace sol
