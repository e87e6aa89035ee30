#pragma once
/// Small helpers for writing SVG documents as text: the art steps compose sprites from hand
/// drawn source files and a few generated shapes.
#include <string>

#include "Step.h"

namespace content {

/// A whole document with the given pixel size and view box.
std::string SvgDocument(double width, double height, const std::string& body, const std::string& viewBox = "");
/// The drawing inside a source file: everything between its <svg ...> and </svg>.
std::string SvgBody(const std::string& document);
/// A drawing whose view box is `sw` x `sh` placed into the rectangle (x, y, w, h) of another.
std::string Place(const std::string& body, double sw, double sh, double x, double y, double w, double h,
                  const std::string& attributes = "");
/// Text with XML's five special characters escaped.
std::string Escape(const std::string& text);
std::string Number(double value);

}  // namespace content
