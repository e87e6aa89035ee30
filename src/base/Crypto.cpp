/*
 * Wraps OpenSSL's EVP interface so that callers pass and receive byte vectors and failures surface
 * as exceptions. The hashes share Digest, and both AES directions go through Run, which picks the
 * cipher from the key's length and the mode. AesEncrypt pads before calling Run, and AesDecrypt
 * checks and strips the padding afterwards, so both sides must use the same mode and padding. No
 * state is kept between calls.
 */
#include "base/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "base/Error.h"

namespace sol::Crypto {
namespace {

constexpr std::size_t kBlock = 16;

// Owns one OpenSSL context and frees it on every way out, exceptions included. The pointer is null
// if the allocation failed, so users test it first. Copying the struct would free the same context
// twice.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

struct DigestContext {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~DigestContext() { EVP_MD_CTX_free(ctx); }
};

Bytes Digest(const EVP_MD* md, const Bytes& data) {
    DigestContext d;
    // Starts at the largest size a digest can have and is cut to the length OpenSSL reports, 32
    // bytes for SHA-256.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    if (!d.ctx || EVP_DigestInit_ex(d.ctx, md, nullptr) != 1 ||
        EVP_DigestUpdate(d.ctx, data.data(), data.size()) != 1 || EVP_DigestFinal_ex(d.ctx, out.data(), &length) != 1) {
        throw Error("hash failed");
    }
    out.resize(length);
    return out;
}

// CBC falls to the default, and so would CTS, which is why Run refuses it first. CFB is the
// variant with 8-bit feedback; its output differs from full-block CFB, so changing it would make
// existing cipher text unreadable.
const EVP_CIPHER* CipherFor(std::size_t keyBytes, CipherMode mode) {
    switch (keyBytes) {
        case 16:
            switch (mode) {
                case CipherMode::ECB: return EVP_aes_128_ecb();
                case CipherMode::CFB: return EVP_aes_128_cfb8();
                case CipherMode::OFB: return EVP_aes_128_ofb();
                default: return EVP_aes_128_cbc();
            }
        case 24:
            switch (mode) {
                case CipherMode::ECB: return EVP_aes_192_ecb();
                case CipherMode::CFB: return EVP_aes_192_cfb8();
                case CipherMode::OFB: return EVP_aes_192_ofb();
                default: return EVP_aes_192_cbc();
            }
        case 32:
            switch (mode) {
                case CipherMode::ECB: return EVP_aes_256_ecb();
                case CipherMode::CFB: return EVP_aes_256_cfb8();
                case CipherMode::OFB: return EVP_aes_256_ofb();
                default: return EVP_aes_256_cbc();
            }
        default: throw ArgumentError("an AES key has 16, 24 or 32 bytes, not " + std::to_string(keyBytes));
    }
}

// These modes need whole 16-byte blocks; CFB and OFB take any length.
bool IsBlockMode(CipherMode mode) { return mode == CipherMode::CBC || mode == CipherMode::ECB; }

Bytes Run(const Bytes& input, const Bytes& key, const Bytes& iv, CipherMode mode, bool encrypt) {
    if (mode == CipherMode::CTS) throw ArgumentError("AES: cipher-text stealing is not offered");
    const EVP_CIPHER* cipher = CipherFor(key.size(), mode);
    if (mode != CipherMode::ECB && iv.size() != kBlock) throw ArgumentError("AES: the vector must have 16 bytes");
    CipherContext c;
    if (!c.ctx || EVP_CipherInit_ex(c.ctx, cipher, nullptr, key.data(), mode == CipherMode::ECB ? nullptr : iv.data(),
                                    encrypt ? 1 : 0) != 1) {
        throw Error("AES: the cipher did not start");
    }
    // Padding is applied by hand, so that all the paddings behave alike.
    EVP_CIPHER_CTX_set_padding(c.ctx, 0);
    // Leaves room for one block beyond the input, which OpenSSL may ask for; the size is cut below
    // to what both calls wrote.
    Bytes out(input.size() + kBlock);
    int written = 0, tail = 0;
    if (EVP_CipherUpdate(c.ctx, out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(c.ctx, out.data() + written, &tail) != 1) {
        throw Error("AES: the data does not fit the cipher");
    }
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
    return out;
}

}  // namespace

Bytes Sha256(const Bytes& data) { return Digest(EVP_sha256(), data); }
Bytes Sha256(std::string_view text) { return Sha256(ToBytes(text)); }
Bytes Sha1(const Bytes& data) { return Digest(EVP_sha1(), data); }
Bytes Md5(const Bytes& data) { return Digest(EVP_md5(), data); }

std::string Hex(const Bytes& data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (auto b : data) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

Bytes AesEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv, CipherMode mode, Padding padding) {
    Bytes data = plain;
    if (IsBlockMode(mode) || padding != Padding::None) {
        std::size_t fill = kBlock - data.size() % kBlock;
        if (padding == Padding::None) {
            if (data.size() % kBlock != 0) throw ArgumentError("AES: data is not a whole number of blocks");
        } else if (padding == Padding::Zeros) {
            if (data.size() % kBlock != 0) data.resize(data.size() + fill, 0);
        } else {
            // The counted paddings add 1 to 16 bytes: 20 bytes of data get 12 more, and 32 bytes
            // get a whole extra block of 16. The last byte is thus a count in every case, and
            // AesDecrypt can rely on finding one.
            auto random = padding == Padding::ISO10126 ? RandomBytes(fill) : Bytes(fill, 0);
            for (std::size_t i = 0; i + 1 < fill; ++i) {
                // The filler is the count itself for PKCS7, zeros for ANSIX923 and random bytes
                // for ISO10126.
                data.push_back(padding == Padding::PKCS7 ? static_cast<std::uint8_t>(fill) : random[i]);
            }
            data.push_back(static_cast<std::uint8_t>(fill));
        }
    }
    return Run(data, key, iv, mode, true);
}

Bytes AesDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv, CipherMode mode, Padding padding) {
    if (IsBlockMode(mode) && cipher.size() % kBlock != 0) throw Error("AES: cipher text is not whole blocks");
    Bytes data = Run(cipher, key, iv, mode, false);
    // None and Zeros return the data as deciphered. Zero filler stays in it, since it cannot be
    // told from data that ends in zeros.
    switch (padding) {
        case Padding::None:
        case Padding::Zeros: break;
        case Padding::PKCS7:
        case Padding::ANSIX923:
        case Padding::ISO10126: {
            // Must come before back(), which needs at least one byte.
            if (data.empty()) throw Error("AES: broken padding");
            std::size_t fill = data.back();
            if (fill == 0 || fill > kBlock || fill > data.size()) throw Error("AES: broken padding");
            // Looks at the filler before the count byte; for ISO10126 it is random, so only the
            // count can be checked.
            for (std::size_t i = data.size() - fill; i + 1 < data.size(); ++i) {
                if ((padding == Padding::PKCS7 && data[i] != fill) || (padding == Padding::ANSIX923 && data[i] != 0)) {
                    throw Error("AES: broken padding");
                }
            }
            data.resize(data.size() - fill);
            break;
        }
    }
    return data;
}

// The length is in bytes and must not be negative, as it also sizes the buffer.
Bytes Pbkdf2Sha1(std::string_view password, const Bytes& salt, int iterations, int length) {
    Bytes out(static_cast<std::size_t>(length));
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), length, out.data()) != 1) {
        throw Error("key derivation failed");
    }
    return out;
}

Bytes RandomBytes(std::size_t count) {
    Bytes out(count);
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1) throw Error("no random bytes");
    return out;
}

}  // namespace sol::Crypto
