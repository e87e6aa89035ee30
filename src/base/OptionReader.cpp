/*
 * Matches command-line words against a list of options filled in beforehand through Stop and
 * Value. Read walks the words in order, passes each value to its option's function and returns at
 * the first switch or fault, so values taken earlier have already had their effect.
 */
#include "base/OptionReader.h"

#include <algorithm>
#include <utility>

namespace sol {

void OptionReader::Stop(std::string name) { mOptions.push_back({std::move(name), {}, {}}); }

void OptionReader::Value(std::string name, std::string what, Take take) {
    mOptions.push_back({std::move(name), std::move(what), std::move(take)});
}

OptionReader::Outcome OptionReader::Read(int argc, const char* const* argv) const {
    Outcome outcome;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // If a name was added twice, the first one wins.
        const auto option =
            std::find_if(mOptions.begin(), mOptions.end(), [&](const Option& o) { return o.name == word; });
        if (option == mOptions.end()) {
            outcome.error = "unknown option '" + std::string(word) + "' (try --help)";
            return outcome;
        }
        if (!option->take) {
            outcome.stoppedAt = option->name;
            return outcome;
        }
        // Steps over the value word whatever it looks like, so an option name standing here is
        // taken as the value.
        const std::string_view value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
        if (value.empty()) {
            outcome.error = option->name + " needs " + option->what;
            return outcome;
        }
        outcome.error = option->take(value);
        if (!outcome.error.empty()) return outcome;
    }
    return outcome;
}

}  // namespace sol
