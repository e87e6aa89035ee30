#include "engine/text/GlyphPage.h"

#include "engine/text/FontLibrary.h"
#include FT_OUTLINE_H

#include <algorithm>
#include <vector>

#include "engine/render/GpuObjects.h"
#include "engine/render/Texture.h"

namespace sol::text {
namespace {

constexpr int kPageSize = 1024;
// Empty pixels around each glyph on the page.
constexpr int kGap = 2;
// Empty texels of that gap that a glyph's quad takes in; the rest keeps neighbours apart.
constexpr int kMargin = 1;
static_assert(kMargin < kGap);

GlyphImage EmptyGlyph(int page) {
    GlyphImage g;
    g.page = page;
    return g;
}

}  // namespace

struct GlyphPages::Page {
    std::shared_ptr<sol::Texture> texture;
    int shelfX = kGap, shelfY = kGap, shelfHeight = 0;
    std::map<std::tuple<const Face*, unsigned, int>, GlyphImage> glyphs;
};

GlyphPages& GlyphPages::Get() {
    static GlyphPages pages;
    return pages;
}

GlyphPages::GlyphPages() {
    AddGpuReleaser([this] { Release(); });
}

void GlyphPages::Release() { mPages.clear(); }

int GlyphPages::OpenPage() {
    auto page = std::make_unique<Page>();
    page->texture = sol::Texture::Coverage({kPageSize, kPageSize});
    page->texture->SetName("glyphs");
    mPages.push_back(std::move(page));
    return CurrentPage();
}

std::shared_ptr<sol::Texture> GlyphPages::PageTexture(int page) const { return mPages.at(page)->texture; }

std::optional<GlyphImage> GlyphPages::Find(Face& face, unsigned glyph, int pixelSize, int pageIndex) {
    if (mPages.empty()) OpenPage();
    Page& page = *mPages.at(pageIndex);
    const auto key = std::tuple{static_cast<const Face*>(&face), glyph, pixelSize};
    if (auto it = page.glyphs.find(key); it != page.glyphs.end()) return it->second;

    face.SetPixelSize(pixelSize);
    if (FT_Load_Glyph(face.ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return EmptyGlyph(pageIndex);
    if (face.syntheticBold && face.ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&face.ft->glyph->outline, pixelSize * 4);  // 1/16 of the size, in 26.6
    if (FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return EmptyGlyph(pageIndex);
    const FT_Bitmap& bitmap = face.ft->glyph->bitmap;
    GlyphImage image;
    image.page = pageIndex;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.left = face.ft->glyph->bitmap_left;
    image.top = face.ft->glyph->bitmap_top;
    if (image.width == 0 || image.height == 0) return page.glyphs[key] = image;

    if (page.shelfX + image.width + kGap > kPageSize) {
        page.shelfX = kGap;
        page.shelfY += page.shelfHeight + kGap;
        page.shelfHeight = 0;
    }
    if (image.width + 2 * kGap > kPageSize || page.shelfY + image.height + kGap > kPageSize) return std::nullopt;
    // The page samples coverage as premultiplied white; rows go bottom row first.
    std::vector<std::uint8_t> coverage(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = bitmap.buffer + (image.height - 1 - y) * bitmap.pitch;
        std::copy(row, row + image.width, &coverage[static_cast<size_t>(y) * image.width]);
    }
    page.texture->UpdateCoverage(page.shelfX, page.shelfY, image.width, image.height, coverage.data());
    const int x = page.shelfX - kMargin, y = page.shelfY - kMargin;
    page.shelfX += image.width + kGap;
    page.shelfHeight = std::max(page.shelfHeight, image.height);
    // The quad takes one empty texel of the gap on every side. A glyph shown at a fractional
    // position or a little smaller than it was rasterised then keeps its soft edge, and a stem
    // one pixel wide never falls between two pixel centres and vanishes.
    image.width += 2 * kMargin;
    image.height += 2 * kMargin;
    image.left -= kMargin;
    image.top += kMargin;
    image.uv = {static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize,
                static_cast<float>(image.width) / kPageSize, static_cast<float>(image.height) / kPageSize};
    return page.glyphs[key] = image;
}

}  // namespace sol::text
