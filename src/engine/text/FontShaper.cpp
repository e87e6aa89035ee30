/*
 * Turns a text request into positioned, coloured glyph quads in canvas units, with y pointing up
 * from the bottom of the box. The markup is first stripped, leaving one style record per remaining
 * byte; a Layouter then shapes each paragraph, fills lines, searches for the largest fitting size
 * if asked, and places the glyphs on one shared page. Byte offsets into the stripped text tie
 * these stages together: breaks, styles and glyph clusters all use them. Measuring and placing
 * happen in pixels, and results are divided by the pixels per unit. Faces are shared, so a face's
 * pixel size is set before it is measured or shaped.
 */
#include "engine/text/FontShaper.h"

#include <linebreak.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include "base/Error.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphPage.h"

namespace sol {
namespace {

using text::Face;
using text::FontLibrary;
using text::GlyphPages;

// The markup in force at one byte of the shown text.
struct Look {
    // An empty colour or size means the request's own value applies. The weight needs no such
    // state, because the outermost look already starts from the request's.
    std::optional<Color> color;
    bool bold = false;
    std::optional<float> size;
};

// ParseMarkup appends to both members in step, so looks has exactly as many entries as text has
// bytes, and a glyph's cluster can index either one.
struct Plain {
    std::string text;
    std::vector<Look> looks;  // one per byte of text
};

// Gives 0 to 15, or -1 for any other character, which makes ParseColor refuse the whole value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa"; nothing for anything else, which then shows as written.
std::optional<Color> ParseColor(std::string_view v) {
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return std::nullopt;
    // Alpha keeps its 1 in the seven-character form: "#ff8000" gives 1, about 0.502, 0 and 1.
    float parts[4] = {1, 1, 1, 1};
    // The length check leaves six or eight digits, so v[i + 1] exists for each pair and k stays
    // below 4.
    for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[k] = (hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<float> ParseSize(std::string_view v) {
    float size = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The number must use up the whole value, so "12px" gives nothing, as does "0"; the tag is
    // then shown as written.
    if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return std::nullopt;
    return size;
}

// Copies the text byte by byte and drops each tag it accepts. A tag with a bad value, an unknown
// tag or a '<' without a later '>' stays in the text, and without rich text every byte is copied.
// A tag left open lasts to the end.
Plain ParseMarkup(std::string_view in, bool rich, bool bold) {
    Plain out;
    // The bottom entry is the request's own look and is never popped, so the stack is one deeper
    // than kinds and back() always exists.
    std::vector<Look> stack{Look{std::nullopt, bold, std::nullopt}};
    std::vector<char> kinds;  // 'c', 'b' or 's' for each open tag
    size_t i = 0;
    while (i < in.size()) {
        if (rich && in[i] == '<') {
            const size_t close = in.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = in.substr(i + 1, close - i - 1);
                // A new tag copies the look around it and changes one property, so nested tags add
                // up: bold inside a colour keeps the colour.
                Look next = stack.back();
                char kind = 0;
                if (tag.substr(0, 6) == "color=") {
                    if (auto c = ParseColor(tag.substr(6))) next.color = c, kind = 'c';
                } else if (tag == "b") {
                    next.bold = true, kind = 'b';
                } else if (tag.substr(0, 5) == "size=") {
                    if (auto s = ParseSize(tag.substr(5))) next.size = s, kind = 's';
                }
                // tag[1] is the letter after the slash, the same letter kept in kinds. Only the
                // innermost open tag can be closed: in "<b><color=#ff0000>x</b>" the "</b>" meets
                // 'c' and is shown as text.
                const bool closes =
                    (tag == "/color" || tag == "/b" || tag == "/size") && !kinds.empty() && kinds.back() == tag[1];
                if (kind) {
                    stack.push_back(next);
                    kinds.push_back(kind);
                    i = close + 1;
                    continue;
                }
                if (closes) {
                    stack.pop_back();
                    kinds.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' itself is copied when a tag is refused; the scan resumes right after it, so
        // another tag further on is still found.
        out.text += in[i++];
        out.looks.push_back(stack.back());
    }
    return out;
}

// Decodes the UTF-8 character that starts at byte i and sets length from its lead byte. The bytes
// C3 A9 give (3 << 6) | 0x29, which is 0xE9, with length 2. Continuation bytes past the end of the
// string count as zero.
char32_t DecodeAt(const std::string& s, size_t i, size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) -> char32_t {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) & 0x3f : 0;
    };
    length = 1;
    if (b < 0x80) return b;
    if ((b >> 5) == 6) return length = 2, ((b & 0x1f) << 6) | cont(1);
    if ((b >> 4) == 14) return length = 3, ((b & 0x0f) << 12) | (cont(1) << 6) | cont(2);
    if ((b >> 3) == 30) return length = 4, ((b & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
    // A byte that cannot lead a character counts as one character of length 1, so loops that step
    // by length keep advancing.
    return 0xfffd;
}

/// Small kana and the prolonged sound mark, which never begin a line of Japanese; the line
/// breaker's default treats them as ideographs and breaks before them.
bool StartsNoJapaneseLine(char32_t c) {
    static constexpr char32_t kSmall[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
                                          0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
                                          0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FC};
    return std::find(std::begin(kSmall), std::end(kSmall), c) != std::end(kSmall) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF67 && c <= 0xFF70);
}

/// Takes away the breaks before such characters (breaks are marked on a character's last byte).
void KeepJapaneseStartsOnTheirLine(const std::string& text, std::vector<char>& breaks) {
    // DecodeAt sets this before the loop's step reads it.
    size_t length = 0;
    for (size_t i = 0; i < text.size(); i += length) {
        const char32_t c = DecodeAt(text, i, length);
        if (i > 0 && breaks[i - 1] == LINEBREAK_ALLOWBREAK && StartsNoJapaneseLine(c))
            breaks[i - 1] = LINEBREAK_NOBREAK;
    }
}

bool IsHiragana(char32_t c) { return (c >= 0x3041 && c <= 0x309F); }
bool IsKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
bool IsIdeograph(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005; }
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

/// Whether a break between two Japanese characters falls inside a phrase: words and their
/// endings are written without spaces, and a phrase ends where its particle or ending (in
/// hiragana) meets the next word (in kanji or katakana). "遊べます" is one phrase, so no line
/// may end at "遊べま".
bool InsideJapanesePhrase(char32_t before, char32_t after) {
    // Punctuation, digits and Latin letters are not covered here, so an allowed break beside them
    // survives.
    auto letter = [](char32_t c) { return IsHiragana(c) || IsKatakana(c) || IsIdeograph(c); };
    if (!letter(before) || !letter(after)) return false;
    // Only the step from hiragana to another script ends a phrase. In "本を読む" the break between を
    // and 読 stays, while those between 本 and を and between 読 and む go.
    return !(IsHiragana(before) && !IsHiragana(after));
}

/// The language's own places to end a line, taken from the breaks the Unicode rules allow:
/// Japanese lines end between phrases and Korean ones between words (at spaces), as their
/// readers expect; other languages keep every allowed break.
std::vector<char> PreferredBreaks(const std::string& text, const std::vector<char>& allowed,
                                  std::string_view language) {
    // Breaks are only ever removed from this copy, so each preferred break is also an allowed one.
    std::vector<char> preferred = allowed;
    // The tag must match exactly; a longer one such as "ja-JP" keeps every allowed break.
    const bool japanese = language == "ja", korean = language == "ko";
    if (!japanese && !korean) return preferred;
    size_t length = 0;
    char32_t before = 0;
    size_t beforeEnd = 0;  // the byte after the last character
    for (size_t i = 0; i < text.size(); i += length) {
        const char32_t c = DecodeAt(text, i, length);
        if (i > 0 && preferred[i - 1] == LINEBREAK_ALLOWBREAK && beforeEnd == i) {
            const bool inside = japanese ? InsideJapanesePhrase(before, c) : IsHangul(before) && IsHangul(c);
            if (inside) preferred[i - 1] = LINEBREAK_NOBREAK;
        }
        before = c;
        beforeEnd = i + length;
    }
    return preferred;
}

// One glyph after shaping. It carries its own face and pixel size because runs of different
// weight, size or font can share a line.
struct Shaped {
    Face* face;
    unsigned glyph;
    float advance, xOffset, yOffset;  // pixels
    int cluster;                      // byte in the shown text
    int pixelSize;
    float ascender, lineHeight;  // of the main face at this glyph's size, pixels
    bool space;
};

// One finished line; finish in Break fills in the measures, which stay 0 until then.
struct Line {
    std::vector<Shaped> glyphs;
    float width = 0;  // pixels, trailing spaces left out
    float ascender = 0, height = 0;
};

// The whole broken text: height is the sum of the line heights, width that of the widest line.
struct Lines {
    std::vector<Line> lines;
    float height = 0;  // pixels
    float width = 0;
};

struct Metrics {
    float ascender, lineHeight;
};

void EnsureLinebreakTables() {
    // The static initialiser runs on the first call only, so the tables are set up once however
    // many texts are broken.
    static const bool ready = [] {
        init_linebreak();
        return true;
    }();
    (void)ready;
}

// Lays out one request. Break can run many times at different sizes, as FitSize does, without
// touching the glyph pages; only Place rasterises.
class Layouter {
public:
    Layouter(const TextRequest& r, const Plain& plain, float ppu, const std::string& language)
        : mRequest(r), mPlain(plain), mPpu(ppu), mLanguage(language) {
        mFamily = r.font.empty() ? kDefaultFontFamily : r.font;
    }

    // Gives the whole pixel size at a byte, at least 1. A size from markup scales with the trial
    // size: with a request of 40, a trial of 20 and <size=60>, the glyph gets 60 * 20 / 40 = 30
    // units, or 45 pixels at 1.5 pixels per unit. A byte of -1 asks for the size outside any
    // markup.
    int PixelSize(float size, int byte) const {
        const float s = byte >= 0 && mPlain.looks[byte].size ? *mPlain.looks[byte].size * size / mRequest.size : size;
        return std::max(1, static_cast<int>(std::lround(s * mPpu)));
    }

    // Measures the main face even where a fallback supplies the glyph, so a fallback character
    // does not change the height of its line.
    Metrics MetricsAt(bool bold, int pixelSize) const {
        Face& primary = FontLibrary::Get().Primary(mFamily, bold);
        primary.SetPixelSize(pixelSize);
        // FreeType gives these metrics in 1/64 pixel. Line spacing stretches the height but not
        // the ascender, so extra space falls below the text.
        return {primary.ft->size->metrics.ascender / 64.0f,
                primary.ft->size->metrics.height / 64.0f * mRequest.lineSpacing};
    }

    // Shapes one paragraph (no line feeds), one run per face, weight and size.
    void ShapeParagraph(size_t begin, size_t end, float size, std::vector<Shaped>& out) const {
        auto& library = FontLibrary::Get();
        const std::string& text = mPlain.text;
        // One buffer serves all runs of the paragraph; it is cleared before each and destroyed
        // after the loop.
        hb_buffer_t* buffer = hb_buffer_create();
        auto faceAt = [&](size_t i, char32_t c) -> Face& {
            const bool bold = mPlain.looks[i].bold;
            return library.For(c, library.Primary(mFamily, bold), bold);
        };
        size_t i = begin;
        while (i < end) {
            size_t len = 0;
            Face* face = &faceAt(i, DecodeAt(text, i, len));
            const int pixelSize = PixelSize(size, static_cast<int>(i));
            const bool bold = mPlain.looks[i].bold;
            size_t runEnd = i + len;
            while (runEnd < end) {
                size_t l = 0;
                const char32_t c = DecodeAt(text, runEnd, l);
                // A colour change does not end a run, because Place looks colours up per glyph;
                // kerning and ligatures can thus span it.
                if (mPlain.looks[runEnd].bold != bold || PixelSize(size, static_cast<int>(runEnd)) != pixelSize) break;
                // Spaces stay with the run they are in, so a run does not split at every blank.
                if (c != ' ' && &faceAt(runEnd, c) != face) break;
                runEnd += l;
            }
            const Metrics m = MetricsAt(bold, pixelSize);
            // The face is shared and may have been left at another size, so it is set just before
            // shaping.
            face->SetPixelSize(pixelSize);
            hb_buffer_clear_contents(buffer);
            // Passing the whole text with an offset, rather than a substring, makes clusters count
            // from the start of the text, as breaks and looks need. It also lets HarfBuzz see the
            // neighbouring characters.
            hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(i),
                               static_cast<int>(runEnd - i));
            hb_buffer_guess_segment_properties(buffer);
            // This overrides the guessed direction, so glyphs come out in rising byte order, which
            // the line filling relies on.
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_shape(face->hb, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            // Thickened outlines take a little more room than the regular advance.
            const float bolder = face->syntheticBold ? pixelSize / 16.0f : 0;
            for (unsigned g = 0; g < count; ++g) {
                const int cluster = static_cast<int>(info[g].cluster);
                const char ch = text[cluster];
                // Positions arrive in 1/64 pixel. The extra advance for a thickened face is 1/16
                // of the size, 2 pixels at 32, the same strength GlyphPages uses for the outline.
                out.push_back({face, info[g].codepoint, pos[g].x_advance / 64.0f + bolder, pos[g].x_offset / 64.0f,
                               pos[g].y_offset / 64.0f, cluster, pixelSize, m.ascender, m.lineHeight,
                               ch == ' ' || ch == '\t'});
            }
            i = runEnd;
        }
        hb_buffer_destroy(buffer);
    }

    // Shapes the text at the given size and splits it into lines no wider than boxWidth where it
    // can. All measures in the result are pixels.
    Lines Break(float size, float boxWidth) const {
        EnsureLinebreakTables();
        const std::string& text = mPlain.text;
        // The spare last entry keeps data() pointing at real storage for an empty text.
        std::vector<char> breaks(text.size() + 1, LINEBREAK_NOBREAK);
        if (!text.empty())
            set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), mLanguage.c_str(),
                                breaks.data());
        // This must come before the copy below, so that the fallback breaks lose these places too.
        KeepJapaneseStartsOnTheirLine(text, breaks);
        // Where the language ends its lines; the other allowed breaks serve only a phrase or
        // word longer than the line.
        const std::vector<char> preferred = PreferredBreaks(text, breaks, mLanguage);
        // A limit of 0 means lines end only at line feeds.
        const float limit = mRequest.wrap && boxWidth > 0 ? boxWidth * mPpu : 0;
        // These are the measures of a line without glyphs, so that a blank line still takes up
        // height.
        const Metrics base = MetricsAt(mRequest.bold, PixelSize(size, -1));
        Lines result;
        // Measures a line, adds it to the totals and moves it into the result; the caller must
        // give l a new value before using it again.
        auto finish = [&](Line& l) {
            float pen = 0;
            l.ascender = base.ascender;
            l.height = base.lineHeight;
            if (!l.glyphs.empty()) l.ascender = l.height = 0;
            for (const auto& g : l.glyphs) {
                pen += g.advance;
                // Width moves up only at visible glyphs, so trailing spaces do not shift centred
                // or right-aligned lines.
                if (!g.space) l.width = pen;
                l.ascender = std::max(l.ascender, g.ascender);
                l.height = std::max(l.height, g.lineHeight);
            }
            result.height += l.height;
            result.width = std::max(result.width, l.width);
            result.lines.push_back(std::move(l));
        };
        size_t start = 0;
        // The <= makes an empty text one blank line and gives a text ending in a line feed a blank
        // last line: "a\n" has two lines.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::vector<Shaped> glyphs;
            ShapeParagraph(start, end, size, glyphs);
            // Greedy filling: break at the last allowed place before the line overflows, or
            // inside a word that is longer than a whole line.
            Line line;
            float pen = 0;
            int lastPreferred = -1;  // index in line.glyphs after which the language breaks
            int lastAllowed = -1;    // index in line.glyphs after which a break is allowed
            for (size_t g = 0; g < glyphs.size(); ++g) {
                const Shaped& s = glyphs[g];
                // A space never causes a break and may hang over the edge, and a glyph wider than
                // the limit still gets a line of its own. With 10-pixel glyphs and a limit of 50,
                // "ab cdef" overflows at 'e': the line is cut after the space, "cd" moves down
                // with a pen of 20, and 'e' follows it.
                if (limit > 0 && !s.space && pen + s.advance > limit && !line.glyphs.empty()) {
                    Line next;
                    // With neither kind of break on the line, next stays empty, the line ends as
                    // it is and the word goes on below.
                    const int lastBreak = lastPreferred >= 0 ? lastPreferred : lastAllowed;
                    if (lastBreak >= 0) {
                        next.glyphs.assign(line.glyphs.begin() + lastBreak + 1, line.glyphs.end());
                        line.glyphs.resize(lastBreak + 1);
                    }
                    finish(line);
                    line = std::move(next);
                    pen = 0;
                    for (const auto& k : line.glyphs)
                        pen += k.advance;
                    // The breaks still on the new line stand.
                    lastPreferred = lastAllowed = -1;
                    // The old indices counted from the start of the finished line, so they are
                    // found again for the carried glyphs. After a cut at a preferred place, these
                    // may still hold merely allowed ones.
                    for (size_t k = 0; k + 1 < line.glyphs.size(); ++k) {
                        const int after = line.glyphs[k + 1].cluster;
                        // Glyphs of one cluster belong together, and no line may end between them.
                        if (after <= line.glyphs[k].cluster) continue;
                        if (preferred[after - 1] == LINEBREAK_ALLOWBREAK) lastPreferred = static_cast<int>(k);
                        if (breaks[after - 1] == LINEBREAK_ALLOWBREAK) lastAllowed = static_cast<int>(k);
                    }
                }
                line.glyphs.push_back(s);
                pen += s.advance;
                // The break after a glyph is marked on the byte before the next cluster, or on the
                // paragraph's last byte for the final glyph.
                const int nextCluster = g + 1 < glyphs.size() ? glyphs[g + 1].cluster : static_cast<int>(end);
                if (nextCluster > s.cluster && preferred[nextCluster - 1] == LINEBREAK_ALLOWBREAK)
                    lastPreferred = static_cast<int>(line.glyphs.size()) - 1;
                if (nextCluster > s.cluster && breaks[nextCluster - 1] == LINEBREAK_ALLOWBREAK)
                    lastAllowed = static_cast<int>(line.glyphs.size()) - 1;
            }
            finish(line);
            start = end + 1;
        }
        return result;
    }

    // A box side of 0 is unbounded, and width counts only when wrapping, since unwrapped lines may
    // run past the box.
    bool Fits(const Lines& lines) const {
        constexpr float kSlack = 0.5f;  // rounding of pixel metrics, canvas units
        const Vec2 box = mRequest.box;
        if (box.x > 0 && mRequest.wrap && lines.width / mPpu > box.x + kSlack) return false;
        if (box.y > 0 && lines.height / mPpu > box.y + kSlack) return false;
        return true;
    }

    // Binary search over whole sizes, taking it that a smaller size fits wherever a larger one
    // does. From 10 to 20 with 16 the largest that fits, it tries 15, 18, 16 and 17. Each try
    // shapes the whole text again.
    float FitSize() const {
        int lo = static_cast<int>(std::ceil(mRequest.minSize)), hi = static_cast<int>(std::floor(mRequest.size));
        // This stays the answer when no size fits.
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (Fits(Break(static_cast<float>(mid), mRequest.box.x))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return static_cast<float>(std::max(best, 1));
    }

    // Walks the lines from the top down and turns each glyph with visible pixels into a quad.
    TextLayout Place(const Lines& lines, float size) const {
        TextLayout layout;
        layout.size = size;
        layout.lines = static_cast<int>(lines.lines.size());
        layout.extent = {lines.width / mPpu, lines.height / mPpu};
        // The code needs the alignment values in row order, three to a row: a value of 5 gives
        // column 2 and row 1.
        const int column = static_cast<int>(mRequest.align) % 3;  // left, centre, right
        const int row = static_cast<int>(mRequest.align) / 3;     // upper, middle, lower
        // Without a box side the text's own extent stands in, so lines align against the widest
        // one.
        const float boxW = (mRequest.box.x > 0 ? mRequest.box.x : layout.extent.x) * mPpu;
        const float boxH = (mRequest.box.y > 0 ? mRequest.box.y : layout.extent.y) * mPpu;
        // Height of the first line's upper edge above the box's bottom. For a box of 100 and text
        // of 40 pixels it is 100, 70 or 40.
        float top = boxH;
        if (row == 1) top = (boxH + lines.height) / 2;
        if (row == 2) top = lines.height;

        auto& pages = GlyphPages::Get();
        // CurrentPage is -1 until a first page has been opened.
        int page = pages.CurrentPage() < 0 ? pages.OpenPage() : pages.CurrentPage();
        // The second pass uses a newly opened page. Quads made so far point into the old one, so
        // the list is emptied first; shaping and line breaks are kept.
        for (int attempt = 0; attempt < 2; ++attempt) {
            layout.glyphs.clear();
            bool full = false;
            float lineTop = top;
            for (const Line& line : lines.lines) {
                if (full) break;
                const float baseline = lineTop - line.ascender;
                lineTop -= line.height;
                float x = 0;
                if (column == 1) x = (boxW - line.width) / 2;
                if (column == 2) x = boxW - line.width;
                for (const Shaped& s : line.glyphs) {
                    // Nothing comes back when the glyph finds no room on the page. A glyph without
                    // pixels comes back with zero size: it gets no quad but still moves the pen.
                    auto image = pages.Find(*s.face, s.glyph, s.pixelSize, page);
                    if (!image) {
                        full = true;
                        break;
                    }
                    if (image->width > 0 && image->height > 0) {
                        GlyphQuad q;
                        // The image's top is measured up from the baseline, so taking off its
                        // height gives the quad's lower edge.
                        q.rect = {(x + s.xOffset + image->left) / mPpu,
                                  (baseline + s.yOffset + image->top - image->height) / mPpu, image->width / mPpu,
                                  image->height / mPpu};
                        q.uv = image->uv;
                        q.color = mPlain.looks[s.cluster].color.value_or(mRequest.color);
                        // An index into layout.pages, which holds a single texture.
                        q.page = 0;
                        layout.glyphs.push_back(q);
                    }
                    x += s.advance;
                }
            }
            if (!full) break;
            // The page is full: this layout starts again on a fresh one, so that all of its
            // glyphs share one texture.
            page = pages.OpenPage();
        }
        layout.pages = {pages.PageTexture(page)};
        return layout;
    }

private:
    // The request, the plain text and the language are held by reference and must outlive the
    // Layouter; in Shape they do.
    const TextRequest& mRequest;
    const Plain& mPlain;
    float mPpu;
    const std::string& mLanguage;
    std::string mFamily;
};

}  // namespace

std::string StripMarkup(std::string_view utf8) { return ParseMarkup(utf8, true, false).text; }

void FontShaper::PrepareFallbacks() { FontLibrary::Get().PrepareFallbacks(); }

void FontShaper::SetPixelsPerUnit(float pixelsPerUnit) {
    // Written as a negation so that NaN is refused as well.
    if (!(pixelsPerUnit > 0)) throw StateError("text needs a positive number of pixels per unit");
    if (pixelsPerUnit == mPixelsPerUnit) return;
    mPixelsPerUnit = pixelsPerUnit;
    ++mVersion;
}

TextLayout FontShaper::Shape(const TextRequest& request) {
    // This also keeps PixelSize from dividing by a size of 0.
    if (!(request.size > 0)) return {};
    const Plain plain = ParseMarkup(request.text, request.richText, request.bold);
    Layouter layouter(request, plain, mPixelsPerUnit, mLanguage);
    // The final Break repeats the winning trial, because FitSize returns only the size.
    const float size = request.bestFit ? layouter.FitSize() : request.size;
    return layouter.Place(layouter.Break(size, request.box.x), size);
}

void FontShaper::SetLanguage(std::string_view tag) {
    if (tag == mLanguage) return;
    mLanguage = std::string(tag);
    ++mVersion;
}

float FontShaper::CharacterAdvance(const std::string& font, float size, bool bold, char32_t character) const {
    // Rounds to whole pixels and widens thickened faces just as shaping does, so the result agrees
    // with a glyph's plain advance, before kerning.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * mPixelsPerUnit)));
    Face& primary = FontLibrary::Get().Primary(font.empty() ? kDefaultFontFamily : font, bold);
    Face& face = FontLibrary::Get().For(character, primary, bold);
    if (!face.Has(character)) return 0;
    face.SetPixelSize(pixelSize);
    const float bolder = face.syntheticBold ? pixelSize / 16.0f : 0;
    return (hb_font_get_glyph_h_advance(face.hb, FT_Get_Char_Index(face.ft, character)) / 64.0f + bolder) /
           mPixelsPerUnit;
}

}  // namespace sol
