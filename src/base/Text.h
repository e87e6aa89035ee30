#pragma once
/// Text helpers over UTF-8: splitting, trimming, joining, code points and their classes.
/// Nothing here reads the C locale, so results are the same on every machine.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sol {

/// Bytes of a file, a download or a cipher; texts are UTF-8 in std::string.
using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

namespace Utf8 {

/// The code points of UTF-8 text; an invalid sequence becomes U+FFFD.
std::u32string Decode(std::string_view text);
/// UTF-8 of code points.
std::string Encode(std::u32string_view points);
void Append(std::string& out, char32_t point);
/// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string Sanitize(std::string_view text);
/// The length in UTF-16 units, the unit that length limits of stored texts count in.
std::size_t Utf16Length(std::string_view text);

/// White space as Unicode defines it (blank, tabs, line breaks, no-break and ideographic spaces).
bool IsWhiteSpace(char32_t point);
/// A numeral of any script: decimal digits, letter numerals (Roman) and other numerals
/// (superscripts, fractions, circled numbers). Only ASCII digits parse as numbers.
bool IsNumber(char32_t point);

std::string_view Trim(std::string_view text);
/// Removes leading and trailing characters that are in `chars` (ASCII only).
std::string_view TrimChars(std::string_view text, std::string_view chars);

/// Splits at every separator; empty pieces are kept unless asked otherwise.
std::vector<std::string> Split(std::string_view text, char separator, bool keepEmpty = true);
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool keepEmpty = true);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);

}  // namespace Utf8
}  // namespace sol
