/*
 * Keeps figures as text by name and moves them through a file of "name value" lines. Numbers
 * become text when they are put and are parsed again when read, so figures from a file and figures
 * put directly behave alike. A name put or read again replaces the earlier value.
 */
#include "Results.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace sol::bench {

void Results::Put(const std::string& name, double value) {
    char text[64];
    // Nine significant digits are kept, so 12345.678912 is stored as 12345.6789.
    std::snprintf(text, sizeof text, "%.9g", value);
    mValues[name] = text;
}

void Results::PutText(const std::string& name, const std::string& text) {
    std::string line = text;
    // A line break inside the text would split the figure into two lines of the file.
    for (char& c : line)
        if (c == '\n') c = ' ';
    mValues[name] = line;
}

std::optional<double> Results::Get(const std::string& name) const {
    auto found = mValues.find(name);
    if (found == mValues.end()) return std::nullopt;
    try {
        // Text that does not start with a number, or one out of range, counts as no figure instead
        // of ending the program.
        return std::stod(found->second);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Results::Text(const std::string& name) const {
    auto found = mValues.find(name);
    return found == mValues.end() ? std::string() : found->second;
}

bool Results::AppendTo(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::app);
    for (const auto& [name, value] : mValues)
        out << name << ' ' << value << '\n';
    return static_cast<bool>(out);
}

bool Results::ReadFrom(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Only the first space separates, so a value may contain spaces but a name must not. Lines
        // without a space are skipped.
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        mValues[line.substr(0, space)] = line.substr(space + 1);
    }
    return true;
}

}  // namespace sol::bench
