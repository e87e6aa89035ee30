// The version list comes from the update server: it reads or fails cleanly.
#include "FuzzInput.h"
#include "base/Error.h"
#include "base/Record.h"
#include "services/resource/VersionList.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return sol::fuzz::CapInputsAt(argc, argv, sol::fuzz::kJsonInputCap);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sol;
    try {
        const auto list = FromJson<VersionList>(fuzz::AsText(data, size));
        const auto again = FromJson<VersionList>(ToJson(list));
        fuzz::Require(ToJson(again) == ToJson(list));
    } catch (const Error&) {
    }
    return 0;
}
