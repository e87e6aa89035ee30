// Dictionaries can arrive with an update: a text is taken or refused, never more.
#include "FuzzInput.h"
#include "base/Error.h"
#include "framework/data/DataTableExtension.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"

// Hands raw bytes as dictionary text to the JSON localization helper, after raising the default
// input cap so that long texts get through. Each run builds its own components and absorbs only
// the project's errors.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return sol::fuzz::CapInputsAt(argc, argv, sol::fuzz::kJsonInputCap);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sol;
    const auto text = fuzz::AsText(data, size);
    EventComponent events;
    ResourceComponent resources(events);
    // Declared after the two components it is given, so it is destroyed before them.
    LocalizationComponent localization(events, resources);
    LocalizationJsonHelper parser;
    try {
        parser.ParseData(localization, text, nullptr);
    } catch (const Error&) {
    }
    return 0;
}
