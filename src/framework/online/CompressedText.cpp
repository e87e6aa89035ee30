#include "framework/online/CompressedText.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "base/Error.h"

namespace sol::CompressedText {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// zlib's window bits plus 16 ask for a gzip header and trailer instead of zlib's own.
constexpr int GzipWindowBits = 15 + 16;
constexpr int GzipMemLevel = 8;

std::string Base64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n =
            (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0})
            out.push_back(Alphabet[(n >> shift) & 63]);
    }
    if (i < bytes.size()) {
        std::uint32_t n = std::uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= std::uint8_t(bytes[i + 1]) << 8;
        out.push_back(Alphabet[(n >> 18) & 63]);
        out.push_back(Alphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? Alphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string FromBase64(std::string_view text) {
    std::array<int, 256> table;
    table.fill(-1);
    for (int k = 0; k < 64; ++k)
        table[static_cast<unsigned char>(Alphabet[k])] = k;
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0, padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || table[static_cast<unsigned char>(c)] < 0) throw ParseError("not Base64 text");
        buffer = (buffer << 6) | table[static_cast<unsigned char>(c)];
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    if (padding > 2 || (text.size() % 4) != 0) throw ParseError("not Base64 text");
    return out;
}

}  // namespace

std::string CompressString(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, GzipMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw StateError("gzip could not start");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw StateError("gzip could not finish");
    return Base64(out);
}

std::string DecompressString(std::string_view base64) {
    std::string packed = FromBase64(base64);
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) throw StateError("gunzip could not start");
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    std::array<char, 16384> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk.data(), chunk.size() - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) throw ParseError("not gzip data");
    return out;
}

}  // namespace sol::CompressedText
