/*
 * Shape works in two passes. The first walks the text, keeps the current colour on a stack, and
 * gathers glyphs into words that flushWord moves onto lines. The second aligns the finished lines
 * in the box and emits one quad for each character that is not a blank. Since width depends only
 * on the count of characters, a test can work out positions by hand.
 */
#include "FakeGlyphs.h"

#include <string>
#include <vector>

namespace sol::test {

TextLayout FakeGlyphs::Shape(const TextRequest& request) {
    ++calls;
    TextLayout out;
    out.size = request.size;
    const float cell = request.size;
    // Words (runs without blanks) with the colour they are in.
    struct Glyph {
        char c;
        Color color;
    };
    std::vector<std::vector<Glyph>> lines(1);
    std::vector<Color> colors{request.color};
    float lineWidth = 0;
    const std::string& text = request.text;
    std::vector<Glyph> word;
    auto flushWord = [&] {
        float width = static_cast<float>(word.size()) * cell;
        // A word carries its leading blank, which counts towards the fit but is dropped at a
        // break. In a box five cells wide, "abc def" has 3 + 4 > 5, so "def" starts a new line
        // with width 3. The lineWidth > 0 test keeps a word too long for the box from leaving an
        // empty line before it.
        if (request.wrap && lineWidth > 0 && lineWidth + width > request.box.x) {
            lines.emplace_back();
            lineWidth = 0;
            if (!word.empty() && word.front().c == ' ') word.erase(word.begin());
            width = static_cast<float>(word.size()) * cell;
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        lineWidth += width;
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (request.richText && text.compare(i, 8, "<color=#") == 0 && i + 15 <= text.size()) {
            colors.push_back(Color::Hex(std::stoul(text.substr(i + 8, 6), nullptr, 16)));
            // The tag is 15 characters long; the loop's own increment takes the last one.
            i += 14;
            continue;
        }
        if (request.richText && text.compare(i, 8, "</color>") == 0) {
            // The request's own colour stays at the bottom, so colors.back() is valid even after a
            // surplus closing tag.
            if (colors.size() > 1) colors.pop_back();
            i += 7;
            continue;
        }
        if (text[i] == '\n') {
            flushWord();
            lines.emplace_back();
            lineWidth = 0;
            continue;
        }
        if (text[i] == ' ') flushWord();
        word.push_back({text[i], colors.back()});
    }
    flushWord();
    out.lines = static_cast<int>(lines.size());
    float height = static_cast<float>(lines.size()) * cell * request.lineSpacing;
    float widest = 0;
    for (auto& line : lines)
        widest = std::max(widest, static_cast<float>(line.size()) * cell);
    out.extent = {widest, height};
    int index = static_cast<int>(request.align);
    // Alignments run left to right, then top to bottom, three to a row.
    const int column = index % 3, row = index / 3;
    float ax = static_cast<float>(column) / 2, ay = static_cast<float>(row) / 2;
    float top = request.box.y - (request.box.y - height) * ay;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float width = static_cast<float>(lines[l].size()) * cell;
        float x = (request.box.x - width) * ax;
        // Y grows upwards and a cell is placed by its lower edge. With a box 100 high, cells of
        // 20, spacing 1 and two lines in the middle row, top is 100 - 60 / 2 = 70 and the lines
        // sit at 50 and 30.
        float y = top - static_cast<float>(l + 1) * cell * request.lineSpacing;
        for (const auto& glyph : lines[l]) {
            if (glyph.c != ' ') out.glyphs.push_back({{x, y, cell, cell}, {0, 0, 1, 1}, glyph.color, 0});
            x += cell;
        }
    }
    return out;
}

}  // namespace sol::test
