/*
 * Composes SVG as plain strings: SvgBody takes the drawing out of a source document, Place wraps
 * it in a transformed group and SvgDocument puts a new root element around the result.
 */
#include "SvgText.h"

#include <cstdio>
#include <stdexcept>

namespace content {

// Zeros go first, then a bare point: 2.50 becomes 2.5 and 3.00 becomes 3, while 100.00 gives 100
// because the loop stops at the point.
std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string SvgDocument(double width, double height, const std::string& body, const std::string& viewBox) {
    const std::string box = viewBox.empty() ? "0 0 " + Number(width) + " " + Number(height) : viewBox;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
           "\" viewBox=\"" + box + "\">" + body + "</svg>";
}

std::string SvgBody(const std::string& document) {
    const auto open = document.find("<svg");
    const auto openEnd = open == std::string::npos ? open : document.find('>', open);
    const auto close = document.rfind("</svg>");
    // A closing tag found before openEnd would make the unsigned length below wrap around.
    if (openEnd == std::string::npos || close == std::string::npos || close < openEnd) {
        throw std::runtime_error("not an SVG document");
    }
    return document.substr(openEnd + 1, close - openEnd - 1);
}

// Scaling applies before the shift: with sw 100, w 50 and x 10, a point at 100 lands at 60.
// Neither sw nor sh may be zero.
std::string Place(const std::string& body, double sw, double sh, double x, double y, double w, double h,
                  const std::string& attributes) {
    return "<g transform=\"translate(" + Number(x) + " " + Number(y) + ") scale(" + Number(w / sw) + " " +
           Number(h / sh) + ")\" " + attributes + ">" + body + "</g>";
}

// A single pass, so the ampersand of an inserted entity is not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace content
