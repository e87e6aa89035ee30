#include <gtest/gtest.h>

#include <algorithm>

#include "GfxFixture.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontShaper.h"

namespace sol {
namespace {

class TextTest : public test::GfxTest {
protected:
    TextLayout Shape(std::string text, Vec2 box, float size = 36) {
        TextRequest r = mRequest;
        r.text = std::move(text);
        r.box = box;
        r.size = size;
        return mShaper.Shape(r);
    }
    FontShaper mShaper;
    TextRequest mRequest;
};

// The right edge of the ink. Each quad carries one empty texel beyond it (one unit here,
// where a unit is a pixel).
float Right(const TextLayout& l) {
    float r = 0;
    for (const auto& g : l.glyphs)
        r = std::max(r, g.rect.XMax() - 1);
    return r;
}

Mesh GlyphMesh(const TextLayout& layout) {
    Mesh mesh;
    for (const auto& g : layout.glyphs)
        test::AddRect(mesh, g.rect, g.color, g.uv);
    return mesh;
}

// The CJK faces are large files that a cold disk takes tens of milliseconds to give, so the
// game has them read on a worker as it starts: the faces read are the ones the first CJK
// character, regular or bold, is then drawn with.
TEST(FallbackFonts, TheFacesReadAheadAreTheOnesCjkCharactersAreDrawnWith) {
    FontShaper shaper;
    shaper.PrepareFallbacks();
    auto& fonts = text::FontLibrary::Get();
    const std::vector<std::string> read = fonts.PreparedFallbacks();
    text::Face& latin = fonts.Primary(kDefaultFontFamily, false);
    for (const bool bold : {false, true}) {
        text::Face& cjk = fonts.For(U'\u4E2D', fonts.Primary(kDefaultFontFamily, bold), bold);
        ASSERT_NE(&cjk, &latin);
        EXPECT_TRUE(cjk.Has(U'\u4E2D'));
        const std::string face = cjk.file + "#" + std::to_string(cjk.index);
        EXPECT_NE(std::find(read.begin(), read.end(), face), read.end()) << face << (bold ? ", bold" : "");
    }
    EXPECT_EQ(read.size(), 2u);
    // Asking again reads nothing more.
    shaper.PrepareFallbacks();
    EXPECT_EQ(fonts.PreparedFallbacks(), read);
}

TEST_F(TextTest, ShapesLatinCyrillicAndCjkWithOneQuadPerGlyph) {
    struct Case {
        const char* text;
        size_t visible;
    } cases[] = {{"Solitaire", 9}, {"Пасьянс", 7}, {"纸牌游戏", 4}, {"Mix ж 牌", 5}};
    for (const auto& c : cases) {
        TextLayout layout = Shape(c.text, {1000, 200});
        ASSERT_EQ(layout.glyphs.size(), c.visible) << c.text;
        EXPECT_EQ(layout.lines, 1) << c.text;
        for (const auto& g : layout.glyphs) {
            EXPECT_GT(g.rect.width, 2) << c.text;
            EXPECT_GT(g.rect.height, 2) << c.text;
            EXPECT_GT(g.uv.width, 0) << c.text;
            EXPECT_EQ(g.page, 0) << c.text;
        }
        for (size_t i = 1; i < layout.glyphs.size(); ++i)
            EXPECT_GT(layout.glyphs[i].rect.x, layout.glyphs[i - 1].rect.x) << c.text;
        EXPECT_LE(layout.glyphs[0].rect.YMax(), 200.5f);
        ASSERT_EQ(layout.pages.size(), 1u);
    }

    // The glyphs really are on the page: drawing them lights pixels in each glyph's quad.
    TextLayout layout = Shape("纸牌 Ж", {200, 60});
    Mesh mesh = GlyphMesh(layout);
    auto target = RenderTarget::Make({200, 60});
    Renderer renderer;
    renderer.Draw({test::Item(&mesh, nullptr, layout.pages[0])}, {0, 0, 200, 60}, *target, Color{0, 0, 0, 1});
    Pixels p = target->Read();
    for (const auto& g : layout.glyphs) {
        float lit = 0;
        for (int y = static_cast<int>(g.rect.y); y < static_cast<int>(g.rect.YMax()); ++y)
            for (int x = static_cast<int>(g.rect.x); x < static_cast<int>(g.rect.XMax()); ++x)
                lit += p.At(x, y).r;
        EXPECT_GT(lit, 10) << "glyph at x " << g.rect.x;
    }
}

// A stem one pixel wide, shown a little smaller than it was rasterised (a scaled panel, a
// bounce), falls between pixel centres at some positions unless its quad carries the empty
// texels around it; it must show wherever it lands.
TEST_F(TextTest, AThinGlyphShownSlightlySmallerStillShowsAtEverySubPixelPosition) {
    TextLayout layout = Shape("i", {20, 20}, 6);
    ASSERT_EQ(layout.glyphs.size(), 1u);
    Mesh mesh = GlyphMesh(layout);
    auto target = RenderTarget::Make({20, 20});
    Renderer renderer;
    auto lit = [&](float scale, float dx) {
        renderer.Draw({test::Item(&mesh, nullptr, layout.pages[0])}, {-dx, 0, 20 / scale, 20 / scale}, *target,
                      Color{0, 0, 0, 1});
        Pixels p = target->Read();
        float sum = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                sum += p.At(x, y).r;
        return sum;
    };
    const float whole = lit(1, 0);
    ASSERT_GT(whole, 1);
    for (float scale : {0.9f, 0.8f})
        for (int step = 0; step < 10; ++step) {
            const float dx = step / 10.0f;
            EXPECT_GT(lit(scale, dx), 0.4f * scale * whole) << "scale " << scale << " offset " << dx;
        }
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    const std::string words = "one two three four seven six";
    TextLayout latin = Shape(words, {90, 500}, 20);
    EXPECT_GE(latin.lines, 3);
    EXPECT_LE(Right(latin), 90.5f);
    EXPECT_EQ(latin.glyphs.size(), 23u);
    // Every line starts a word: the first glyph of each line is the first letter of a word.
    int starts = 0;
    for (const auto& g : latin.glyphs)
        starts += g.rect.x < 3;
    EXPECT_EQ(starts, latin.lines);

    TextLayout cjk = Shape("这是一个很长的中文句子需要换行显示", {100, 500}, 20);
    EXPECT_GE(cjk.lines, 3);
    EXPECT_LE(Right(cjk), 100.5f);
    EXPECT_EQ(cjk.glyphs.size(), 17u);

    // Small kana and the prolonged sound mark stay with the character before them: one glyph
    // a character here, and a glyph left of the one before starts a line.
    const std::u32string japanese = U"新しいゲームが配られます。チョコレートとジュースをどうぞ。";
    const std::u32string neverFirst = U"ーョッュャ";
    std::string utf8;
    for (char32_t c : japanese) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    for (float width : {60.0f, 80.0f, 100.0f, 120.0f, 140.0f, 160.0f}) {
        TextLayout wrapped = Shape(utf8, {width, 800}, 20);
        ASSERT_EQ(wrapped.glyphs.size(), japanese.size()) << width;
        EXPECT_GE(wrapped.lines, 2) << width;
        for (size_t k = 1; k < wrapped.glyphs.size(); ++k) {
            if (wrapped.glyphs[k].rect.x < wrapped.glyphs[k - 1].rect.x) {
                EXPECT_EQ(neverFirst.find(japanese[k]), std::u32string::npos)
                    << "a line starts at " << k << " in " << width;
            }
        }
    }
    EXPECT_EQ(Shape("a\nb\n\nc", {500, 500}, 20).lines, 4);
    // A word longer than the box breaks inside itself rather than overflowing.
    TextLayout longWord = Shape("Supercalifragilistic", {60, 500}, 20);
    EXPECT_GE(longWord.lines, 2);
    EXPECT_LE(Right(longWord), 60.5f);
    mRequest.wrap = false;
    EXPECT_EQ(Shape(words, {90, 500}, 20).lines, 1);
}

std::string Utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

/// The index of each line's first glyph, for a text of one glyph a character with no spaces:
/// a glyph left of the one before begins a line.
std::vector<size_t> LineStarts(const TextLayout& layout) {
    std::vector<size_t> starts{0};
    for (size_t k = 1; k < layout.glyphs.size(); ++k)
        if (layout.glyphs[k].rect.x < layout.glyphs[k - 1].rect.x) starts.push_back(k);
    return starts;
}

TEST_F(TextTest, LinesBreakByTheRulesOfTheLanguage) {
    // Japanese writes no spaces, but its lines end between phrases: "バナーや" "ゲーム間の"
    // "動画なしで" "遊べます。", never inside "遊べます" with the full stop carried along.
    const std::u32string japanese = U"バナーやゲーム間の動画なしで遊べます。";
    const std::vector<size_t> phrases = {0, 4, 9, 14};
    mShaper.SetLanguage("ja");
    for (float width : {110.0f, 130.0f, 150.0f, 170.0f, 190.0f, 210.0f, 250.0f, 290.0f, 330.0f}) {
        TextLayout wrapped = Shape(Utf8(japanese), {width, 800}, 20);
        ASSERT_EQ(wrapped.glyphs.size(), japanese.size()) << width;
        EXPECT_LE(Right(wrapped), width + 0.5f);
        for (size_t start : LineStarts(wrapped))
            EXPECT_NE(std::find(phrases.begin(), phrases.end(), start), phrases.end())
                << "a line starts inside a phrase at " << start << " in " << width;
    }
    // A phrase longer than the line still breaks where the characters allow.
    EXPECT_LE(Right(Shape(Utf8(japanese), {50, 800}, 20)), 50.5f);

    // Korean lines end at the spaces between words, not between the syllables of one.
    mShaper.SetLanguage("ko");
    const std::u32string korean = U"카드를 눌러서 알맞은 곳으로 옮기세요";
    for (float width : {130.0f, 170.0f, 210.0f}) {
        TextLayout wrapped = Shape(Utf8(korean), {width, 800}, 20);
        EXPECT_GE(wrapped.lines, 2) << width;
        EXPECT_LE(Right(wrapped), width + 0.5f);
        std::vector<size_t> wordStarts{0};
        for (size_t k = 1, visible = 1; k < korean.size(); ++k) {
            if (korean[k] == U' ') continue;
            if (korean[k - 1] == U' ') wordStarts.push_back(visible);
            ++visible;
        }
        for (size_t start : LineStarts(wrapped))
            EXPECT_NE(std::find(wordStarts.begin(), wordStarts.end(), start), wordStarts.end())
                << "a line starts inside a word at " << start << " in " << width;
    }

    // Chinese breaks between any two characters, keeping its full stop on the line before.
    mShaper.SetLanguage("zh-Hans");
    const std::u32string chinese = U"点一下牌堆翻开新牌。然后放到合适的位置。";
    for (float width : {60.0f, 90.0f, 120.0f}) {
        TextLayout wrapped = Shape(Utf8(chinese), {width, 800}, 20);
        EXPECT_GE(wrapped.lines, 2) << width;
        EXPECT_LE(Right(wrapped), width + 0.5f);
        for (size_t start : LineStarts(wrapped))
            EXPECT_NE(chinese[start], U'。') << width;
    }
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    mRequest.bestFit = true;
    mRequest.minSize = 8;
    EXPECT_EQ(Shape("Hi", {400, 100}, 60).size, 60);
    const std::string sentence = "A rather long sentence that must shrink to fit";
    TextLayout fitted = Shape(sentence, {200, 60}, 60);
    EXPECT_LT(fitted.size, 30);
    EXPECT_GE(fitted.size, 8);
    EXPECT_LE(fitted.extent.y, 60.5f);
    mRequest.bestFit = false;
    EXPECT_GT(Shape(sentence, {200, 60}, fitted.size + 1).extent.y, 60);
    // Nothing fits: the smallest size is used.
    mRequest.bestFit = true;
    EXPECT_EQ(Shape(sentence, {20, 5}, 60).size, 8);
}

TEST_F(TextTest, MarkupAlignmentAdvancesAndExtent) {
    mRequest.color = {1, 1, 1, 1};
    TextLayout l = Shape("a<color=#ff0000>b<b>c</b></color>d<color=#nothex>", {900, 100});
    ASSERT_EQ(l.glyphs.size(), 4u + 15u);  // a, b, c, d and the bad tag shown as written
    EXPECT_EQ(l.glyphs[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(l.glyphs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(l.glyphs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(l.glyphs[3].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(StripMarkup("x<color=#00ff0080>y</color><size=50>z</size>"), "xyz");
    TextLayout sized = Shape("a<size=72>a</size>", {900, 200});
    ASSERT_EQ(sized.glyphs.size(), 2u);
    EXPECT_GT(sized.glyphs[1].rect.height, 1.6f * sized.glyphs[0].rect.height);
    mRequest.richText = false;
    EXPECT_EQ(Shape("<color=#a0b0c0>b</color>", {900, 100}).glyphs.size(), 24u);
    mRequest.richText = true;

    mRequest.align = TextAlign::MiddleCenter;
    TextLayout centred = Shape("mid", {300, 100});
    EXPECT_NEAR(centred.glyphs.front().rect.x, 300 - Right(centred), 4);
    const float middle = (centred.glyphs[0].rect.y + centred.glyphs[0].rect.YMax()) / 2;
    EXPECT_NEAR(middle, 50, 8);
    mRequest.align = TextAlign::LowerRight;
    TextLayout corner = Shape("end", {300, 100});
    EXPECT_NEAR(Right(corner), 300, 4);
    EXPECT_LT(corner.glyphs[0].rect.y, 20);

    EXPECT_GT(mShaper.CharacterAdvance("", 36, false, 'W'), mShaper.CharacterAdvance("", 36, false, 'i'));
    EXPECT_GT(mShaper.CharacterAdvance("", 36, false, U'牌'), 20);
    EXPECT_EQ(mShaper.CharacterAdvance("", 36, false, U'\U000F0000'), 0);  // private use: no font has it
    mRequest.align = TextAlign::UpperLeft;
    const Vec2 regular = Shape("Wide bold words", {2000, 200}).extent;
    mRequest.bold = true;
    EXPECT_GT(Shape("Wide bold words", {2000, 200}).extent.x, regular.x);
    mRequest.bold = false;
    EXPECT_NEAR(Shape("ab\ncd", {500, 500}).extent.y, 2 * Shape("ab", {500, 500}).extent.y, 1);
    mRequest.font = kTitleFontFamily;
    EXPECT_NE(Shape("Wide bold words", {2000, 200}).extent.x, regular.x);
    // Rasterised at the size shown: twice the pixels per unit lays out the same in units,
    // with glyphs of twice the pixels on the page.
    mRequest.font.clear();
    TextLayout one = Shape("Scale", {500, 100});
    mShaper.SetPixelsPerUnit(2);
    TextLayout two = Shape("Scale", {500, 100});
    EXPECT_NEAR(two.extent.x, one.extent.x, 2);
    EXPECT_NEAR(two.glyphs[0].uv.width, 2 * one.glyphs[0].uv.width, 2.0f / 1024);
}

TEST_F(TextTest, OutlineShaderDrawsARingAndNoNeighbouringGlyphs) {
    mRequest.color = {1, 1, 1, 1};
    // Neighbours on the page next to the I, which the enlarged quad must not show.
    Shape("WMWMWM", {1000, 100}, 40);
    mRequest.align = TextAlign::UpperCenter;
    TextLayout l = Shape("I", {100, 60}, 40);
    ASSERT_EQ(l.glyphs.size(), 1u);
    // Enlarge the quad by the outline width as the outline effect does, uv stretched with it.
    constexpr float kWidth = 4;
    const GlyphQuad g = l.glyphs[0];
    const float du = g.uv.width / g.rect.width * kWidth, dv = g.uv.height / g.rect.height * kWidth;
    Mesh mesh;
    test::AddRect(mesh, {g.rect.x - kWidth, g.rect.y - kWidth, g.rect.width + 2 * kWidth, g.rect.height + 2 * kWidth},
                  {1, 1, 1, 1}, {g.uv.x - du, g.uv.y - dv, g.uv.width + 2 * du, g.uv.height + 2 * dv});
    for (auto& v : mesh.vertices) {
        v.uv1 = {g.uv.x, g.uv.y};
        v.uv2 = {g.uv.XMax(), g.uv.YMax()};
    }
    auto material = Material::Make("UI/TextOutline");
    material->SetColor("_OutlineColor", {1, 0, 0, 1});
    material->SetFloat("_OutlineWidth", kWidth);
    auto target = RenderTarget::Make({100, 60});
    Renderer renderer;
    renderer.Draw({test::Item(&mesh, material, l.pages[0])}, {0, 0, 100, 60}, *target, Color{0, 0, 0, 1});
    Pixels p = target->Read();
    const int cy = static_cast<int>(g.rect.Center().y), cx = static_cast<int>(g.rect.Center().x);
    EXPECT_GT(p.At(cx, cy).g, 0.8f);                              // the glyph itself stays white
    EXPECT_GT(p.At(static_cast<int>(g.rect.x - 2), cy).r, 0.5f);  // a red ring beside it
    EXPECT_LT(p.At(static_cast<int>(g.rect.x - 2), cy).g, 0.2f);
    // The corners of the enlarged quad lie beyond the ring: nothing from the page shows there.
    for (auto [x, y] : {std::pair{g.rect.x - kWidth + 0.5f, g.rect.y - kWidth + 0.5f},
                        {g.rect.XMax() + kWidth - 0.5f, g.rect.YMax() + kWidth - 0.5f}}) {
        const Color corner = p.At(static_cast<int>(x), static_cast<int>(y));
        EXPECT_LT(corner.r + corner.g, 0.6f) << x << "," << y;
    }
}

}  // namespace
}  // namespace sol
