#pragma once
/// Text shaping as the text component needs it: a request (font, size, text, box, options)
/// comes back as one tight quad per glyph, placed in the box, with texture coordinates into
/// glyph pages. The text folder provides the real one; tests use a simple fake.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Vec.h"

namespace sol {

class Texture;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextRequest {
    std::string font;  // a font name; empty is the main font
    float size = 36;   // canvas units per em
    std::string text;  // UTF-8; with richText, <color=#rrggbb>..</color>, <b>..</b>, <size=N>..</size>
    Vec2 box;          // width and height of the text's rectangle
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;  // break lines to the box width (CJK between any two characters)
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1;
    bool bestFit = false;  // the largest size from minSize to size that fits the box
    float minSize = 10;
    Color color;  // the colour of text with no colour markup
};

struct GlyphQuad {
    Rect rect;  // in the box's space: origin at its bottom-left corner, y up
    Rect uv;
    Color color;
    int page = 0;  // index into TextLayout::pages
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    std::vector<std::shared_ptr<Texture>> pages;
    Vec2 extent;     // width of the longest line and height of all lines, for size fitting
    float size = 0;  // the size used (below the asked one with best fit)
    int lines = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual TextLayout Shape(const TextRequest& request) = 0;
    /// Changes whenever the same request may be shaped otherwise (the text is shown at another
    /// pixel scale), so that texts shaped before are shaped again.
    virtual std::uint64_t Version() const { return 0; }
};

}  // namespace sol
