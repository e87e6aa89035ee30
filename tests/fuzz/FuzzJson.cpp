// JSON from servers, platform messages and stored records: a text either fails with the
// project's ParseError or reads into a value that writes back to the same value.
#include "FuzzInput.h"
#include "base/Error.h"
#include "base/Value.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return sol::fuzz::CapInputsAt(argc, argv, sol::fuzz::kJsonInputCap);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sol;
    const auto text = fuzz::AsText(data, size);
    Value value;
    try {
        value = Value::Parse(text);
    } catch (const Error&) {
        return 0;
    }
    const Value again = Value::Parse(value.Dump());
    fuzz::Require(again == value);
    return 0;
}
