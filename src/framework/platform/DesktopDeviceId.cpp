#include "framework/platform/DesktopDeviceId.h"

#include <algorithm>
#include <cctype>

#include "base/Crypto.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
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
    try {
        File::CreateDirectories(dataFolder);
        File::WriteAtomic(path, id);
    } catch (const IoError& e) {
        // Something in the way of the file (a folder of that name, a read-only copy) must not
        // stop the start: the new id names this run, and the next start tries again.
        Log::Warning("the device id could not be kept, this run goes on with a new one: " + std::string(e.what()));
    }
    return id;
}

}  // namespace sol::DesktopDeviceId
