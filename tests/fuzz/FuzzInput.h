#pragma once
// What every fuzz target shares: the input as text, and a quiet log (garbage is expected to
// be reported, and the reports would drown the fuzzer's own output).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Log.h"

namespace sol::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

/// Fails loudly: a fuzzer stops at an abort and keeps the input.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace sol::fuzz
