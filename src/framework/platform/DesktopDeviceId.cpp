#include "framework/platform/DesktopDeviceId.h"

#include <algorithm>
#include <cctype>

#include "base/Crypto.h"
#include "base/File.h"
#include "base/Text.h"

namespace sol::DesktopDeviceId {
namespace {

// 128 random bits, written as 32 hex digits.
constexpr std::size_t IdBytes = 16;

bool IsId(std::string_view text) {
    return text.size() == IdBytes * 2 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

std::string LoadOrCreate(const std::string& dataFolder) {
    std::string path = dataFolder + "/" + FileName;
    if (auto kept = File::TryRead(path)) {
        auto id = Utf8::Trim(*kept);
        if (IsId(id)) return std::string(id);
    }
    std::string id = Crypto::Hex(Crypto::RandomBytes(IdBytes));
    File::CreateDirectories(dataFolder);
    File::WriteAtomic(path, id);
    return id;
}

}  // namespace sol::DesktopDeviceId
