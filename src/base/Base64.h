#pragma once
/// Base64 with the standard alphabet and "=" padding.
#include <string>
#include <string_view>

#include "base/Text.h"

namespace sol::Base64 {

/// No line breaks are written.
std::string Encode(const Bytes& data);
inline std::string Encode(std::string_view text) { return Encode(ToBytes(text)); }
/// White space anywhere is skipped; wrong characters or wrong padding throw ParseError.
Bytes Decode(std::string_view text);

}  // namespace sol::Base64
