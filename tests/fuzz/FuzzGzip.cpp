// Server replies and the compressed version list are gzip: bytes inflate or fail cleanly,
// and what deflates inflates back to itself.
#include "FuzzInput.h"
#include "base/Error.h"
#include "base/Gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sol;
    (void)fuzz::AsText(data, size);
    const Bytes input(data, data + size);
    try {
        (void)Gzip::Decompress(input);
    } catch (const Error&) {
    }
    fuzz::Require(Gzip::Decompress(Gzip::Compress(input)) == input);
    return 0;
}
