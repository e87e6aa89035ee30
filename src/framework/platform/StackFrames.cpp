/*
 * Turns a stack-trace text into frames, one line at a time. ParseStackTraceString cuts each line
 * at its first bracket, takes class and method from the part before it, and lets SplitLocation
 * read file and line from the rest.
 */
#include "framework/platform/StackFrames.h"

#include <cctype>

namespace sol {
namespace {

std::string_view Trim(std::string_view text) {
    // The cast matters because isspace and isdigit are undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// "File:Line" into its two parts; a text without a line number keeps "0".
void SplitLocation(std::string_view location, std::string& file, std::string& line) {
    location = Trim(location);
    auto colon = location.rfind(':');
    // Searching from the right keeps a drive colon in the file: "C:/a.cs:12" gives "C:/a.cs" and
    // "12", while "C:/a.cs" stays whole.
    if (colon != std::string_view::npos && AllDigits(location.substr(colon + 1))) {
        file = std::string(location.substr(0, colon));
        line = std::string(location.substr(colon + 1));
    } else if (!location.empty()) {
        file = std::string(location);
    }
}

}  // namespace

// For example, "at Game.Shop.Buy(int) in Shop.cs:12" gives class "Game.Shop", method "Buy", file
// "Shop.cs" and line "12".
std::vector<StackFrame> ParseStackTraceString(std::string_view stack) {
    std::vector<StackFrame> frames;
    while (!stack.empty()) {
        auto end = stack.find('\n');
        auto raw = Trim(stack.substr(0, end));
        stack = end == std::string_view::npos ? std::string_view{} : stack.substr(end + 1);
        if (raw.rfind("at ", 0) == 0) raw = Trim(raw.substr(3));
        auto open = raw.find('(');
        if (open == std::string_view::npos) continue;
        auto qualified = Trim(raw.substr(0, open));
        auto dot = qualified.find_last_of(".:");
        if (dot == std::string_view::npos || dot == 0 || dot + 1 >= qualified.size()) continue;
        std::string className(qualified.substr(0, dot));
        // For a "::" separator the search stops at the second colon, so the first is still on the
        // class name.
        if (!className.empty() && className.back() == ':') className.pop_back();
        std::string file = className, line = "0";
        auto rest = raw.substr(open);
        if (auto at = rest.find("(at "); at != std::string_view::npos) {
            auto close = rest.find(')', at);
            // A missing closing bracket takes the rest of the line as the location.
            SplitLocation(rest.substr(at + 4, close == std::string_view::npos ? close : close - at - 4), file, line);
        } else if (auto in = rest.find(" in "); in != std::string_view::npos) {
            SplitLocation(rest.substr(in + 4), file, line);
        }
        frames.push_back(
            {{"class", className}, {"method", std::string(qualified.substr(dot + 1))}, {"file", file}, {"line", line}});
    }
    return frames;
}

}  // namespace sol
