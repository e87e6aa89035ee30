#include "base/TableCells.h"

#include <charconv>
#include <cmath>

#include "base/Error.h"

namespace sol::cells {
namespace {

std::string_view TrimSpace(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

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

std::vector<std::string> Cut(std::string_view row) {
    auto parts = Utf8::Split(row, '\t');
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
    // One sign at most: the number reader takes a '-' itself, so a '+' it never sees may not
    // stand before one.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') throw ParseError("not an integer: '" + std::string(cell) + "'");
    }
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
        if (value != std::floor(value) || value < INT32_MIN || value > INT32_MAX)
            throw ParseError("not a whole number: '" + std::string(part) + "'");
        return static_cast<int>(value);
    });
}

std::vector<float> ToFloatList(std::string_view cell) {
    return List<float>(cell, [](std::string_view part) { return static_cast<float>(Invariant(part)); });
}

const std::string& At(const std::vector<std::string>& c, size_t i) {
    static const std::string empty;
    return i < c.size() ? c[i] : empty;
}

void Read(std::string_view cell, int& out) { out = ToInt(cell); }
void Read(std::string_view cell, float& out) { out = ToFloat(cell); }
void Read(std::string_view cell, bool& out) { out = ToBool(cell); }
void Read(std::string_view cell, std::string& out) { out = std::string(cell); }
void Read(std::string_view cell, std::vector<int>& out) { out = ToIntList(cell); }
void Read(std::string_view cell, std::vector<float>& out) { out = ToFloatList(cell); }

namespace {
BinaryReader Bounded(const Bytes& data, int start, int length) {
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > data.size())
        throw ParseError("the record lies outside its table");
    return BinaryReader(data, static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}
}  // namespace

RecordReader::RecordReader(const Bytes& data, int start, int length) : mReader(Bounded(data, start, length)) {}

}  // namespace sol::cells
