#pragma once
/// The cell rules of the data tables, in both file forms: text rows cut at tabs with double
/// quotes trimmed from both ends of each cell, invariant numbers, True and False, lists cut at
/// ',' or '|'; binary rows of 7-bit encoded integers, little-endian floats, one-byte booleans
/// and length-prefixed UTF-8 texts. The game reads its tables with these rules and the content
/// build checks every table with the same ones, so a row the game would refuse stops the build.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/BinaryReader.h"
#include "base/Text.h"

namespace sol::cells {

std::vector<std::string> Cut(std::string_view row);
/// Decimal digits with an optional leading sign, white space around allowed. Throws
/// ParseError otherwise.
int ToInt(std::string_view cell);
/// The invariant number format: white space around, a sign before or after, '.' as the
/// decimal point, ',' as a group separator, no exponent. Never the device's own format.
float ToFloat(std::string_view cell);
/// True or False in any letter case; digits are refused.
bool ToBool(std::string_view cell);
/// At least one number; an integer list refuses a part with a fraction (5.0 is 5).
std::vector<int> ToIntList(std::string_view cell);
std::vector<float> ToFloatList(std::string_view cell);
/// Cell i of a cut row, or empty text past the end.
const std::string& At(const std::vector<std::string>& cells, size_t i);

/// Reads one column of a text cell into a value of its type.
void Read(std::string_view cell, int& out);
void Read(std::string_view cell, float& out);
void Read(std::string_view cell, bool& out);
void Read(std::string_view cell, std::string& out);
void Read(std::string_view cell, std::vector<int>& out);
void Read(std::string_view cell, std::vector<float>& out);

/// Reads the columns of one binary record, never past its end (a short record throws
/// ParseError); lists are stored as the text of their cell.
class RecordReader {
public:
    RecordReader(const Bytes& data, int start, int length);
    int Read7BitInt() { return mReader.Read7BitEncodedInt(); }
    void Read(int& out) { out = mReader.Read7BitEncodedInt(); }
    void Read(float& out) { out = mReader.ReadSingle(); }
    void Read(bool& out) { out = mReader.ReadBoolean(); }
    void Read(std::string& out) { out = mReader.ReadString(); }
    void Read(std::vector<int>& out) { out = ToIntList(mReader.ReadString()); }
    void Read(std::vector<float>& out) { out = ToFloatList(mReader.ReadString()); }

private:
    BinaryReader mReader;
};

}  // namespace sol::cells
