/*
 * Turns texts into other texts and back: compressed, ciphered, re-encoded, or shown as sizes and
 * countdowns. Each conversion goes from text to bytes, through a codec, and back to text, and
 * UTF-8 read back from bytes is sanitized, so callers get well-formed text even from damaged
 * content. The functions keep no state between calls. The countdowns depend on the clock of
 * QXTimeUtils, and the hexadecimal cipher pair reads its vector from the game configuration at
 * each call, so that pair works only once the configuration holds it.
 */
#include "framework/util/StringUtils.h"

#include "base/Base64.h"
#include "base/Error.h"
#include "base/Gzip.h"
#include "base/Number.h"
#include "base/Regex.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXConstant.h"
#include "framework/util/QXTimeUtils.h"

namespace sol {
namespace {

// ASCII and Latin-1 write one byte per character and put "?" for what does not fit: U+00E9 becomes
// the byte E9 in Latin-1 but "?" in ASCII. UTF-8 bytes pass through unchanged.
Bytes Encode(TextEncoding encoding, std::string_view text) {
    if (encoding == TextEncoding::UTF8) return ToBytes(text);
    Bytes out;
    for (char32_t point : Utf8::Decode(text)) {
        char32_t limit = encoding == TextEncoding::ASCII ? 0x7F : 0xFF;
        out.push_back(static_cast<std::uint8_t>(point <= limit ? point : '?'));
    }
    return out;
}

// For Latin-1 each byte is its own code point, so every byte decodes; for ASCII a byte above 7F
// reads as "?".
std::string DecodeText(TextEncoding encoding, const Bytes& bytes) {
    if (encoding == TextEncoding::UTF8) return Utf8::Sanitize(ToText(bytes));
    std::string out;
    for (auto b : bytes)
        Utf8::Append(out, encoding == TextEncoding::ASCII && b > 0x7F ? U'?' : char32_t(b));
    return out;
}

// An absent configuration component and an empty setting end in the same StateError.
std::string AesIv() {
    std::string iv = GameEntryBase::QXConfig ? GameEntryBase::QXConfig->CustomStr(QXConstant::Config::AesIv) : "";
    if (iv.empty()) throw StateError("the string cipher needs the custom setting AesIv");
    return iv;
}

// Counts characters, not bytes: the result is 32 bytes long when the first 32 characters are
// ASCII. Characters after the 32nd have no effect on the cipher.
Bytes CipherKey(std::string_view key) {
    auto points = Utf8::Decode(key);
    if (points.size() < 32) throw ArgumentError("the cipher key needs at least 32 characters");
    return ToBytes(Utf8::Encode(std::u32string_view(points).substr(0, 32)));
}

}  // namespace

std::string StringUtils::CompressString(std::string_view text) {
    // The fixed time and system fields keep the header from varying with the moment or the device.
    return Base64::Encode(Gzip::Compress(ToBytes(text), {kGzipHeaderTime, kGzipHeaderOs}));
}

std::string StringUtils::DecompressString(std::string_view text) {
    return Utf8::Sanitize(ToText(Gzip::Decompress(Base64::Decode(text))));
}

std::string StringUtils::GetLengthString(std::int64_t length) {
    // Negative lengths also leave here, as plain bytes.
    if (length < 1024) return std::to_string(length) + " B";
    float n = static_cast<float>(length);
    // The unit is chosen from the exact integer, before the quotient is rounded to two decimals.
    if (length < 1048576) return QXString::Format("{0:F2} KB", n / 1024.0f);
    if (length < 1073741824) return QXString::Format("{0:F2} MB", n / 1024.0f / 1024.0f);
    return QXString::Format("{0:F2} GB", n / 1024.0f / 1024.0f / 1024.0f);
}

std::string StringUtils::GetSurplusTime(std::int64_t endMillis, bool showDay) {
    // Integer division drops the fraction: 1999 ms left count as 1 second, and 999 ms already give
    // the empty text.
    auto seconds = static_cast<int>((endMillis - QXTimeUtils::CurrentTimeMillis()) / 1000);
    if (seconds <= 0) return "";
    return showDay ? QXString::GetDayAndHourAndMinAndSec(seconds) : QXString::GetHourAndMinAndSec(seconds);
}

// Counts down to the end of the week for type 2, of the month for type 3, and of the day for any
// other type, on the UTC+8 wall clock.
std::string StringUtils::GetSurplusTime(int type, bool showDay) {
    auto now = QXTimeUtils::GetDateTimeM(QXTimeUtils::CurrentTimeMillis());
    int days = 0;
    if (type == 2) {
        int weekday = static_cast<int>(now.DayOfWeek());
        // Sunday is 0 and closes the week, so it has no further days; Wednesday, 3, has 4.
        days = weekday == 0 ? 0 : 7 - weekday;
    } else if (type == 3) {
        days = DateTime::DaysInMonth(now.Year(), now.Month()) - now.Day();
    }
    // Runs from 86400 at midnight down to 1, never 0. On a Wednesday at 22:30:00 with type 2 it is
    // 5400, shown after "4天 " or, without days, as 4 * 86400 + 5400 = 351000 seconds.
    int leftInDay = 86400 - (now.Hour() * 3600 + now.Minute() * 60 + now.Second());
    if (days > 0 && showDay) return std::to_string(days) + "天 " + QXString::GetHourAndMinAndSec(leftInDay);
    return QXString::GetHourAndMinAndSec(days * 86400 + leftInDay);
}

bool StringUtils::CompareVersion(std::string_view first, std::string_view second) {
    // By 16-bit unit: a character beyond the first plane counts as its leading surrogate.
    auto unit = [](char32_t point) { return point >= 0x10000 ? 0xD800 + ((point - 0x10000) >> 10) : point; };
    auto a = Utf8::Decode(first), b = Utf8::Decode(second);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        // U+1F600 counts as D83D and so ranks below U+FF5E, although its code point is larger.
        auto ua = unit(a[i]), ub = unit(b[i]);
        // Two characters of one leading surrogate differ in the trailing one, as code points do.
        return ua != ub ? ua > ub : a[i] > b[i];
    }
    // With one text a prefix of the other, the longer is greater: "1.2" against "1.2.0" gives
    // false, equal texts give true.
    return a.size() >= b.size();
}

bool StringUtils::IsLegalName(std::string_view text) {
    // "\z", not "$": a "$" would also accept a final line feed.
    static const Regex kName("^[一-龥a-zA-Z0-9]+\\z");
    return kName.IsMatch(text);
}

int StringUtils::GetNumbers(std::string_view text) {
    std::string collected;
    for (char32_t point : Utf8::Decode(text)) {
        // Numerals from separate places run together: "3v12" is read as 312.
        if (Utf8::IsNumber(point) || point == '-') Utf8::Append(collected, point);
    }
    return ParseInt32(collected);
}

std::string StringUtils::Base64Encode(TextEncoding encoding, std::string_view text) {
    return Base64::Encode(Encode(encoding, text));
}

std::string StringUtils::Base64Decode(TextEncoding encoding, std::string_view text) {
    return DecodeText(encoding, Base64::Decode(text));
}

std::string StringUtils::EncryptByAES(std::string_view input, std::string_view key) {
    Bytes secret = CipherKey(key);
    Bytes cipher = Crypto::AesEncrypt(ToBytes(input), secret, ToBytes(AesIv()));
    std::string out;
    for (std::size_t i = 0; i < cipher.size(); ++i) {
        if (i) out.push_back('-');
        // "X2" keeps the leading zero, so the bytes 10 and 255 give "0A-FF".
        out += FormatArg(static_cast<unsigned>(cipher[i])).ToString("X2");
    }
    return out;
}

// Reads the form EncryptByAES writes, and also accepts lower-case digits, single digits and blanks
// around a piece. The pieces are parsed before the key is checked, so malformed text is reported
// first.
std::string StringUtils::DecryptByAES(std::string_view input, std::string_view key) {
    Bytes cipher;
    for (auto& piece : Utf8::Split(input, '-')) {
        auto hex = Utf8::Trim(piece);
        if (hex.empty() || hex.size() > 2) throw ParseError("not a hexadecimal byte: " + std::string(piece));
        unsigned value = 0;
        for (char c : hex) {
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) throw ParseError("not a hexadecimal byte: " + std::string(piece));
            // At most two digits reach this, so the value stays within a byte: "1F" gives 1 * 16 +
            // 15 = 31.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        cipher.push_back(static_cast<std::uint8_t>(value));
    }
    Bytes secret = CipherKey(key);
    // The cipher's plain text is read as a stream would read it: a leading byte-order mark
    // names the encoding and is not part of the text.
    std::string text = DecodeText(TextEncoding::UTF8, Crypto::AesDecrypt(cipher, secret, ToBytes(AesIv())));
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

std::optional<std::string> StringUtils::AesEncrypt(std::string_view text, std::string_view key, std::string_view iv,
                                                   Crypto::CipherMode mode, Crypto::Padding padding) {
    if (text.empty()) return std::nullopt;
    // Key and vector go to the cipher whole, not cut to 32 characters as in EncryptByAES, so the
    // caller must supply fitting lengths.
    return Base64::Encode(Crypto::AesEncrypt(ToBytes(text), ToBytes(key), ToBytes(iv), mode, padding));
}

std::optional<std::string> StringUtils::AesDecrypt(std::string_view text, std::string_view key, std::string_view iv,
                                                   Crypto::CipherMode mode, Crypto::Padding padding) {
    if (text.empty()) return std::nullopt;
    // Bad Base64 and cipher errors both end as no value. Unlike DecryptByAES, a leading byte-order
    // mark stays in the text.
    try {
        return DecodeText(TextEncoding::UTF8,
                          Crypto::AesDecrypt(Base64::Decode(text), ToBytes(key), ToBytes(iv), mode, padding));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace sol
