#pragma once
/// Lays out UI text into one tight quad per glyph. Glyphs are shaped with the style's font
/// (falling back to a CJK font and then to any installed font that has the character),
/// rasterised at the size they are shown into a shared glyph page, wrapped at the places the
/// Unicode line-breaking rules allow (CJK included), aligned in a box, and optionally shrunk
/// to fit it. Colour markup <color=#rrggbb> or <color=#rrggbbaa> ... </color> tints glyphs.
/// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Vec.h"

namespace sol {

class Texture;
struct Mesh;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    /// A family: "Manrope" for UI text, "Roboto Slab" for titles; others go through fontconfig.
    std::string font = "Manrope";
    /// The font size in canvas units.
    float size = 36;
    bool bold = false;
    Color color;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    /// Off keeps every line as long as its text; on wraps at the box's width.
    bool wrap = true;
    /// Off shows markup tags as they are written.
    bool richText = true;
    /// Shrinks (or grows) the size to the largest whole size from minSize to maxSize that fits.
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    /// A multiple of the font's own line height.
    float lineSpacing = 1;
    /// Screen pixels per canvas unit where the text is shown: glyphs are rasterised at
    /// size x pixelsPerUnit pixels, so that they stay crisp in any window.
    float pixelsPerUnit = 1;
};

struct GlyphQuad {
    /// In the box's space: origin at its bottom-left corner, y up, canvas units.
    Rect rect;
    /// The glyph's own rectangle on the glyph page (texture coordinates).
    Rect uv;
    Color color;
    /// The byte in the source text where the glyph's character starts.
    int sourceByte = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    /// The glyph page all of this layout's glyphs are on.
    std::shared_ptr<Texture> texture;
    /// The size actually used (after best fit).
    float fontSize = 0;
    int lineCount = 0;
    /// The width of the widest line and the height of all lines.
    Vec2 extent;
    /// False when the text is wider or taller than its box at the size used.
    bool fits = true;

    /// Appends each glyph as a quad offset by origin; uv1 and uv2 carry the glyph's own
    /// rectangle (its lower and upper corner) for effects such as the outline.
    void AppendTo(Mesh& mesh, Vec2 origin = {}) const;
};

/// Lays text out in a box of the given size (width 0 or less: no wrapping limit).
TextLayout LayoutText(const TextStyle& style, std::string_view utf8, Vec2 box);
/// The size the text wants: its widest line and its height, wrapped at maxWidth when above 0.
Vec2 PreferredTextSize(const TextStyle& style, std::string_view utf8, float maxWidth = 0);
/// The advance of one character at the style's size in canvas units; 0 for a character no
/// installed font has.
float CharacterAdvance(const TextStyle& style, char32_t character);
/// Markup removed: the text that is shown.
std::string StripMarkup(std::string_view utf8);

}  // namespace sol
