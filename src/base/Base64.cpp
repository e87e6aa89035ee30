/*
 * Turns bytes into Base64 text and back, 24 bits at a time: three bytes become four characters of
 * six bits each. Encode looks those values up in the alphabet and Decode reverses them with
 * ValueOf. Decode first copies the text without white space, so that its length and padding checks
 * see only meaningful characters.
 */
#include "base/Base64.h"

#include "base/Error.h"

namespace sol::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The results must stay equal to the positions in kAlphabet, or Encode and Decode would disagree;
// -1 marks any other character, "=" included.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Encode(const Bytes& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // The missing low bits are zeros: the single byte 77 gives the values 19 and 16, written
    // "TQ==".
    if (i + 1 == data.size()) {
        std::uint32_t n = data[i] << 16;
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

Bytes Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean.push_back(c);
    }
    if (clean.size() % 4 != 0) throw ParseError("Base64: length is not a multiple of four");
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        // Padding counts only in the last two places of the last group; any earlier "=" reaches
        // ValueOf and fails as a bad character.
        bool last = i + 4 == clean.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            char c = clean[i + k];
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding) throw ParseError("Base64: data after padding");
            v[k] = ValueOf(c);
            if (v[k] < 0) throw ParseError("Base64: bad character");
        }
        if (padding == 1 && clean[i + 2] == '=') throw ParseError("Base64: bad padding");
        std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // Each "=" takes away one output byte, so "TQ==" yields just the byte 77.
        if (padding < 2) out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xff));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(n & 0xff));
    }
    return out;
}

}  // namespace sol::Base64
