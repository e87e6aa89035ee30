#include "base/Text.h"

#include "base/Regex.h"

namespace sol::Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes one code point at `i`, advancing it. Ill-formed input yields one U+FFFD for each
/// maximal piece that could have begun a character: a character cut short by a later byte or
/// by the end of the text is one replacement, not one per byte that arrived.
char32_t Next(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t point = 0;
    // The second byte's range rules out overlong forms, surrogates and points past U+10FFFF
    // before any later byte is read; every later byte is a plain continuation.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, point = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, point = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        bool fits = i + k < text.size() && byte(i + k) >= low && byte(i + k) <= high;
        if (!fits) {
            i += k;
            return kReplacement;
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
        low = 0x80, high = 0xBF;
    }
    i += extra + 1;
    return point;
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(Next(text, i));
    return out;
}

void Append(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

std::string Encode(std::u32string_view points) {
    std::string out;
    out.reserve(points.size());
    for (char32_t point : points)
        Append(out, point);
    return out;
}

std::string Sanitize(std::string_view text) { return Encode(Decode(text)); }

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();)
        length += Next(text, i) >= 0x10000 ? 2 : 1;
    return length;
}

bool IsWhiteSpace(char32_t p) {
    return p == ' ' || (p >= 0x09 && p <= 0x0D) || p == 0x85 || p == 0xA0 || p == 0x1680 ||
           (p >= 0x2000 && p <= 0x200A) || p == 0x2028 || p == 0x2029 || p == 0x202F || p == 0x205F || p == 0x3000;
}

bool IsNumber(char32_t p) {
    if (p < 0x80) return p >= '0' && p <= '9';
    // Any numeral of the Unicode character database (decimal digits, letter and other
    // numerals), as the regular-expression library knows it, rather than a table of our own.
    static const Regex kNumeral(R"(\A\p{N}\z)");
    std::string encoded;
    Append(encoded, p);
    return kNumeral.IsMatch(encoded);
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    // Trim whole code points so that U+3000 and friends go too.
    while (begin < end) {
        std::size_t i = begin;
        if (!IsWhiteSpace(Next(text, i))) break;
        begin = i;
    }
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t i = start;
        if (!IsWhiteSpace(Next(text, i))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::string_view TrimChars(std::string_view text, std::string_view chars) {
    auto begin = text.find_first_not_of(chars);
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(chars);
    return text.substr(begin, end - begin + 1);
}

std::vector<std::string> Split(std::string_view text, char separator, bool keepEmpty) {
    return Split(text, std::string_view(&separator, 1), keepEmpty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool keepEmpty) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        if (keepEmpty || !text.empty()) parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        auto at = text.find(separator, start);
        auto piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (keepEmpty || !piece.empty()) parts.emplace_back(piece);
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLowerAscii(a) == ToLowerAscii(b);
}

}  // namespace sol::Utf8
