#pragma once
/// Hashes and ciphers over OpenSSL: SHA-256, SHA-1 and MD5, AES in the usual block modes with the
/// usual paddings, and PBKDF2 key derivation.
#include <string>
#include <string_view>

#include "base/Text.h"

namespace sol::Crypto {

Bytes Sha256(const Bytes& data);
Bytes Sha256(std::string_view text);
/// For an older key derivation that the deck files are enciphered with; not for new uses.
Bytes Sha1(const Bytes& data);
Bytes Md5(const Bytes& data);
/// Lower-case hexadecimal digits of bytes.
std::string Hex(const Bytes& data);

enum class CipherMode { CBC, ECB, CFB, OFB, CTS };
enum class Padding { None, PKCS7, Zeros, ANSIX923, ISO10126 };

/// AES with a 16-byte block; the key's length (16, 24 or 32 bytes) picks AES-128, -192 or
/// -256. The vector is ignored in ECB and must be 16 bytes otherwise. Throws ArgumentError for
/// bad sizes and Error when the data does not decrypt (a wrong key or broken padding).
Bytes AesEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv, CipherMode mode = CipherMode::CBC,
                 Padding padding = Padding::PKCS7);
Bytes AesDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv, CipherMode mode = CipherMode::CBC,
                 Padding padding = Padding::PKCS7);

/// PBKDF2 with HMAC-SHA1, the common password-to-key derivation.
Bytes Pbkdf2Sha1(std::string_view password, const Bytes& salt, int iterations, int length);

/// Bytes from a good random source, for salts and temporary names.
Bytes RandomBytes(std::size_t count);

}  // namespace sol::Crypto
