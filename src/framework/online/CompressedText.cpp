/*
 * Compresses text with gzip and then Base64, as gzip output is binary; decompression undoes the
 * two in reverse.
 */
#include "framework/online/CompressedText.h"

#include "base/Base64.h"
#include "base/Gzip.h"

namespace sol::CompressedText {

std::string CompressString(std::string_view text) { return Base64::Encode(Gzip::Compress(ToBytes(text))); }

std::string DecompressString(std::string_view base64) { return ToText(Gzip::Decompress(Base64::Decode(base64))); }

}  // namespace sol::CompressedText
