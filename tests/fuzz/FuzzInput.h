#pragma once
// What every fuzz target shares: the input as text, and a quiet log (garbage is expected to
// be reported, and the reports would drown the fuzzer's own output).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace sol::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
    return {reinterpret_cast<const char*>(data), size};
}

/// The input cap of the targets whose inputs are JSON: deep nesting and long texts need far
/// more than libFuzzer's default of 4 KB.
constexpr std::size_t kJsonInputCap = 1 << 20;

/// For LLVMFuzzerInitialize: makes `bytes` the default -max_len. libFuzzer reads its flags
/// after this runs, and a -max_len on the command line still wins.
inline int CapInputsAt(int* argc, char*** argv, std::size_t bytes) {
    static std::vector<char*> args;
    static std::string flag;
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with("-max_len=")) return 0;
    flag = "-max_len=" + std::to_string(bytes);
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}

/// Fails loudly: a fuzzer stops at an abort and keeps the input.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace sol::fuzz
