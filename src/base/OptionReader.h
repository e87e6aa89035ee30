#pragma once
/// Reads a program's command line: switches that end the reading (--help, --version) and
/// options followed by a value, each value handed to the caller's function. The first fault
/// ends the reading with one line that says what it was, for the program to print.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sol {

class OptionReader {
public:
    /// Takes an option's value; returns what is wrong with it, or an empty text when it is good.
    using Take = std::function<std::string(std::string_view value)>;

    /// What came of reading: the switch that ended it (empty when every word was read), or
    /// the fault (empty when there was none).
    struct Outcome {
        std::string stoppedAt;
        std::string error;
    };

    /// A switch that ends the reading when met; what follows it is not read.
    void Stop(std::string name);
    /// An option followed by a value, such as `--size 540x960`. A missing or empty value fails
    /// with "NAME needs WHAT", where `what` says what it should be ("a folder").
    void Value(std::string name, std::string what, Take take);

    /// Reads argv[1] to argv[argc - 1] in order; a word that names no option is a fault.
    Outcome Read(int argc, const char* const* argv) const;

private:
    struct Option {
        std::string name;
        std::string what;
        Take take;  // empty for a switch that stops
    };
    std::vector<Option> mOptions;
};

}  // namespace sol
