#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "GfxFixture.h"
#include "ShownOnX.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/DrawPass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "support/LogWatch.h"
#include "support/Programs.h"
#include "support/RendererThreads.h"
#include "support/TestProcess.h"

namespace sol {
namespace {

using test::AddRect;
using test::GfxTest;
using test::Item;
using test::Near;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1}, kClear{0, 0, 0, 0};

// A 30 x 30 picture: red 10-pixel corners, green edges, a blue middle.
Pixels NinePatch() {
    Pixels p = Pixels::Make(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            p.Set(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue));
        }
    return p;
}

/// What the window's back buffer holds, as straight alpha.
Pixels ReadWindow(PixelSize size) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Pixels p = Pixels::Make(size.width, size.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    Unpremultiply(p.rgba);
    return p;
}

class RenderTest : public GfxTest {
protected:
    Color Draw(const DrawCommands& list, int x, int y) {
        mRenderer.emplace();
        auto target = RenderTarget::Make({64, 64});
        mRenderer->Draw(list, {0, 0, 64, 64}, *target, kClear);
        mLast = target->Read();
        return mLast.At(x, y);
    }
    /// Draws the list whole and then command by command on a black 64 x 64 target: the pixels
    /// that differ between the two, and the whole draw's figures.
    std::pair<int, DrawStats> WholeAgainstOneByOne(const DrawCommands& list) {
        mRenderer.emplace();
        auto together = RenderTarget::Make({64, 64});
        mRenderer->Draw(list, {0, 0, 64, 64}, *together, kBlack);
        const DrawStats stats = mRenderer->LastStats();
        auto alone = RenderTarget::Make({64, 64});
        alone->Clear(kBlack);
        for (const DrawCommand& command : list)
            mRenderer->Draw({command}, {0, 0, 64, 64}, *alone, std::nullopt);
        const Pixels a = together->Read(), b = alone->Read();
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (!Near(a.At(x, y), b.At(x, y), 0)) ++differing;
        return {differing, stats};
    }
    std::optional<Renderer> mRenderer;
    Pixels mLast;
};

TEST_F(RenderTest, SlicedPictureKeepsCornersAndStretchesTheMiddle) {
    auto texture = Texture::FromPixels(NinePatch(), {false, false, false});
    Mesh mesh;
    test::AddSliced(mesh, {0, 0, 64, 64}, {10, 10, 10, 10}, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 1 / 3.0f});
    Draw({Item(&mesh, nullptr, texture)}, 0, 0);
    // Corners stay 10 units, edges and middle fill the rest.
    for (auto [x, y] : {std::pair{2, 2}, {8, 8}, {61, 61}, {55, 8}, {8, 55}})
        EXPECT_TRUE(Near(mLast.At(x, y), kRed)) << x << "," << y;
    for (auto [x, y] : {std::pair{12, 12}, {32, 32}, {51, 51}})
        EXPECT_TRUE(Near(mLast.At(x, y), kBlue)) << x << "," << y;
    for (auto [x, y] : {std::pair{32, 3}, {3, 32}, {32, 60}, {60, 32}})
        EXPECT_TRUE(Near(mLast.At(x, y), kGreen)) << x << "," << y;
}

TEST_F(RenderTest, GreyShaderGivesEqualChannelsAndKeepsAlpha) {
    auto material = Material::Make("UI/Grey");
    Mesh mesh;
    AddRect(mesh, {0, 0, 64, 64}, {0.9f, 0.3f, 0.1f, 1});
    Mesh half;
    AddRect(half, {0, 0, 32, 64}, {0.2f, 0.8f, 0.4f, 0.5f});
    Color c = Draw({Item(&mesh, material)}, 40, 40);
    EXPECT_NEAR(c.r, c.g, 0.01f);
    EXPECT_NEAR(c.g, c.b, 0.01f);
    EXPECT_NEAR(c.r, 0.299f * 0.9f + 0.587f * 0.3f + 0.114f * 0.1f, 0.02f);
    Color h = Draw({Item(&half, material)}, 10, 10);
    EXPECT_NEAR(h.a, 0.5f, 0.01f);
    EXPECT_NEAR(h.r, h.g, 0.01f);
    EXPECT_NEAR(h.g, h.b, 0.01f);
}

TEST_F(RenderTest, ClipRectangleAndSortOrderAndBatching) {
    Mesh red, green, blue, corner;
    AddRect(red, {0, 0, 64, 64}, kRed);
    AddRect(green, {0, 0, 64, 64}, kGreen);
    AddRect(blue, {0, 0, 32, 32}, kBlue);
    AddRect(corner, {32, 32, 32, 32}, kGreen);
    DrawCommand clipped = Item(&red);
    clipped.clip = Rect{16, 16, 32, 32};
    Draw({clipped}, 8, 8);
    EXPECT_TRUE(Near(mLast.At(8, 8), kClear));
    EXPECT_TRUE(Near(mLast.At(56, 56), kClear));
    EXPECT_TRUE(Near(mLast.At(20, 20), kRed));
    EXPECT_TRUE(Near(mLast.At(47, 47), kRed));

    // Sort order decides what lies on top, whatever the list order; untextured items with the
    // default material all join one batch. The green one lies wholly under the opaque red one,
    // so it is left out.
    DrawCommand top = Item(&red);
    top.sortOrder = 5;
    DrawCommand under = Item(&green);
    DrawCommand small = Item(&blue);
    small.sortOrder = 5;
    Draw({top, under, small}, 40, 40);
    EXPECT_TRUE(Near(mLast.At(40, 40), kRed));
    EXPECT_TRUE(Near(mLast.At(10, 10), kBlue));
    EXPECT_EQ(mRenderer->LastStats().items, 2);
    EXPECT_EQ(mRenderer->LastStats().batches, 1);

    // Another texture in the middle splits the run into three batches.
    auto texture = Texture::FromPixels(Pixels::Make(2, 2, kBlue));
    Draw({Item(&red), Item(&blue, nullptr, texture), Item(&corner)}, 40, 40);
    EXPECT_EQ(mRenderer->LastStats().batches, 3);
    EXPECT_TRUE(Near(mLast.At(40, 40), kGreen));
}

// Batches join across draws that share no pixel with them, and the frame is the one that
// drawing every command on its own, in order, gives.
TEST_F(RenderTest, BatchesJoinAcrossWhatTheyDoNotTouchAndTheFrameStaysTheSame) {
    auto cards = Texture::FromPixels(Pixels::Make(2, 2, {1, 0.5f, 0.2f, 0.8f}));
    auto glyphs = Texture::FromPixels(Pixels::Make(2, 2, {0.1f, 0.3f, 1, 0.6f}));
    std::vector<Mesh> meshes(24);
    DrawCommands list;
    list.reserve(meshes.size());  // the commands are edited through references as they are added
    auto add = [&](Rect r, const std::shared_ptr<Texture>& texture, Color c = {1, 1, 1, 0.7f}) -> DrawCommand& {
        Mesh& mesh = meshes[list.size()];
        AddRect(mesh, r, c);
        list.push_back(Item(&mesh, nullptr, texture));
        return list.back();
    };
    // A row of cards, each with its label below it: one batch of cards, one of labels.
    for (int i = 0; i < 4; ++i) {
        add({2.0f + 16 * i, 2, 12, 12}, cards);
        add({3.0f + 16 * i, 15, 10, 6}, glyphs);
    }
    // A card over a label over a card: the top card cannot go under the label.
    add({0, 26, 40, 16}, cards);
    add({20, 26, 40, 16}, glyphs, {1, 1, 1, 0.5f});
    add({30, 30, 30, 8}, cards);
    // A card under a picture mask, a clipped label, and a card far off the target.
    DrawCommand& open = add({0, 46, 32, 16}, nullptr);
    open.stencil = StencilStep::Increment;
    open.colorWrite = false;
    DrawCommand& inside = add({0, 46, 64, 16}, cards);
    inside.stencil = StencilStep::Test;
    inside.stencilRef = 1;
    DrawCommand close = open;
    close.stencil = StencilStep::Decrement;
    close.stencilRef = 1;
    list.push_back(close);
    add({40, 44, 24, 20}, glyphs).clip = Rect{44, 48, 10, 10};
    add({100, 100, 10, 10}, cards);
    // A row that meets the mask's edge, each draw meeting the one before it: none may pass.
    add({0, 62, 10, 2}, cards);
    add({10, 62, 10, 2}, glyphs);
    add({5, 62, 10, 2}, cards);

    const auto [differing, stats] = WholeAgainstOneByOne(list);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(stats.items, static_cast<int>(list.size()) - 1) << "the card off the target is left out";
    // Cards and labels (2), the card over the label (1), the mask's three steps (3), the
    // clipped label (1), and the touching row, each behind the one before it (3).
    EXPECT_EQ(stats.batches, 10);
}

TEST_F(RenderTest, WhatAnOpaqueRectangleCoversWhollyIsLeftOutAndTheFrameStaysTheSame) {
    auto photo = Texture::FromPixels(Pixels::Make(2, 2, {0.2f, 0.6f, 0.3f, 1}));
    auto cards = Texture::FromPixels(Pixels::Make(2, 2, {1, 0.5f, 0.2f, 0.8f}));
    EXPECT_TRUE(photo->Opaque());
    EXPECT_FALSE(cards->Opaque());
    EXPECT_TRUE(draw::WhiteTexture()->Opaque());
    struct Case {
        const char* cover;
        int hidden;
    };
    // Only a cover that paints every pixel of its rectangle over hides what is beneath.
    const Case cases[] = {{"opaque", 1}, {"flat colour", 1}, {"faded", 0},   {"translucent", 0},
                          {"masked", 0}, {"clipped", 0},     {"triangle", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        const std::string cover = c.cover;
        std::vector<Mesh> meshes(6);
        DrawCommands list;
        list.reserve(meshes.size());
        auto add = [&](Rect r, const std::shared_ptr<Texture>& texture, Color colour) -> DrawCommand& {
            Mesh& mesh = meshes[list.size()];
            AddRect(mesh, r, colour);
            list.push_back(Item(&mesh, nullptr, texture));
            return list.back();
        };
        add({8, 8, 20, 20}, cards, {1, 1, 1, 1});    // wholly under the cover
        add({30, 10, 20, 10}, cards, {1, 1, 1, 1});  // half under it
        DrawCommand& top =
            add({0, 0, 40, 64}, cover == "translucent" ? cards : photo, {1, 1, 1, cover == "faded" ? 0.99f : 1.0f});
        if (cover == "flat colour") top.texture = nullptr;
        if (cover == "masked") {
            top.stencil = StencilStep::Test;
            top.stencilRef = 0;
        }
        if (cover == "clipped") top.clip = Rect{0, 0, 40, 20};
        if (cover == "triangle") meshes[2].indices.resize(3);
        add({12, 12, 8, 8}, cards, {1, 1, 1, 1});  // over the cover
        const auto [differing, stats] = WholeAgainstOneByOne(list);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(stats.items, static_cast<int>(list.size()) - c.hidden);
    }
    // A picture that is changed in part may no longer be opaque throughout.
    photo->Update(Pixels::Make(2, 2, {1, 1, 1, 0.5f}));
    EXPECT_FALSE(photo->Opaque());
    photo->Update(Pixels::Make(2, 2, {1, 1, 1, 1}));
    EXPECT_TRUE(photo->Opaque());
}

/// A page of two sprites, as an atlas holds them: a card with rounded corners, softly edged,
/// whose face has a fine pattern that any change in sampling would show, and a shadow of soft
/// alpha. The card's largest wholly opaque rectangle is its part known opaque.
struct CardPage {
    static constexpr int kWidth = 112, kHeight = 96, kCardX = 4, kCardY = 4, kCardW = 64, kCardH = 88, kRound = 9;
    std::shared_ptr<Texture> texture;
    Rect card, shadow;  // uv

    explicit CardPage(TextureOptions options = {}) {
        Pixels p = Pixels::Make(kWidth, kHeight, {0, 0, 0, 0});
        for (int y = 0; y < kCardH; ++y)
            for (int x = 0; x < kCardW; ++x) {
                // Distance past the rounded corner's circle, for a soft edge a texel wide.
                const float dx = std::max({kRound - x - 0.5f, x + 0.5f - (kCardW - kRound), 0.0f});
                const float dy = std::max({kRound - y - 0.5f, y + 0.5f - (kCardH - kRound), 0.0f});
                const float out = std::sqrt(dx * dx + dy * dy) - (kRound - 1);
                const float alpha = std::clamp(1 - out, 0.0f, 1.0f);
                const bool dark = ((x / 2) + (y / 3)) % 2 == 0;
                p.Set(kCardX + x, kCardY + y,
                      {dark ? 0.1f : 0.9f, 0.3f + 0.006f * x, dark ? 0.8f : 0.2f + 0.005f * y, alpha});
            }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 32; ++x)
                p.Set(76 + x, 4 + y, {0, 0, 0, 0.2f + 0.01f * (x % 7)});
        texture = Texture::FromPixels(p, options);
        auto uv = [](int x, int y, int w, int h) {
            return Rect{static_cast<float>(x) / kWidth, static_cast<float>(kHeight - y - h) / kHeight,
                        static_cast<float>(w) / kWidth, static_cast<float>(h) / kHeight};
        };
        card = uv(kCardX, kCardY, kCardW, kCardH);
        shadow = uv(77, 5, 30, 38);
        // Inside the rounding, every texel of the card is opaque.
        const int in = 3;
        texture->AddOpaquePart(card, uv(kCardX + in, kCardY + in, kCardW - 2 * in, kCardH - 2 * in));
    }
};

/// A fanned chain of cards in flight, each over its own shadow, drawn over a table photo and
/// with a label on top, into a target of the given side for a world 200 units wide.
struct FannedPile {
    std::vector<Mesh> meshes;
    DrawCommands list;

    FannedPile(const CardPage& page, const std::shared_ptr<Texture>& photo, int cards, Vec2 step, float scale = 1) {
        meshes.resize(2 * cards + 2);
        list.reserve(meshes.size());
        auto add = [&](Rect r, Rect uv, const std::shared_ptr<Texture>& texture, Color colour) -> DrawCommand& {
            Mesh& mesh = meshes[list.size()];
            AddRect(mesh, r, colour, uv);
            list.push_back(Item(&mesh, nullptr, texture));
            return list.back();
        };
        add({0, 0, 200, 200}, {0, 0, 1, 1}, photo, {1, 1, 1, 1});
        for (int i = 0; i < cards; ++i) {
            const float x = 20.3f + step.x * i, y = 110.7f + step.y * i;
            const float w = CardPage::kCardW * scale, h = CardPage::kCardH * scale;
            add({x - 4, y - 5, w + 8, h + 8}, page.shadow, page.texture, {1, 1, 1, 1});
            add({x, y, w, h}, page.card, page.texture, {1, 1, 1, 1});
        }
        add({40, 20, 60, 12}, page.shadow, page.texture, {1, 0.5f, 0.5f, 1});
    }
};

TEST_F(RenderTest, WhatLaterOpaqueInteriorsHideIsLeftUnshadedAtAnyScaleAndTheFrameStaysTheSame) {
    auto photo = Texture::FromPixels(Pixels::Make(4, 4, {0.2f, 0.4f, 0.3f, 1}));
    struct Case {
        const char* name;
        int side;        // the target's pixels across the 200-unit world
        float scale;     // of the cards against their texels
        int skipLevels;  // of the page
    };
    // Drawn larger and smaller than their texels, with the page's full-size level left out.
    const Case cases[] = {{"texel for pixel", 200, 1, 0}, {"magnified", 256, 1.3f, 0},  {"halved", 100, 1, 0},
                          {"a third", 67, 1, 0},          {"skipped level", 100, 1, 1}, {"shrunk", 200, 0.45f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureOptions options;
        options.skipLevels = c.skipLevels;
        const CardPage page(options);
        const FannedPile pile(page, photo, 14, {7.3f, -5.1f}, c.scale);
        auto target = RenderTarget::Make({c.side, c.side});
        Renderer renderer;
        renderer.CountHidden(true);
        renderer.LeaveHiddenUnshaded(false);
        renderer.Draw(pile.list, {0, 0, 200, 200}, *target, kBlack);
        EXPECT_EQ(renderer.LastStats().opaqueCovers, 0);
        EXPECT_EQ(renderer.LastStats().pixelsHidden, 0);
        const Pixels whole = target->Read();
        renderer.LeaveHiddenUnshaded(true);
        renderer.Draw(pile.list, {0, 0, 200, 200}, *target, kBlack);
        const DrawStats stats = renderer.LastStats();
        const Pixels culled = target->Read();
        int differing = 0;
        for (std::size_t i = 0; i < whole.rgba.size(); ++i)
            if (whole.rgba[i] != culled.rgba[i]) ++differing;
        EXPECT_EQ(differing, 0);
        // Every card hides something of its shadow and the cards before it; the photo under
        // all of them hides nothing and is not written.
        EXPECT_EQ(stats.opaqueCovers, 14);
        // Most of what the cards and shadows reach lies under a later card.
        const long long reached = stats.pixelsReached - static_cast<long long>(c.side) * c.side;
        EXPECT_GT(stats.pixelsHidden, reached / 2) << stats.pixelsHidden << " of " << reached;
    }
}

TEST_F(RenderTest, AQuadNotDrawnPlainlyAtFullOpacityHidesNothingAndWhatItCoversStillDraws) {
    auto photo = Texture::FromPixels(Pixels::Make(4, 4, {0.2f, 0.4f, 0.3f, 1}));
    const CardPage page;
    auto grey = Material::Make("UI/Grey");
    const char* const cases[] = {"faded", "grey", "masked", "flipped", "rotated", "beyond its sprite", "repainted"};
    for (const std::string c : cases) {
        SCOPED_TRACE(c);
        CardPage own;
        FannedPile pile(c == "repainted" ? own : page, photo, 2, {7.3f, -5.1f});
        for (const std::size_t card : {2u, 4u}) {
            DrawCommand& top = pile.list[card];
            Mesh& mesh = pile.meshes[card];
            if (c == "faded")
                for (Vertex& v : mesh.vertices)
                    v.color.a = 0.99f;
            if (c == "grey") top.material = grey;
            if (c == "masked") top.stencil = StencilStep::Test;
            // A quad whose texture runs against its position is left to its own shape.
            if (c == "flipped") std::swap(mesh.vertices[0].uv0, mesh.vertices[1].uv0);
            if (c == "rotated") mesh.vertices[1].position.x += 3;
            if (c == "beyond its sprite")
                for (Vertex& v : mesh.vertices)
                    v.uv0.x += 0.02f;
        }
        if (c == "repainted") own.texture->UpdatePremultiplied(0, 0, 1, 1, std::array<std::uint8_t, 4>{}.data());
        auto target = RenderTarget::Make({200, 200});
        Renderer renderer;
        renderer.LeaveHiddenUnshaded(false);
        renderer.Draw(pile.list, {0, 0, 200, 200}, *target, kBlack);
        const Pixels whole = target->Read();
        renderer.LeaveHiddenUnshaded(true);
        renderer.Draw(pile.list, {0, 0, 200, 200}, *target, kBlack);
        EXPECT_EQ(renderer.LastStats().opaqueCovers, 0);
        EXPECT_TRUE(whole.rgba == target->Read().rgba);
    }
}

// The frame target keeps its pixels from frame to frame and a frame redraws only where its
// list differs from the last one's. After each change the frame must equal the same list drawn
// whole on a fresh target, exactly, and a small change must redraw only a little; the window,
// shown only in the parts redrawn where its back buffer keeps them, must equal the frame as
// read back by readShown. The frame has the window's pixels, fewer than the world's units.
void DrawInPartAgainstWhole(Window& shown, const std::function<Pixels(PixelSize)>& readShown) {
    constexpr int kSide = 96;
    constexpr Rect kWorld{0, 0, kSide, kSide};
    const PixelSize window = shown.DrawableSize();
    ASSERT_LT(window.width, kSide);
    const int pixels = window.width * window.height;
    Renderer renderer;
    renderer.SetRenderSize(window);
    auto photo = Texture::FromPixels(Pixels::Make(4, 4, {0.2f, 0.4f, 0.3f, 1}));
    auto cards = Texture::FromPixels(Pixels::Make(2, 2, {1, 0.5f, 0.2f, 0.8f}));
    auto glyphs = Texture::FromPixels(Pixels::Make(2, 2, {0.1f, 0.3f, 1, 0.6f}), {false, true, false});
    auto grey = Material::Make("UI/Grey");
    // A photo over the whole frame; two overlapping cards; a masked card; a clipped label in the
    // grey material; a card off the target.
    std::vector<Mesh> meshes(9);
    auto rect = [&](std::size_t mesh, Rect r, Color c = {1, 1, 1, 1}) {
        meshes[mesh].Clear();
        AddRect(meshes[mesh], r, c);
    };
    rect(0, {0, 0, kSide, kSide});
    rect(1, {10, 10, 20, 28});
    rect(2, {20, 16, 20, 28}, {1, 1, 1, 0.7f});
    rect(3, {60, 60, 24, 24});  // the mask
    rect(4, {50, 50, 40, 40});  // the card under it
    rect(5, {4, 70, 40, 12});   // the label
    rect(6, {200, 200, 10, 10});
    rect(7, {70, 8, 6, 6});  // a small card far from the others
    rect(8, {40, 40, 3, 3});
    DrawCommands list;
    list.push_back(Item(&meshes[0], nullptr, photo));
    list.push_back(Item(&meshes[1], nullptr, cards));
    list.push_back(Item(&meshes[2], nullptr, cards));
    DrawCommand open = Item(&meshes[3]);
    open.stencil = StencilStep::Increment;
    open.colorWrite = false;
    DrawCommand inside = Item(&meshes[4], nullptr, glyphs);
    inside.stencil = StencilStep::Test;
    inside.stencilRef = 1;
    DrawCommand close = open;
    close.stencil = StencilStep::Decrement;
    close.stencilRef = 1;
    list.push_back(open);
    list.push_back(inside);
    list.push_back(close);
    DrawCommand label = Item(&meshes[5], grey, glyphs);
    label.clip = Rect{8, 72, 20, 10};
    list.push_back(label);
    list.push_back(Item(&meshes[6], nullptr, cards));
    list.push_back(Item(&meshes[7], nullptr, cards));
    Color background = kBlack;

    constexpr int kWhole = -1;
    struct Step {
        const char* change;
        std::function<void()> make;
        int parts;  // rectangles redrawn, apart from each other; kWhole for the whole frame
    };
    const Step steps[] = {
        {"the first frame", [] {}, kWhole},
        {"nothing", [] {}, 0},
        {"a card moves",
         [&] {
             rect(2, {22, 18, 20, 28}, {1, 1, 1, 0.7f});
         },
         1},
        {"the two cards swap places in the order", [&] { std::swap(list[1], list[2]); }, 1},
        {"a card and a far one change together",
         [&] {
             rect(1, {11, 10, 20, 28});
             rect(7, {71, 8, 6, 6});
         },
         2},
        {"the masked card moves under its mask",
         [&] {
             rect(4, {52, 50, 40, 40});
         },
         1},
        {"the mask moves",
         [&] {
             rect(3, {58, 60, 24, 24});
         },
         1},
        {"the label moves inside its clip",
         [&] {
             rect(5, {0, 70, 40, 12});
         },
         1},
        {"the label's clip moves",
         [&] {
             list[6].clip = Rect{12, 72, 20, 10};
         },
         1},
        {"the label's material changes",
         [&] { grey->SetTexture("_MainTex", Texture::FromPixels(Pixels::Make(1, 1, kRed))); }, 1},
        {"the cards' picture changes",
         [&] {
             cards->Update(Pixels::Make(2, 2, {0.3f, 1, 0.2f, 0.9f}));
         },
         2},
        {"a card comes", [&] { list.push_back(Item(&meshes[8], nullptr, glyphs)); }, 1},
        {"a card goes", [&] { list.erase(list.begin() + 1); }, 1},
        {"the card off the target moves, still off it",
         [&] {
             rect(6, {300, 200, 10, 10});
         },
         0},
        {"the photo changes",
         [&] {
             photo->Update(Pixels::Make(4, 4, {0.5f, 0.1f, 0.3f, 1}));
         },
         kWhole},
        {"a small card moves after the whole frame",
         [&] {
             rect(7, {72, 9, 6, 6});
         },
         1},
        {"the background colour changes", [&] { background = kBlue; }, kWhole},
        {"something else draws into the frame", [&] { Blit(*photo, renderer.Frame()); }, kWhole},
    };
    auto differing = [&](const Pixels& a, const Pixels& b) {
        int count = 0;
        for (int y = 0; y < window.height; ++y)
            for (int x = 0; x < window.width; ++x)
                if (!Near(a.At(x, y), b.At(x, y), 0)) ++count;
        return count;
    };
    auto reference = RenderTarget::Make(window);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        const std::uint64_t version = renderer.Frame().ColorTexture()->Version();
        const bool drew = renderer.DrawFrame(list, kWorld, background);
        const DrawStats stats = renderer.LastStats();
        EXPECT_EQ(drew, step.parts != 0) << "a list that draws the same pixels draws nothing";
        EXPECT_EQ(renderer.Frame().ColorTexture()->Version() != version, drew);
        if (step.parts == kWhole) {
            EXPECT_EQ(stats.parts, 0);
            EXPECT_EQ(stats.pixelsDrawn, pixels);
        } else {
            EXPECT_EQ(stats.parts, step.parts);
            EXPECT_LT(stats.pixelsDrawn, step.parts == 0 ? 1 : pixels / 4) << "a small change redraws a little";
        }
        Renderer whole;
        whole.Draw(list, kWorld, *reference, background);
        const Pixels frame = renderer.Frame().Read();
        EXPECT_EQ(differing(frame, reference->Read()), 0);
        const Presented presented = renderer.Present(window, shown.KeepsBackBuffer());
        EXPECT_EQ(presented.whole, !shown.KeepsBackBuffer() || step.parts == kWhole);
        if (!presented.whole) {
            EXPECT_EQ(presented.parts.size(), static_cast<std::size_t>(step.parts));
        }
        // A frame of the window's own size is copied there, whole or in part: drawing it
        // again would cost a software renderer a second pass of its threads each frame.
        EXPECT_EQ(presented.drawCalls, 0) << "the frame is copied to the window, not drawn there";
        if (presented.whole)
            shown.SwapBuffers();
        else
            shown.ShowParts(presented.parts);
        const Pixels seen = readShown(window);
        ASSERT_EQ(seen.width, window.width);
        EXPECT_EQ(differing(seen, frame), 0) << "the window shows the frame";
    }
    // A new size starts afresh, whole, and a frame of a size apart from the window's is
    // stretched over it.
    renderer.SetRenderSize({kSide / 2, kSide / 2});
    renderer.DrawFrame(list, kWorld, background);
    EXPECT_EQ(renderer.LastStats().parts, 0);
    EXPECT_EQ(renderer.LastStats().pixelsDrawn, kSide * kSide / 4);
    EXPECT_EQ(renderer.Present(window, shown.KeepsBackBuffer()).drawCalls, 1);
}

TEST_F(RenderTest, AFrameDrawnInPartEqualsTheSameFrameDrawnWhole) { DrawInPartAgainstWhole(*mWindow, ReadWindow); }

// Each rectangle redrawn draws every command that reaches into it, so rectangles close
// together are cheaper joined: a row of labels that change at once is one redraw, while two
// changes at opposite ends stay apart. Either way the frame is the one drawn whole.
TEST_F(RenderTest, ChangesCloseTogetherAreRedrawnAsOneAndFarApartStayApart) {
    constexpr Rect kWorld{0, 0, 64, 64};
    Renderer renderer;
    renderer.SetRenderSize({64, 64});
    auto photo = Texture::FromPixels(Pixels::Make(4, 4, {0.2f, 0.4f, 0.3f, 1}));
    auto glyphs = Texture::FromPixels(Pixels::Make(2, 2, {0.1f, 0.3f, 1, 0.6f}), {false, true, false});
    std::vector<Mesh> meshes(5);
    AddRect(meshes[0], kWorld);
    DrawCommands list{Item(&meshes[0], nullptr, photo)};
    // Three labels in a row along the bottom, wider apart than the joining of neighbours
    // reaches, and one at the top.
    const float row[] = {4, 24, 44, 20};
    auto place = [&](float shift) {
        for (int i = 0; i < 4; ++i) {
            meshes[1 + i].Clear();
            AddRect(meshes[1 + i], {row[i] + shift, i < 3 ? 4.0f : 56.0f, 4, 2});
        }
    };
    place(0);
    for (int i = 0; i < 4; ++i)
        list.push_back(Item(&meshes[1 + i], nullptr, glyphs));
    auto reference = RenderTarget::Make({64, 64});
    auto same = [&] {
        Renderer whole;
        whole.Draw(list, kWorld, *reference, kBlack);
        const Pixels a = renderer.Frame().Read(), b = reference->Read();
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (!Near(a.At(x, y), b.At(x, y), 0)) ++differing;
        return differing;
    };
    renderer.DrawFrame(list, kWorld, kBlack);
    const int wholeCalls = renderer.LastStats().drawCalls;

    // The row's labels all change; the top one too.
    AddRect(meshes[1], {row[0], 4, 4, 2});
    meshes[2].vertices[0].color.a = 0.5f;
    meshes[3].vertices[0].color.a = 0.5f;
    meshes[4].vertices[0].color.a = 0.5f;
    renderer.DrawFrame(list, kWorld, kBlack);
    EXPECT_EQ(renderer.LastStats().parts, 2) << "the row as one, the top label apart";
    EXPECT_LE(renderer.LastStats().drawCalls, 2 * wholeCalls);
    EXPECT_LT(renderer.LastStats().pixelsDrawn, 64 * 64 / 4);
    EXPECT_EQ(same(), 0);

    // Only the row moves.
    for (int i = 0; i < 3; ++i)
        for (Vertex& v : meshes[1 + i].vertices)
            v.position.x += 1;
    renderer.DrawFrame(list, kWorld, kBlack);
    EXPECT_EQ(renderer.LastStats().parts, 1);
    EXPECT_LE(renderer.LastStats().drawCalls, wholeCalls);
    EXPECT_EQ(same(), 0);
}

// The offscreen window draws into a pixel buffer, whose one buffer a swap leaves as it is, so a
// frame changed in a corner is shown in that corner alone, and the window still holds the whole
// frame (the test above reads it back). A window asked to show every frame whole, as a plain
// program does, shows it whole all the same.
TEST(RenderWindow, TheOffscreenWindowIsShownOnlyThePartsRedrawnUnlessAskedToShowEveryFrameWhole) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "shown whole" : "as it comes");
        auto window = Window::Open({"test", PixelSize{64, 64}, true, whole});
        test::PinLoadedGlDrivers();
        EXPECT_EQ(window->KeepsBackBuffer(), !whole);
        const PixelSize size = window->DrawableSize();
        const Rect world{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        Renderer renderer;
        renderer.SetRenderSize(size);
        std::vector<Mesh> meshes(2);
        AddRect(meshes[0], world, kBlue);
        AddRect(meshes[1], {4, 4, 6, 6}, kRed);
        const DrawCommands list{Item(&meshes[0]), Item(&meshes[1])};
        for (int frame = 0; frame < 3; ++frame) {
            if (frame > 0) {
                meshes[1].Clear();
                AddRect(meshes[1], {4.0f + 2 * frame, 4, 6, 6}, kRed);
            }
            ASSERT_TRUE(renderer.DrawFrame(list, world, kBlack));
            const Presented presented = renderer.Present(size, window->KeepsBackBuffer());
            EXPECT_EQ(presented.whole, whole || frame == 0) << "frame " << frame;
            if (presented.whole)
                window->SwapBuffers();
            else
                window->ShowParts(presented.parts);
        }
    }
}

// An X window's back buffer keeps its pixels from frame to frame (the display copies the parts
// that changed onto the window, or keeps the buffer across swaps), so only the parts redrawn
// are shown anew, and what the X server shows must still be the frame.
TEST(RenderWindow, AWindowThatKeepsItsBackBufferShowsOnlyThePartsRedrawnAndStillShowsTheFrame) {
    ASSERT_TRUE(test::OnPath("Xvfb")) << "Xvfb comes from tools/setup/packages.txt";
    test::XServer server("200x200x24");
    ASSERT_TRUE(server.Up());
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Shown, so that the server holds what the window shows.
    auto window = Window::Open({"test", PixelSize{64, 64}, false});
    test::PinLoadedGlDrivers();
    ASSERT_TRUE(window->KeepsBackBuffer());
    DrawInPartAgainstWhole(*window, test::ReadShownOnX);

    // Where the display copies parts, a part shown is all that the window takes of the back
    // buffer: the pixels around it stay as they were shown.
    const PixelSize size = window->DrawableSize();
    const Pixels before = test::ReadShownOnX(size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const PixelRect part{8, 4, 10, 6};
    window->ShowParts(std::span(&part, 1));
    const Pixels after = test::ReadShownOnX(size);
    ASSERT_EQ(after.width, size.width);
    int changed = 0, red = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const bool inside = x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
            if (inside) red += Near(after.At(x, y), kRed, 0) ? 1 : 0;
            if (!inside) changed += Near(after.At(x, y), before.At(x, y), 0) ? 0 : 1;
        }
    EXPECT_EQ(red, part.width * part.height) << "the part is shown";
    EXPECT_EQ(changed, 0) << "and nothing else";
}

// A window made larger is drawn and shown at its new size: the display sizes its back buffer
// anew only at a swap, so a part copied at the new size onto a buffer of the old one was an X
// error that ended the program.
TEST(RenderWindow, AWindowMadeLargerIsDrawnAndShownAtItsNewSize) {
    ASSERT_TRUE(test::OnPath("Xvfb")) << "Xvfb comes from tools/setup/packages.txt";
    test::XServer server("200x200x24");
    ASSERT_TRUE(server.Up());
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    auto window = Window::Open({"test", PixelSize{64, 64}, false});
    test::PinLoadedGlDrivers();
    window->Resize({120, 48});
    bool resized = false;
    for (int i = 0; i < 500 && !resized; ++i) {
        HostEvents events;
        window->WaitEvent(10);
        window->PumpEvents(events);
        for (const HostEvent& e : events)
            resized = resized || e.kind == HostEventKind::Resized;
    }
    ASSERT_TRUE(resized);
    const PixelSize size = window->DrawableSize();
    ASSERT_EQ(size.width, 120);
    ASSERT_EQ(size.height, 48);
    const Rect world{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    Renderer renderer;
    renderer.SetRenderSize(size);
    std::vector<Mesh> meshes(2);
    AddRect(meshes[0], world, kBlue);
    const DrawCommands list{Item(&meshes[0]), Item(&meshes[1])};
    // A red square beyond the old width, moved once so that the second frame is shown in parts.
    for (const float x : {90.0f, 100.0f}) {
        meshes[1].Clear();
        AddRect(meshes[1], {x, 20, 8, 8}, kRed);
        ASSERT_TRUE(renderer.DrawFrame(list, world, kBlack));
        const Presented presented = renderer.Present(size, window->KeepsBackBuffer());
        if (presented.whole)
            window->SwapBuffers();
        else
            window->ShowParts(presented.parts);
    }
    const Pixels shown = test::ReadShownOnX(size);
    ASSERT_EQ(shown.width, size.width);
    // Rows count from the bottom in the frame and from the top on the server alike here, as the
    // other window tests read them: the square's middle row is the same either way.
    EXPECT_TRUE(Near(shown.At(104, 24), kRed, 0)) << "the square where it moved, beyond the old width";
    EXPECT_TRUE(Near(shown.At(94, 24), kBlue, 0)) << "and not where it was";
    EXPECT_TRUE(Near(shown.At(110, 4), kBlue, 0));
}

// A software renderer's threads pass over a frame as it is drawn. Showing it on the window,
// whole or in part, must not send them over it again (the window's rows lie the other way up
// from the frame's, so a copy by GL is a draw there), and the window must still show the frame
// exactly: here across strips of rows, with parts that straddle them.
TEST(RenderWindow, AFrameIsShownOnTheWindowWithoutAnotherPassOfTheRenderersThreads) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = Window::Open({"test", PixelSize{90, 203}, true});
    test::PinLoadedGlDrivers();
    // A renderer that draws on no threads of its own counts no switches; its window must still
    // show the frame exactly.
    ASSERT_TRUE(window->KeepsBackBuffer());
    const PixelSize size = window->DrawableSize();
    const Rect world{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    Renderer renderer;
    renderer.SetRenderSize(size);
    auto photo = Texture::FromPixels(NinePatch());
    std::vector<Mesh> meshes(3);
    AddRect(meshes[0], world);
    const DrawCommands list{Item(&meshes[0], nullptr, photo), Item(&meshes[1]), Item(&meshes[2])};
    struct Step {
        const char* change;
        Rect a, b;  // two squares, red and blue
        bool whole;
    };
    const Step steps[] = {
        {"the first frame", {4, 4, 6, 6}, {70, 180, 9, 9}, true},
        {"a square moves across a strip's edge", {5, 60, 6, 7}, {70, 180, 9, 9}, false},
        {"both move, apart", {30, 120, 12, 30}, {71.5f, 170.5f, 9, 9}, false},
        {"the background changes", {30, 120, 12, 30}, {71.5f, 170.5f, 9, 9}, true},
    };
    Color background = kBlack;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        if (step.whole && &step != &steps[0]) background = kGreen;
        meshes[1].Clear();
        AddRect(meshes[1], step.a, kRed);
        meshes[2].Clear();
        AddRect(meshes[2], step.b, {0, 0, 1, 0.5f});
        ASSERT_TRUE(renderer.DrawFrame(list, world, background));
        glFinish();
        const test::RendererThreadCount before = test::RendererThreadsAtRest();
        const Presented presented = renderer.Present(size, window->KeepsBackBuffer());
        EXPECT_EQ(presented.whole, step.whole);
        if (presented.whole)
            window->SwapBuffers();
        else
            window->ShowParts(presented.parts);
        glFinish();
        const test::RendererThreadCount after = test::RendererThreadsAtRest();
        EXPECT_EQ(after.switches - before.switches, 0) << "of " << after.threads << " threads";
        const Pixels frame = renderer.Frame().Read(), seen = ReadWindow(size);
        int differing = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (!Near(frame.At(x, y), seen.At(x, y), 0)) ++differing;
        EXPECT_EQ(differing, 0) << "the window shows the frame";
    }
}

// Every pass of a software renderer wakes all of its threads, one per core unless it is told
// otherwise, whatever the pass draws: a game's window of half a million pixels is given about
// four, so a drawn hint or clock does not wake a machine's every core.
TEST(RenderWindow, TheSoftwareRendererDrawsAWindowOnAsManyThreadsAsItsSizeKeepsBusy) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("LP_NUM_THREADS");
    auto window = Window::Open({"test", PixelSize{540, 960}, true});
    test::PinLoadedGlDrivers();
    // A thread takes its name when it first runs, which on a busy host may come a while
    // after the window opened: the count is taken again until it stops growing.
    int threads = test::RendererThreadsAtRest().threads;
    for (int look = 0; look < 200 && threads < 4; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        threads = std::max(threads, test::RendererThreadsAtRest().threads);
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A renderer with no threads of its own, or a host with fewer cores, has fewer.
    EXPECT_LE(threads, 4) << renderer;
    if (std::string_view(renderer).starts_with("llvmpipe") && std::thread::hardware_concurrency() >= 4) {
        EXPECT_EQ(threads, 4) << renderer;
    }
}

TEST_F(RenderTest, StencilMaskShowsChildrenOnlyInsideThePicture) {
    Mesh mask, child;
    AddRect(mask, {0, 0, 32, 64});
    AddRect(child, {0, 0, 64, 64}, kRed);
    DrawCommand open = Item(&mask);
    open.stencil = StencilStep::Increment;
    open.colorWrite = false;
    DrawCommand inside = Item(&child);
    inside.stencil = StencilStep::Test;
    inside.stencilRef = 1;
    DrawCommand close = open;
    close.stencil = StencilStep::Decrement;
    close.stencilRef = 1;
    DrawCommand after = Item(&child);
    after.stencil = StencilStep::Test;
    after.stencilRef = 1;  // the level is closed again: nothing passes
    Mesh blueAfter;
    AddRect(blueAfter, {48, 0, 16, 64}, kBlue);
    Draw({open, inside, close, Item(&blueAfter)}, 16, 32);
    EXPECT_TRUE(Near(mLast.At(16, 32), kRed));
    EXPECT_TRUE(Near(mLast.At(40, 32), kClear));
    EXPECT_TRUE(Near(mLast.At(56, 32), kBlue));
}

// A mask shapes the stencil only where its picture is visible, for the default and the grey
// shader alike; everything that is not a mask draws with a program that never leaves a texel
// out, since one that may is shaded ahead of its depth test on a software renderer.
TEST_F(RenderTest, AMaskOpensOnlyWhereItsPictureShowsAndNothingElseDrawsWithTheClip) {
    Pixels picture = Pixels::Make(4, 4, {1, 1, 1, 1});
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            picture.Set(x, y, kClear);
    auto texture = Texture::FromPixels(picture, {false, false, false});
    for (const char* shader : {"UI/Default", "UI/Grey"}) {
        auto material = Material::Make(shader);
        Mesh mask, child;
        AddRect(mask, {0, 0, 64, 64});
        AddRect(child, {0, 0, 64, 64}, kRed);
        DrawCommand open = Item(&mask, material, texture);
        open.stencil = StencilStep::Increment;
        open.colorWrite = false;
        DrawCommand inside = Item(&child);
        inside.stencil = StencilStep::Test;
        inside.stencilRef = 1;
        Draw({open, inside}, 0, 0);
        EXPECT_TRUE(Near(mLast.At(8, 32), kRed)) << shader;
        EXPECT_TRUE(Near(mLast.At(56, 32), kClear)) << shader;
        const Shader& compiled = *material->GetShader();
        EXPECT_NE(compiled.Program(0, false), compiled.Program(0, true)) << shader;
    }
    // A shader with no clipped section has one program.
    const Shader& outline = *Material::Make("UI/TextOutline")->GetShader();
    EXPECT_EQ(outline.Program(0, false), outline.Program(0, true));
}

TEST_F(RenderTest, TexturesArePremultipliedAndReadBackStraight) {
    Pixels p = Pixels::Make(4, 4, {1, 0.5f, 0, 0.5f});
    auto texture = Texture::FromPixels(p);
    Pixels back = texture->Read();
    EXPECT_TRUE(Near(back.At(1, 1), {1, 0.5f, 0, 0.5f}, 0.02f));
    // Drawn over opaque black, a half-transparent orange gives half orange.
    auto target = RenderTarget::Make({8, 8});
    Renderer renderer;
    Mesh mesh;
    AddRect(mesh, {0, 0, 8, 8});
    renderer.Draw({Item(&mesh, nullptr, texture)}, {0, 0, 8, 8}, *target, kBlack);
    EXPECT_TRUE(Near(target->Read().At(4, 4), {0.5f, 0.25f, 0, 1}));
}

// Glyph pages keep one byte a texel and are sampled as premultiplied white of that alpha.
TEST_F(RenderTest, ACoveragePageDrawsAsWhiteOfItsCoverageAndReadsBackSo) {
    auto page = Texture::Coverage({8, 8});
    const std::uint8_t half[4] = {128, 128, 128, 128};
    page->UpdateCoverage(0, 0, 2, 2, half);
    EXPECT_THROW(page->UpdatePremultiplied(0, 0, 1, 1, half), StateError);
    const Pixels back = page->Read();
    EXPECT_TRUE(Near(back.At(1, 1), {1, 1, 1, 0.5f}));
    EXPECT_TRUE(Near(back.At(5, 5), kClear));
    Mesh mesh;
    AddRect(mesh, {0, 0, 64, 64}, kRed, {0, 0, 0.125f, 0.125f});  // the glyph's 1 x 1 texel
    const Color drawn = Draw({Item(&mesh, nullptr, page)}, 32, 32);
    EXPECT_TRUE(Near(drawn, {1, 0, 0, 0.5f})) << "the vertex colour at the glyph's coverage";
}

TEST_F(RenderTest, BlurShadersSpreadASharpSquare) {
    // A white 8 x 8 square in the middle of a 32 x 32 black picture.
    Pixels p = Pixels::Make(32, 32, kBlack);
    for (int y = 12; y < 20; ++y)
        for (int x = 12; x < 20; ++x)
            p.Set(x, y, {1, 1, 1, 1});
    auto source = Texture::FromPixels(p, {false, true, false});

    auto image = Material::Make("UI/ImageBlur");
    image->SetFloat("_BlurSize", 1.5f);
    auto a = RenderTarget::Temporary({32, 32});
    auto b = RenderTarget::Temporary({32, 32});
    Blit(*source, *a, image.get(), 0);
    Blit(*a->ColorTexture(), *b, image.get(), 1);
    Pixels blurred = b->Read();
    EXPECT_GT(blurred.At(10, 16).r, 0.1f);                  // light reaches outside the square
    EXPECT_LT(blurred.At(12, 16).r, 0.95f);                 // and the edge softens
    EXPECT_GT(blurred.At(16, 16).r, blurred.At(12, 16).r);  // the middle stays the brightest
    EXPECT_TRUE(Near(blurred.At(0, 0), kBlack));
    RenderTarget::ReleaseTemporary(a);
    RenderTarget::ReleaseTemporary(b);

    auto screen = Material::Make("Custom/GaussianBlur");
    EXPECT_EQ(screen->PassCount(), 3);
    screen->SetFloat("_DownSampleValue", 1);
    auto small = RenderTarget::Temporary({16, 16});
    auto t1 = RenderTarget::Temporary({16, 16});
    auto t2 = RenderTarget::Temporary({16, 16});
    Blit(*source, *small, screen.get(), 0);
    Blit(*small->ColorTexture(), *t1, screen.get(), 1);
    Blit(*t1->ColorTexture(), *t2, screen.get(), 2);
    auto full = RenderTarget::Make({32, 32});
    Blit(*t2->ColorTexture(), *full);
    Pixels spread = full->Read();
    EXPECT_GT(spread.At(8, 16).r, 0.05f);
    EXPECT_GT(spread.At(16, 16).r, spread.At(8, 16).r);
}

TEST_F(RenderTest, FlowLightBandCrossesTheSpriteWithTime) {
    // A dark sprite on the right half of its page: the band runs across that half only.
    auto page = Texture::FromPixels(Pixels::Make(64, 8, {0.2f, 0.2f, 0.2f, 1}), {false, true, false});
    auto material = Material::Make("UI/FlowLight");
    material->SetColor("_FlowlightColor", {1, 1, 1, 1});
    material->SetFloat("_Power", 1);
    material->SetFloat("_MoveSpeed", 1);
    material->SetFloat("_LargeWidth", 0.1f);
    material->SetFloat("_LittleWidth", 0.02f);
    material->SetFloat("_SkewRadio", 0);
    material->SetFloat("_Lengthlitandlar", 0.1f);
    material->SetFloat("_WidthRate", 0.5f);
    material->SetFloat("_HeightRate", 1);
    material->SetFloat("_XOffset", 0.5f);
    material->SetFloat("_YOffset", 0);
    Mesh mesh;
    test::AddRect(mesh, {0, 0, 64, 8}, {}, {0.5f, 0, 0.5f, 1});
    auto brightest = [&](float time) {
        material->SetFloat("_MoveTime", time);
        Draw({Item(&mesh, material, page)}, 0, 0);
        int best = 0;
        for (int x = 0; x < 64; ++x)
            if (mLast.At(x, 4).r > mLast.At(best, 4).r) best = x;
        EXPECT_GT(mLast.At(best, 4).r, 0.8f);
        EXPECT_NEAR(mLast.At((best + 32) % 64, 4).r, 0.2f, 0.03f);  // away from the band: the sprite
        EXPECT_TRUE(Near(mLast.At(best, 4), {mLast.At(best, 4).r, mLast.At(best, 4).r, mLast.At(best, 4).r, 1}));
        return best;
    };
    const int early = brightest(0.3f), later = brightest(0.6f);
    EXPECT_GT(later, early + 10);
}

TEST_F(RenderTest, BlitOutsideDrawingLeavesTheBoundTargetAlone) {
    auto frame = RenderTarget::Make({8, 8});
    auto other = RenderTarget::Make({8, 8});
    Renderer renderer;
    Mesh mesh;
    AddRect(mesh, {0, 0, 8, 8}, kRed);
    renderer.Draw({Item(&mesh)}, {0, 0, 8, 8}, *frame, kBlack);
    // Work done in a load callback between frames must not disturb the frame.
    Blit(*Texture::FromPixels(Pixels::Make(1, 1, kGreen)), *other);
    EXPECT_TRUE(Near(frame->Read().At(3, 3), kRed));
    EXPECT_TRUE(Near(other->Read().At(3, 3), kGreen));
}

TEST_F(RenderTest, FrameAtItsOwnResolutionCapturesToPng) {
    Renderer renderer;
    renderer.SetRenderSize({20, 40});
    Mesh mesh;
    AddRect(mesh, {0, 0, 540, 960}, kRed);  // the lower-left quarter of a 1080 x 1920 canvas
    renderer.DrawFrame({Item(&mesh)}, {0, 0, 1080, 1920}, kBlue);
    renderer.Present(mWindow->DrawableSize());
    Pixels shot = renderer.CaptureFrame();
    ASSERT_EQ(shot.width, 20);
    ASSERT_EQ(shot.height, 40);
    EXPECT_TRUE(Near(shot.At(5, 5), kRed));
    EXPECT_TRUE(Near(shot.At(15, 35), kBlue));
    auto file = std::filesystem::temp_directory_path() / "sol_capture_test.png";
    shot.SavePng(file, true);
    Pixels back = Pixels::Load(file);
    EXPECT_EQ(back.width, 20);
    EXPECT_TRUE(Near(back.At(5, 5), kRed));
    EXPECT_TRUE(Near(back.At(15, 35), kBlue));
    std::filesystem::remove(file);
    EXPECT_THROW(renderer.CaptureFrame(PixelRect{10, 10, 20, 20}), IndexError);
    // JPEG files load too (the photos are JPEG).
    const auto jpeg = std::filesystem::temp_directory_path() / "sol_capture_test.jpg";
    ASSERT_EQ(std::system(("ffmpeg -loglevel error -y -f lavfi -i color=c=0x2050d0:size=16x8 -frames:v 1 '" +
                           jpeg.string() + "'")
                              .c_str()),
              0);
    auto photo = Texture::Load(jpeg);
    EXPECT_EQ(photo->Size(), (PixelSize{16, 8}));
    EXPECT_TRUE(Near(photo->Read().At(8, 4), Color::Hex(0x2050d0), 0.05f));
    std::filesystem::remove(jpeg);
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_THROW(Texture::Decode(junk), ParseError);
    auto png = shot.EncodePng();
    EXPECT_EQ(Texture::Decode(png)->Size(), (PixelSize{20, 40}));
}

TEST_F(RenderTest, AtlasLoadsNamedSpritesAndServesLateRequests) {
    auto dir = std::filesystem::temp_directory_path() / "sol_atlas_test";
    std::filesystem::create_directories(dir);
    Pixels page = Pixels::Make(64, 32, kGreen);
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            page.Set(x, y, kRed);  // top-left 16 x 16 is red
    page.SavePng(dir / "Game_Cards_0.png");
    std::ofstream(dir / "Game_Cards.json") << R"({"pages": ["Game_Cards_0.png"], "sprites": [
        {"name": "red", "rect": [0, 0, 16, 16], "border": [2, 3, 4, 5], "pixelsPerUnit": 200},
        {"name": "rest", "page": 0, "rect": [16, 0, 48, 32], "pivot": [0, 1]}]})";
    auto atlas = SpriteAtlas::Load(dir / "Game_Cards.json");
    EXPECT_EQ(atlas->Name(), "Game_Cards");
    auto red = atlas->Find("red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->uv, (Rect{0, 0.5f, 0.25f, 0.5f}));  // counted from the bottom in uv space
    EXPECT_EQ(red->size, (Vec2{8, 8}));                // 200 pixels per unit: half size
    EXPECT_EQ(red->border, (Vec4{1, 1.5f, 2, 2.5f}));
    EXPECT_EQ(atlas->Find("rest")->pivot, (Vec2{0, 1}));
    EXPECT_EQ(atlas->Find("rest")->size, (Vec2{48, 32}));
    EXPECT_EQ(atlas->Find("missing"), nullptr);
    Mesh mesh;
    test::AddRect(mesh, {0, 0, 64, 64}, {}, red->uv);
    Draw({Item(&mesh, nullptr, red->texture)}, 32, 32);
    EXPECT_TRUE(Near(mLast.At(32, 32), kRed));

    std::ofstream(dir / "Bad.json")
        << R"({"pages": ["Game_Cards_0.png"], "sprites": [{"name": "x", "rect": [60, 0, 16, 16]}]})";
    EXPECT_THROW(SpriteAtlas::Load(dir / "Bad.json"), ParseError);
    EXPECT_THROW(SpriteAtlas::Load(dir / "None.json"), IoError);

    // Late binding: a graphic asks for "atlas/sprite"; the atlas is requested once, and the
    // version grows when it arrives.
    AtlasLibrary library;
    std::vector<std::string> asked;
    AtlasLibrary::Receiver pending;
    library.SetLateHandler([&](const std::string& name, AtlasLibrary::Receiver receiver) {
        asked.push_back(name);
        pending = std::move(receiver);
    });
    const unsigned before = library.Version();
    EXPECT_EQ(library.Find("Game_Cards/red"), nullptr);
    EXPECT_EQ(library.Find("Game_Cards/rest"), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Game_Cards"});
    pending(atlas);
    EXPECT_GT(library.Version(), before);
    EXPECT_EQ(library.Find("Game_Cards/red"), red);
    EXPECT_EQ(library.Find("Game_Cards/missing"), nullptr);
    EXPECT_EQ(library.Find("no-slash"), nullptr);
    // An answer to a request made before Forget is dropped.
    auto stale = pending;
    library.Forget();
    stale(atlas);
    EXPECT_EQ(library.Find("Game_Cards/red"), nullptr);
    EXPECT_EQ(asked.size(), 2u);
    AtlasLibrary unserved;
    test::ExpectErrorLog("no one serves atlases");
    EXPECT_EQ(unserved.Find("Other/x"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, BadShaderSourceNamesTheShader) {
    try {
        Shader::Compile("Broken", {{"#version 300 es\nvoid main() { nonsense; }"}});
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos);
    }
    EXPECT_THROW(Shader::Find("No/Such"), KeyError);
    for (const char* name :
         {"UI/Default", "UI/Grey", "UI/TextOutline", "UI/FlowLight", "Custom/GaussianBlur", "UI/ImageBlur"})
        EXPECT_NO_THROW(Shader::Find(name)) << name;
}

}  // namespace
}  // namespace sol
