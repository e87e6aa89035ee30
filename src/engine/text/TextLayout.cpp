/*
 * Lays out text of one size and weight, with colour as its only markup, and can turn the result
 * into mesh quads. LayoutText strips the tags into plain text and colour spans, breaks the lines,
 * once per trial when best fit is on and again at the final size, and then places the glyphs on
 * one shared page. Byte offsets into the plain text link breaks, spans and glyphs.
 * PreferredTextSize takes the same path but stops after breaking, so it rasterises nothing. Lines
 * are measured in pixels; extents and quads are in canvas units, with y up.
 */
#include "engine/text/TextLayout.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "engine/render/Mesh.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphPage.h"

namespace sol {
namespace {

using text::Face;
using text::FontLibrary;
using text::GlyphPages;

// Covers the bytes from begin up to but not including end, counted in the plain text without its
// tags.
struct ColorSpan {
    int begin, end;
    Color color;
};

// Spans may nest, and bytes outside all of them take the style's colour.
struct Plain {
    std::string text;
    std::vector<ColorSpan> colors;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa"; nothing for anything else, which then shows as written.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    // Each step reads two digits; the lengths allowed above leave three or four whole pairs.
    for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[k] = (hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// Removes colour tags and records where each colour applies: "a<color=#ff0000>b</color>c" becomes
// "abc" with a span from 1 to 2. Any other tag, a bad colour or a "</color>" with nothing open
// stays in the text.
Plain ParseMarkup(std::string_view in, bool rich) {
    Plain out;
    if (!rich) {
        out.text = in;
        return out;
    }
    std::vector<std::pair<int, Color>> open;  // start byte in the plain text, colour
    size_t i = 0;
    while (i < in.size()) {
        if (in[i] == '<') {
            const size_t close = in.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = in.substr(i + 1, close - i - 1);
                if (tag.substr(0, 6) == "color=") {
                    if (auto c = ParseColor(tag.substr(6))) {
                        open.push_back({static_cast<int>(out.text.size()), *c});
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && !open.empty()) {
                    // A closing tag ends the colour opened last, so an inner span is recorded
                    // before the one around it.
                    out.colors.push_back({open.back().first, static_cast<int>(out.text.size()), open.back().second});
                    open.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        out.text += in[i++];
    }
    // An unclosed colour runs to the end.
    for (auto& [start, color] : open)
        out.colors.push_back({start, static_cast<int>(out.text.size()), color});
    return out;
}

// Reads one UTF-8 character and reports how many bytes its lead byte announces. E3 81 82 gives (3
// << 12) | (1 << 6) | 2, which is 0x3042, with length 3. A byte that cannot lead a character has
// length 1, so callers still move forward.
char32_t DecodeAt(const std::string& s, size_t i, size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) -> unsigned {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) & 0x3f : 0;
    };
    if (b < 0x80) return length = 1, b;
    if ((b >> 5) == 6) return length = 2, ((b & 0x1f) << 6) | cont(1);
    if ((b >> 4) == 14) return length = 3, ((b & 0x0f) << 12) | (cont(1) << 6) | cont(2);
    if ((b >> 3) == 30) return length = 4, ((b & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
    return length = 1, 0xfffd;
}

// Needs no size or line metrics of its own, since all glyphs of a layout share those in Lines.
struct Shaped {
    Face* face;
    unsigned glyph;
    float advance, xOffset, yOffset;  // pixels
    int cluster;                      // byte in the plain text
    bool space;
};

struct Line {
    std::vector<Shaped> glyphs;
    float width = 0;  // pixels, trailing spaces left out
};

// One ascender and one line height, both from the main face, serve every line, blank ones and
// those with fallback glyphs alike.
struct Lines {
    std::vector<Line> lines;
    float ascender = 0, lineHeight = 0;  // pixels
    int pixelSize = 0;
};

void EnsureLinebreakTables() {
    // Runs init_linebreak once, on the first call.
    static bool ready = [] {
        init_linebreak();
        return true;
    }();
    (void)ready;
}

// Shapes one paragraph (no line feeds) into glyphs, one run per face.
void ShapeParagraph(const std::string& text, size_t begin, size_t end, Face& primary, bool bold, int pixelSize,
                    std::vector<Shaped>& out) {
    auto& library = FontLibrary::Get();
    hb_buffer_t* buffer = hb_buffer_create();
    size_t i = begin;
    while (i < end) {
        size_t len = 0;
        // The first character picks the face for the run; later characters join for as long as the
        // library gives them the same one.
        Face* face = &library.For(DecodeAt(text, i, len), primary, bold);
        size_t runEnd = i + len;
        while (runEnd < end) {
            size_t l = 0;
            char32_t c = DecodeAt(text, runEnd, l);
            // Spaces stay with the run they are in, so a run does not split at every blank.
            if (c != ' ' && &library.For(c, primary, bold) != face) break;
            runEnd += l;
        }
        // Faces are shared between texts, so the size must be set again for each run before
        // HarfBuzz measures.
        face->SetPixelSize(pixelSize);
        hb_buffer_clear_contents(buffer);
        // The offset into the full text makes clusters whole-text byte positions, which index
        // breaks and colour spans directly.
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(i),
                           static_cast<int>(runEnd - i));
        hb_buffer_guess_segment_properties(buffer);
        // Forced after the guess, so clusters rise along the line and the break search can compare
        // neighbours.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_shape(face->hb, buffer, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        const float bolder = face->syntheticBold ? pixelSize / 16.0f : 0;
        for (unsigned g = 0; g < count; ++g) {
            const int cluster = static_cast<int>(info[g].cluster);
            const char ch = text[cluster];
            // HarfBuzz gives 1/64 pixels. Tabs count as spaces, so they too may hang over the edge
            // and are left out of the width at a line's end.
            out.push_back({face, info[g].codepoint, pos[g].x_advance / 64.0f + bolder, pos[g].x_offset / 64.0f,
                           pos[g].y_offset / 64.0f, cluster, ch == ' ' || ch == '\t'});
        }
        i = runEnd;
    }
    hb_buffer_destroy(buffer);
}

// Shapes each paragraph at one size and fills lines greedily up to boxWidth, which is in canvas
// units. A width of 0 or a style without wrapping leaves only the line feeds as breaks.
Lines Break(const TextStyle& style, const std::string& text, float boxWidth, float size) {
    EnsureLinebreakTables();
    Lines result;
    // Sizes are whole pixels and at least 1: size 14 at 1.5 pixels per unit is shaped at 21.
    result.pixelSize = std::max(1, static_cast<int>(std::lround(size * style.pixelsPerUnit)));
    Face& primary = FontLibrary::Get().Primary(style.font, style.bold);
    primary.SetPixelSize(result.pixelSize);
    result.ascender = primary.ft->size->metrics.ascender / 64.0f;
    result.lineHeight = primary.ft->size->metrics.height / 64.0f * style.lineSpacing;
    std::vector<char> breaks(text.size() + 1, LINEBREAK_NOBREAK);
    if (!text.empty())
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), "", breaks.data());
    const float limit = style.wrap && boxWidth > 0 ? boxWidth * style.pixelsPerUnit : 0;

    size_t start = 0;
    // Runs once more when start equals the text's length, so an empty text has one line and a
    // final line feed opens a blank one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::vector<Shaped> glyphs;
        ShapeParagraph(text, start, end, primary, style.bold, result.pixelSize, glyphs);
        // Greedy filling: break at the last allowed place before the line overflows, or
        // inside a word when it is longer than a whole line.
        Line line;
        float pen = 0;
        int lastBreak = -1;  // index in line.glyphs after which a break is allowed
        // Stores the line with its width up to the last visible glyph. The line is moved from, so
        // it needs a new value before it is filled again.
        auto finish = [&](Line& l) {
            float w = 0, penX = 0;
            for (const auto& g : l.glyphs) {
                penX += g.advance;
                if (!g.space) w = penX;
            }
            l.width = w;
            result.lines.push_back(std::move(l));
        };
        for (size_t g = 0; g < glyphs.size(); ++g) {
            const Shaped& s = glyphs[g];
            // The test for an empty line puts at least one glyph on each, so a glyph wider than
            // the limit cannot stall the loop.
            if (limit > 0 && !s.space && pen + s.advance > limit && !line.glyphs.empty()) {
                Line next;
                // Glyphs after the last allowed place move to the next line. If that place is the
                // line's very end, nothing moves and the current glyph starts the next line.
                if (lastBreak >= 0 && lastBreak + 1 < static_cast<int>(line.glyphs.size())) {
                    next.glyphs.assign(line.glyphs.begin() + lastBreak + 1, line.glyphs.end());
                    line.glyphs.resize(lastBreak + 1);
                } else if (lastBreak < 0) {
                    // no allowed place: break inside the word
                }
                finish(line);
                line = std::move(next);
                pen = 0;
                for (const auto& k : line.glyphs)
                    pen += k.advance;
                // The cut was at the latest allowed place, so the carried glyphs hold no earlier
                // one to remember.
                lastBreak = -1;
            }
            line.glyphs.push_back(s);
            pen += s.advance;
            const int nextCluster = g + 1 < glyphs.size() ? glyphs[g + 1].cluster : static_cast<int>(end);
            // Glyphs that share a cluster give no break between them; only the last of them can
            // set lastBreak.
            if (nextCluster > s.cluster && nextCluster - 1 < static_cast<int>(breaks.size()) &&
                breaks[nextCluster - 1] == LINEBREAK_ALLOWBREAK)
                lastBreak = static_cast<int>(line.glyphs.size()) - 1;
        }
        finish(line);
        start = end + 1;
    }
    return result;
}

// Height is the line count times the common line height, so blank lines count in full: 3 lines of
// 30 pixels at 1.5 pixels per unit are 60 units high.
Vec2 Extent(const Lines& lines, float ppu) {
    float w = 0;
    for (const auto& l : lines.lines)
        w = std::max(w, l.width);
    return {w / ppu, lines.lines.size() * lines.lineHeight / ppu};
}

// Compares in canvas units. A box side of 0 sets no bound, and width is ignored without wrapping.
bool Fits(const TextStyle& style, Vec2 extent, Vec2 box) {
    const float slack = 0.5f;  // rounding of pixel metrics
    if (box.x > 0 && style.wrap && extent.x > box.x + slack) return false;
    if (box.y > 0 && extent.y > box.y + slack) return false;
    return true;
}

// Scans all spans for each glyph and returns base when none covers the byte.
Color SpanColor(const Plain& plain, int byte, Color base) {
    Color c = base;
    // The innermost span is the last one opened, which closes first: the shortest match.
    int best = -1;
    // With an outer span from 0 to 10 and an inner one from 3 to 5, byte 4 lies in both and takes
    // the inner colour, 2 bytes being shorter than 10; byte 5 takes the outer one.
    for (const auto& span : plain.colors)
        if (byte >= span.begin && byte < span.end && (best < 0 || span.end - span.begin < best)) {
            best = span.end - span.begin;
            c = span.color;
        }
    return c;
}

}  // namespace

std::string StripMarkup(std::string_view utf8) { return ParseMarkup(utf8, true).text; }

TextLayout LayoutText(const TextStyle& style, std::string_view utf8, Vec2 box) {
    // Checked before any work, since the extents and quads below are divided by this value.
    if (style.pixelsPerUnit <= 0) throw StateError("text needs a positive pixels-per-unit");
    const Plain plain = ParseMarkup(utf8, style.richText);
    float size = style.size;
    Lines lines;
    // Best fit searches between minSize and maxSize and leaves style.size aside. Only whole sizes
    // are tried, halving the range each time, on the footing that a text fitting at one size also
    // fits at smaller ones.
    if (style.bestFit) {
        int lo = static_cast<int>(std::ceil(style.minSize)), hi = static_cast<int>(std::floor(style.maxSize));
        // If no trial fits, the smallest size is kept and layout.fits reports false.
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (Fits(style, Extent(Break(style, plain.text, box.x, static_cast<float>(mid)), style.pixelsPerUnit),
                     box)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // The trials kept only their sizes, so the lines are made once more at the chosen one.
    lines = Break(style, plain.text, box.x, size);

    TextLayout layout;
    layout.fontSize = size;
    layout.lineCount = static_cast<int>(lines.lines.size());
    layout.extent = Extent(lines, style.pixelsPerUnit);
    layout.fits = Fits(style, layout.extent, box);
    const float ppu = style.pixelsPerUnit;
    const float height = box.y > 0 ? box.y : layout.extent.y;
    // Upper edge of the text above the box's bottom, in canvas units. In a box 100 high, text 40
    // high starts at 100, 70 or 40 for upper, middle and lower alignment.
    float top = height;
    if (style.verticalAlign == TextVerticalAlign::Middle) top = (height + layout.extent.y) / 2;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top = layout.extent.y;
    // Without a box width, lines are aligned within the widest line.
    const float width = box.x > 0 ? box.x : layout.extent.x;

    auto& pages = GlyphPages::Get();
    int page = pages.CurrentPage() < 0 ? pages.OpenPage() : pages.CurrentPage();
    // The first pass shares the current page with earlier texts, and the second has a new page to
    // itself. Glyphs are cleared each time because their texture coordinates belong to one page.
    for (int attempt = 0; attempt < 2; ++attempt) {
        layout.glyphs.clear();
        bool full = false;
        for (size_t li = 0; li < lines.lines.size() && !full; ++li) {
            const Line& line = lines.lines[li];
            // Lines are equally high, so the baseline follows from the line's index; top is turned
            // into pixels first, as the metrics are.
            const float baseline = top * ppu - lines.ascender - li * lines.lineHeight;
            float x = 0;
            if (style.align == TextAlign::Center) x = (width * ppu - line.width) / 2;
            if (style.align == TextAlign::Right) x = width * ppu - line.width;
            for (const Shaped& s : line.glyphs) {
                auto image = pages.Find(*s.face, s.glyph, lines.pixelSize, page);
                // An empty result means there is no room on the page. Blank glyphs return an image
                // of zero size instead and only move the pen.
                if (!image) {
                    full = true;
                    break;
                }
                if (image->width > 0 && image->height > 0) {
                    GlyphQuad q;
                    q.rect = {(x + s.xOffset + image->left) / ppu,
                              (baseline + s.yOffset + image->top - image->height) / ppu, image->width / ppu,
                              image->height / ppu};
                    q.uv = image->uv;
                    // A ligature takes the colour of the first byte of its cluster.
                    q.color = SpanColor(plain, s.cluster, style.color);
                    // Counts in the text without tags, so it matches StripMarkup's result when
                    // rich text is on.
                    q.sourceByte = s.cluster;
                    layout.glyphs.push_back(q);
                }
                x += s.advance;
            }
        }
        if (!full) break;
        // The page is full: this layout starts again on a fresh one.
        page = pages.OpenPage();
    }
    layout.texture = pages.PageTexture(page);
    return layout;
}

// Uses style.size even when best fit is on. A maxWidth of 0 measures the text without wrapping.
Vec2 PreferredTextSize(const TextStyle& style, std::string_view utf8, float maxWidth) {
    const Plain plain = ParseMarkup(utf8, style.richText);
    return Extent(Break(style, plain.text, maxWidth, style.size), style.pixelsPerUnit);
}

float CharacterAdvance(const TextStyle& style, char32_t character) {
    // Rounded to whole pixels as in Break, so the advance belongs to the size that is drawn and
    // not to the exact fraction.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * style.pixelsPerUnit)));
    Face& primary = FontLibrary::Get().Primary(style.font, style.bold);
    Face& face = FontLibrary::Get().For(character, primary, style.bold);
    // For may return a face that lacks the character, in which case there is no advance to report.
    if (!face.Has(character)) return 0;
    face.SetPixelSize(pixelSize);
    return hb_font_get_glyph_h_advance(face.hb, FT_Get_Char_Index(face.ft, character)) / 64.0f / style.pixelsPerUnit;
}

// Adds one quad per glyph, moved by origin; the layout itself is unchanged, so it can be appended
// again elsewhere.
void TextLayout::AppendTo(Mesh& mesh, Vec2 origin) const {
    for (const GlyphQuad& g : glyphs) {
        auto v = [&](float x, float y, float u, float t) {
            Vertex out;
            out.position = {origin.x + x, origin.y + y, 0};
            out.color = g.color;
            out.uv0 = {u, t};
            // The corners of the glyph's texture area are the same at all four vertices, so
            // interpolation leaves them constant across the quad.
            out.uv1 = {g.uv.x, g.uv.y};
            out.uv2 = {g.uv.XMax(), g.uv.YMax()};
            return out;
        };
        const Rect& r = g.rect;
        // Corners go from lower left to upper left, upper right and lower right. The lower edge
        // takes the smaller texture y because pages store the bottom row first.
        mesh.AddQuad(v(r.x, r.y, g.uv.x, g.uv.y), v(r.x, r.YMax(), g.uv.x, g.uv.YMax()),
                     v(r.XMax(), r.YMax(), g.uv.XMax(), g.uv.YMax()), v(r.XMax(), r.y, g.uv.XMax(), g.uv.y));
    }
}

}  // namespace sol
