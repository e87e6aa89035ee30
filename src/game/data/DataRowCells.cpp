/*
 * Turns the cells of text rows and the bytes of binary records into typed column values. A text
 * row is cut once and each cell then goes to the Read overload of its member's type, while a
 * RecordReader moves one position through a record, column after column. The two meet at list
 * columns: a binary record stores a list as text and uses the text list parser. Text that does not
 * fit a number or flag, and a record that ends too soon, throw ParseError.
 */
#include "game/data/DataRowCells.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/Error.h"

namespace sol::game::cells {
namespace {

std::string_view TrimSpace(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// Parses a decimal number by fixed rules instead of the locale's: one sign in front or behind,
// commas skipped before the point, no exponent. "1,234.5-" becomes the digits "1234.5" and returns
// -1234.5, while "1e5", "-5-" and "" throw.
double Invariant(std::string_view cell) {
    std::string_view text = TrimSpace(cell);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        negative = text.back() == '-';
        text.remove_suffix(1);
    }
    std::string digits;
    bool point = false, any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else if (c == ',' && !point) {
            continue;  // a group separator
        } else {
            throw ParseError("not a number: '" + std::string(cell) + "'");
        }
    }
    if (!any) throw ParseError("not a number: '" + std::string(cell) + "'");
    double value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size())
        throw ParseError("not a number: '" + std::string(cell) + "'");
    return negative ? -value : value;
}

// Empty parts are passed on too: "1,,2" has three parts, and an empty cell has one empty part. The
// number parsers given to it below throw on empty text, so a blank list cell is an error and not
// an empty list.
template <class T, class Part>
std::vector<T> List(std::string_view cell, Part part) {
    std::vector<T> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = cell.find_first_of(",|", start);
        out.push_back(part(cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

}  // namespace

// Whole runs of quotes go from both ends and inner ones stay; a cell of quotes alone becomes
// empty, because the second loop stops at begin.
std::vector<std::string> Cut(std::string_view row) {
    auto parts = Text::Split(row, '\t');
    for (auto& cell : parts) {
        size_t begin = 0, end = cell.size();
        while (begin < end && cell[begin] == '"')
            ++begin;
        while (end > begin && cell[end - 1] == '"')
            --end;
        cell = cell.substr(begin, end - begin);
    }
    return parts;
}

int ToInt(std::string_view cell) {
    std::string_view text = TrimSpace(cell);
    // from_chars accepts a leading '-' but not a '+'.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        throw ParseError("not an integer: '" + std::string(cell) + "'");
    return value;
}

float ToFloat(std::string_view cell) { return static_cast<float>(Invariant(cell)); }

bool ToBool(std::string_view cell) {
    std::string lower;
    for (char c : TrimSpace(cell))
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw ParseError("not True or False: '" + std::string(cell) + "'");
}

std::vector<int> ToIntList(std::string_view cell) {
    return List<int>(cell, [](std::string_view part) {
        double value = Invariant(part);
        // Checked before the cast, as converting a double outside the int range is undefined;
        // "3.0" passes as 3 and "3.5" throws.
        if (value != std::floor(value) || value < INT32_MIN || value > INT32_MAX)
            throw ParseError("not a whole number: '" + std::string(part) + "'");
        return static_cast<int>(value);
    });
}

std::vector<float> ToFloatList(std::string_view cell) {
    return List<float>(cell, [](std::string_view part) { return static_cast<float>(Invariant(part)); });
}

const std::string& At(const std::vector<std::string>& c, size_t i) {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return i < c.size() ? c[i] : empty;
}

void Read(std::string_view cell, int& out) { out = ToInt(cell); }
void Read(std::string_view cell, float& out) { out = ToFloat(cell); }
void Read(std::string_view cell, bool& out) { out = ToBool(cell); }
void Read(std::string_view cell, std::string& out) { out = std::string(cell); }
void Read(std::string_view cell, std::vector<int>& out) { out = ToIntList(cell); }
void Read(std::string_view cell, std::vector<float>& out) { out = ToFloatList(cell); }

RecordReader::RecordReader(const Bytes& data, int start, int length)
    : mData(data), mPos(static_cast<std::size_t>(start)), mEnd(static_cast<std::size_t>(start) + length) {
    // A negative start or length wraps in the initializers, so the signs are tested as well as the
    // end. From here on mPos <= mEnd <= data.size() holds.
    if (start < 0 || length < 0 || mEnd > data.size()) throw ParseError("the record lies outside its table");
}

std::uint8_t RecordReader::Next() {
    if (mPos >= mEnd) throw ParseError("the record is shorter than its columns");
    return mData[mPos++];
}

// Reads seven bits per byte, lowest group first, and goes on while the top bit is set: the bytes
// AC 02 give 44 + (2 << 7) = 300. Five bytes are the limit; needing a sixth throws.
int RecordReader::Read7BitInt() {
    std::uint32_t value = 0;
    int shift = 0;
    while (true) {
        if (shift == 35) throw ParseError("7 bit encoded int is invalid.");
        std::uint8_t byte = Next();
        if (shift < 32) value |= static_cast<std::uint32_t>(byte & 0x7f) << shift;  // bits past 32 drop
        shift += 7;
        if (!(byte & 0x80)) return static_cast<int>(value);
    }
}

void RecordReader::Read(float& out) {
    // Built byte by byte, lowest first, so the result does not depend on the machine's byte order.
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(Next()) << (8 * i);
    std::memcpy(&out, &bits, sizeof out);
}

void RecordReader::Read(bool& out) { out = Next() != 0; }

void RecordReader::Read(std::string& out) {
    int length = Read7BitInt();
    // Compares with the bytes left rather than adding to mPos, so a huge length cannot overflow a
    // sum.
    if (length < 0 || static_cast<std::size_t>(length) > mEnd - mPos)
        throw ParseError("the record is shorter than its columns");
    out.assign(reinterpret_cast<const char*>(mData.data() + mPos), static_cast<std::size_t>(length));
    mPos += static_cast<std::size_t>(length);
}

void RecordReader::Read(std::vector<int>& out) {
    std::string text;
    Read(text);
    out = ToIntList(text);
}

void RecordReader::Read(std::vector<float>& out) {
    std::string text;
    Read(text);
    out = ToFloatList(text);
}

}  // namespace sol::game::cells
