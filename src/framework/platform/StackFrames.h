#pragma once
/// Splits a stack-trace text into frames for the crash report. Seam: the framework's text
/// helpers will own this parser; until they land it lives here.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sol {

/// One frame with "class", "method", "file" and "line" (decimal digits; "0" and the class as
/// the file when the frame names no file).
using StackFrame = std::map<std::string, std::string>;

/// Reads lines of the form "Class.Method (args) (at File:Line)" or "at Class.Method(args) in
/// File:Line"; lines that are no frame are skipped.
std::vector<StackFrame> ParseStackTraceString(std::string_view stack);

}  // namespace sol
