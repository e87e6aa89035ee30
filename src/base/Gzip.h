#pragma once
/// gzip members (RFC 1952) over zlib. Compression writes one member with a header chosen by
/// the caller; decompression reads any valid member, or several in a row.
#include <cstdint>

#include "base/Text.h"

namespace sol::Gzip {

struct Header {
    /// The four modification-time bytes; 0 means "no time".
    std::uint32_t time = 0;
    /// The operating-system byte; 255 is "unknown".
    std::uint8_t os = 255;
};

/// Deflate at zlib's default level into one member with exactly this header.
Bytes Compress(const Bytes& data, Header header = {});
/// The data of every member in a row; throws ParseError on anything that is not gzip, on a
/// wrong check sum or length, and on a member cut short.
Bytes Decompress(const Bytes& data);

}  // namespace sol::Gzip
