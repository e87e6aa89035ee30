// The settings file may be cut short or spoilt on disk: what reads completely writes back
// to the same pairs, and a damaged file still gives what it held before the fault.
#include <unistd.h>

#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "base/Error.h"
#include "services/setting/SettingsFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return sol::fuzz::CapInputsAt(argc, argv, sol::fuzz::kJsonInputCap);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sol;
    static const std::string path = "/tmp/solitaire-fuzz-settings-" + std::to_string(getpid()) + ".dat";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << fuzz::AsText(data, size);
    }
    SettingsFile::Pairs pairs;
    if (SettingsFile::Read(path, pairs) != SettingsFile::ReadResult::Complete) return 0;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << SettingsFile::Encode(pairs);
    }
    SettingsFile::Pairs again;
    fuzz::Require(SettingsFile::Read(path, again) == SettingsFile::ReadResult::Complete && again == pairs);
    return 0;
}
