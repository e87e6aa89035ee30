#pragma once
/// The protocol's compressed text: the Base64 of the gzip of the text's UTF-8 bytes. Seam:
/// the framework's text utilities will provide these; until they land they live here.
#include <string>
#include <string_view>

namespace sol::CompressedText {

std::string CompressString(std::string_view text);
/// Throws ParseError for text that is not Base64 of gzip data.
std::string DecompressString(std::string_view base64);

}  // namespace sol::CompressedText
