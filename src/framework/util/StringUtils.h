#pragma once
/// Text utilities: the compressed text of the server protocol (UTF-8, one gzip member with a
/// fixed header, standard Base64), size texts, countdowns, name checks, version comparison,
/// Base64 of texts and the string cipher.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Crypto.h"
#include "framework/util/QXString.h"

namespace sol {

enum class TextEncoding { UTF8, ASCII, Latin1 };

class StringUtils {
public:
    /// The gzip header's time bytes and operating system of every compressed text.
    static constexpr std::uint32_t kGzipHeaderTime = 0x20028619;
    static constexpr std::uint8_t kGzipHeaderOs = 255;

    static std::string CompressString(std::string_view text);
    /// Throws ParseError for text that is not Base64 or not gzip; invalid UTF-8 inside becomes
    /// U+FFFD.
    static std::string DecompressString(std::string_view text);
    /// "1023 B", "1.00 KB", "1024.00 KB" (one byte short of a mebibyte), "1.00 MB", "1.00 GB".
    static std::string GetLengthString(std::int64_t length);
    static std::string GetSurplusTime(std::int64_t endMillis, bool showDay);
    static std::string GetSurplusTime(int type, bool showDay);
    static std::string GetHourAndMinAndSec(int seconds) { return QXString::GetHourAndMinAndSec(seconds); }
    static std::string GetMinAndSec(int seconds) { return QXString::GetMinAndSec(seconds); }
    static std::string GetDayAndHourAndMinAndSec(int seconds) { return QXString::GetDayAndHourAndMinAndSec(seconds); }
    static std::string Wrap(std::string_view text) { return QXStringExt::ToWrap(text); }
    static std::string SpecialCharacters(std::string_view text) {
        return QXStringExt::ToBlank(QXStringExt::ToWrap(text));
    }
    template <class T>
    static std::optional<std::vector<T>> GetArray(std::optional<std::string_view> text, char32_t separator) {
        return QXString::ToArray<T>(text, separator);
    }
    template <class T>
    static OrderedMap<T, int> GetDictionary(std::optional<std::string_view> text, char32_t separator) {
        return QXString::ToDictionary<T>(text, separator);
    }
    template <class T1, class T2>
    static std::vector<std::pair<T1, T2>> GetKeyValArray(std::optional<std::string_view> text) {
        return QXString::ToKeyValArray<T1, T2>(text);
    }
    template <class T1, class T2>
    static bool TryGetKeyVal(std::string_view entry, std::pair<T1, T2>& pair) {
        return QXString::TryGetKeyValWith(entry, pair, "StringUtils.GetArray.keyValue.count is error");
    }
    /// Compares the texts by 16-bit unit, not the numbers: "1.0.9" is at least "1.0.10".
    static bool CompareVersion(std::string_view first, std::string_view second);
    static bool IsLegalName(std::string_view text);
    /// The numerals and "-" of a name read as one integer: "level-3b4" gives -34.
    static int GetNumbers(std::string_view text);
    static std::string Base64Encode(std::string_view text) { return Base64Encode(TextEncoding::UTF8, text); }
    static std::string Base64Encode(TextEncoding encoding, std::string_view text);
    static std::string Base64Decode(std::string_view text) { return Base64Decode(TextEncoding::UTF8, text); }
    static std::string Base64Decode(TextEncoding encoding, std::string_view text);
    /// AES-256-CBC with PKCS#7 over the first 32 characters of the key and the vector of the
    /// custom setting "AesIv"; upper-case hexadecimal bytes joined by "-". Throws ArgumentError
    /// for a short key and StateError when the setting is missing.
    static std::string EncryptByAES(std::string_view input, std::string_view key);
    static std::string DecryptByAES(std::string_view input, std::string_view key);
    /// Nothing for an empty text; errors throw.
    static std::optional<std::string> AesEncrypt(std::string_view text, std::string_view key, std::string_view iv,
                                                 Crypto::CipherMode mode, Crypto::Padding padding);
    /// Nothing for an empty text and for every failure.
    static std::optional<std::string> AesDecrypt(std::string_view text, std::string_view key, std::string_view iv,
                                                 Crypto::CipherMode mode, Crypto::Padding padding);
};

}  // namespace sol
