#include <gtest/gtest.h>

#include <algorithm>

#include "GfxFixture.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"

namespace sol {
namespace {

using test::GfxTest;

class TextTest : public GfxTest {};

float Right(const TextLayout& l) {
    float r = 0;
    for (const auto& g : l.glyphs)
        r = std::max(r, g.rect.XMax());
    return r;
}

TEST_F(TextTest, ShapesLatinCyrillicAndCjkWithOneQuadPerGlyph) {
    TextStyle style;
    struct Case {
        const char* text;
        size_t visible;
    } cases[] = {{"Solitaire", 9}, {"Пасьянс", 7}, {"纸牌游戏", 4}, {"Mix ж 牌", 5}};
    for (const auto& c : cases) {
        TextLayout layout = LayoutText(style, c.text, {1000, 200});
        ASSERT_EQ(layout.glyphs.size(), c.visible) << c.text;
        EXPECT_EQ(layout.lineCount, 1) << c.text;
        for (const auto& g : layout.glyphs) {
            EXPECT_GT(g.rect.width, 2) << c.text;
            EXPECT_GT(g.rect.height, 2) << c.text;
            EXPECT_GT(g.uv.width, 0) << c.text;
        }
        // Glyphs advance left to right and sit below the top of the box.
        for (size_t i = 1; i < layout.glyphs.size(); ++i)
            EXPECT_GT(layout.glyphs[i].rect.x, layout.glyphs[i - 1].rect.x) << c.text;
        EXPECT_LE(layout.glyphs[0].rect.YMax(), 200.5f);
        ASSERT_TRUE(layout.texture);
    }

    // The glyphs really are on the page: drawing them lights pixels.
    TextLayout layout = LayoutText(style, "纸牌 Ж", {200, 60});
    Mesh mesh;
    layout.AppendTo(mesh);
    EXPECT_EQ(mesh.vertices[0].uv1, (Vec2{layout.glyphs[0].uv.x, layout.glyphs[0].uv.y}));
    auto target = RenderTarget::Make({200, 60});
    Renderer renderer;
    renderer.Draw({{&mesh, nullptr, layout.texture}}, {0, 0, 200, 60}, *target, Color{0, 0, 0, 1});
    Pixels p = target->Read();
    for (const auto& g : layout.glyphs) {
        float lit = 0;
        for (int y = static_cast<int>(g.rect.y); y < static_cast<int>(g.rect.YMax()); ++y)
            for (int x = static_cast<int>(g.rect.x); x < static_cast<int>(g.rect.XMax()); ++x)
                lit += p.At(x, y).r;
        EXPECT_GT(lit, 10) << "glyph at byte " << g.sourceByte;
    }
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    TextStyle style;
    style.size = 20;
    TextLayout latin = LayoutText(style, "one two three four five six", {90, 500});
    EXPECT_GE(latin.lineCount, 3);
    EXPECT_LE(Right(latin), 90.5f);
    // Words are never cut while a space allows a break: each line begins a word.
    for (const auto& g : latin.glyphs)
        if (g.rect.x < 3) {
            const char before = g.sourceByte > 0 ? "one two three four five six"[g.sourceByte - 1] : ' ';
            EXPECT_EQ(before, ' ') << g.sourceByte;
        }

    TextLayout cjk = LayoutText(style, "这是一个很长的中文句子需要换行显示", {100, 500});
    EXPECT_GE(cjk.lineCount, 3);
    EXPECT_LE(Right(cjk), 100.5f);
    EXPECT_EQ(cjk.glyphs.size(), 17u);

    TextLayout breaks = LayoutText(style, "a\nb\n\nc", {500, 500});
    EXPECT_EQ(breaks.lineCount, 4);
    style.wrap = false;
    EXPECT_EQ(LayoutText(style, "one two three four five six", {90, 500}).lineCount, 1);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    TextStyle style;
    style.bestFit = true;
    style.minSize = 8;
    style.maxSize = 60;
    TextLayout shortText = LayoutText(style, "Hi", {400, 100});
    EXPECT_EQ(shortText.fontSize, 60);
    TextLayout longText = LayoutText(style, "A rather long sentence that must shrink to fit", {200, 60});
    EXPECT_LT(longText.fontSize, 30);
    EXPECT_GE(longText.fontSize, 8);
    EXPECT_TRUE(longText.fits);
    style.size = longText.fontSize + 1;
    style.bestFit = false;
    EXPECT_FALSE(LayoutText(style, "A rather long sentence that must shrink to fit", {200, 60}).fits);
}

TEST_F(TextTest, ColourMarkupAlignmentAdvancesAndPreferredSize) {
    TextStyle style;
    style.color = {1, 1, 1, 1};
    TextLayout l = LayoutText(style, "a<color=#ff0000>b</color>c<color=#nothex>", {500, 100});
    ASSERT_EQ(l.glyphs.size(), 3u + 15u);  // a, b, c and the bad tag shown as written
    EXPECT_EQ(l.glyphs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(l.glyphs[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(l.glyphs[2].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(StripMarkup("x<color=#00ff0080>y</color>"), "xy");
    style.richText = false;
    EXPECT_EQ(LayoutText(style, "<color=#a0b0c0>b</color>", {900, 100}).glyphs.size(), 24u);
    style.richText = true;

    style.align = TextAlign::Center;
    TextLayout centred = LayoutText(style, "mid", {300, 100});
    const float left = centred.glyphs.front().rect.x, right = 300 - Right(centred);
    EXPECT_NEAR(left, right, 4);
    style.align = TextAlign::Right;
    EXPECT_NEAR(Right(LayoutText(style, "end", {300, 100})), 300, 4);

    EXPECT_GT(CharacterAdvance(style, 'W'), CharacterAdvance(style, 'i'));
    EXPECT_GT(CharacterAdvance(style, U'牌'), 20);
    TextStyle bold = style;
    bold.bold = true;
    EXPECT_GT(PreferredTextSize(bold, "Wide bold words").x, PreferredTextSize(style, "Wide bold words").x);
    Vec2 two = PreferredTextSize(style, "ab\ncd");
    Vec2 one = PreferredTextSize(style, "ab");
    EXPECT_NEAR(two.y, 2 * one.y, 1);
    // Rasterised at the size shown: twice the pixels per unit gives the same layout in units.
    TextStyle sharp = style;
    sharp.pixelsPerUnit = 2;
    EXPECT_NEAR(PreferredTextSize(sharp, "Scale").x, PreferredTextSize(style, "Scale").x, 2);
}

TEST_F(TextTest, OutlineShaderDrawsARingAndNoNeighbouringGlyphs) {
    TextStyle style;
    style.size = 40;
    style.color = {1, 1, 1, 1};
    TextLayout l = LayoutText(style, "I", {100, 60});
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
    renderer.Draw({{&mesh, material, l.texture}}, {0, 0, 100, 60}, *target, Color{0, 0, 0, 1});
    Pixels p = target->Read();
    const int cy = static_cast<int>(g.rect.Center().y), cx = static_cast<int>(g.rect.Center().x);
    EXPECT_GT(p.At(cx, cy).g, 0.8f);                              // the glyph itself stays white
    EXPECT_GT(p.At(static_cast<int>(g.rect.x - 2), cy).r, 0.5f);  // a red ring beside it
    EXPECT_LT(p.At(static_cast<int>(g.rect.x - 2), cy).g, 0.2f);
    // Corners of the enlarged quad are beyond the ring: nothing from the page shows there.
    const Color corner = p.At(static_cast<int>(g.rect.x - kWidth + 0.5f), static_cast<int>(g.rect.y - kWidth + 0.5f));
    EXPECT_LT(corner.r + corner.g, 0.6f);
}

}  // namespace
}  // namespace sol
