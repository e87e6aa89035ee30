/*
 * Turns the text of layout attributes into numbers, colours, vectors and rectangles, and throws
 * ParseError when the text does not fit. Readers of several numbers share one path: Split cuts the
 * text, ToFloats checks the count, and ToFloat must consume each piece whole. The ParseField
 * overloads then place the numbers, so a malformed text throws before out is written. No state is
 * kept between calls, and the context goes unused.
 */
#include "engine/scene/FieldText.h"

#include <charconv>

namespace sol::text {

// The result is a view into the same characters, so the caller's text must outlive it. Text made
// of blanks alone comes back empty.
std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Empty pieces are kept: "1,,3" gives three pieces and an empty text gives one empty piece, so the
// result always has at least one item.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        auto end = text.find(separator, start);
        out.push_back(Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

float ToFloat(std::string_view text) {
    text = Trim(text);
    // std::from_chars refuses a leading plus sign, so one is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading has to reach the end of the text: "12px" stops at the 'p' and throws instead of
    // giving 12.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw ParseError("not a number: '" + std::string(text) + "'");
    }
    return value;
}

std::int64_t ToInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw ParseError("not a whole number: '" + std::string(text) + "'");
    }
    return value;
}

bool ToBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw ParseError("not true or false: '" + std::string(text) + "'");
}

std::vector<float> ToFloats(std::string_view text, std::size_t minimum, std::size_t maximum) {
    auto pieces = Split(text, ',');
    // This counts pieces, not valid numbers: "1,,3" passes as three and then throws in ToFloat on
    // the empty one.
    if (pieces.size() < minimum || pieces.size() > maximum) {
        throw ParseError("expected " + std::to_string(minimum) +
                         (minimum == maximum ? "" : "-" + std::to_string(maximum)) + " numbers: '" + std::string(text) +
                         "'");
    }
    std::vector<float> out;
    for (auto piece : pieces)
        out.push_back(ToFloat(piece));
    return out;
}

Color ToColor(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        auto digits = text.substr(1);
        std::uint32_t value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // Eight hex digits just fill the 32-bit value. The length test also refuses short forms
        // such as "#fff".
        if (ec != std::errc() || end != digits.data() + digits.size() || (digits.size() != 6 && digits.size() != 8)) {
            throw ParseError("not a colour: '" + std::string(text) + "'");
        }
        if (digits.size() == 6) return Color::Hex(value);
        // For "#ff000080" the shift leaves ff0000 as the colour, and the low byte 80 (128) becomes
        // an alpha of 128 / 255, about 0.5.
        return Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
    }
    auto v = ToFloats(text, 3, 4);
    return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

}  // namespace sol::text

namespace sol {

void ParseField(std::string_view text, Vec2& out, FieldContext&) {
    auto v = text::ToFloats(text, 2, 2);
    out = {v[0], v[1]};
}
void ParseField(std::string_view text, Vec3& out, FieldContext&) {
    auto v = text::ToFloats(text, 2, 3);
    out = {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
}
void ParseField(std::string_view text, Vec4& out, FieldContext&) {
    auto v = text::ToFloats(text, 4, 4);
    out = {v[0], v[1], v[2], v[3]};
}
void ParseField(std::string_view text, Rect& out, FieldContext&) {
    auto v = text::ToFloats(text, 4, 4);
    out = {v[0], v[1], v[2], v[3]};
}

}  // namespace sol
