#pragma once
/// Internal to text/: the shared texture pages that rasterised glyphs are packed onto, in
/// shelves, with a gap around each glyph so that filtering and outlines never reach a
/// neighbour. A layout keeps all of its glyphs on one page.
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "base/Vec.h"

namespace sol {
class Texture;
}

namespace sol::text {

struct Face;

struct GlyphImage {
    int page = 0;
    Rect uv;  // texture coordinates of the glyph's pixels
    int width = 0, height = 0;
    int left = 0, top = 0;  // bearing from the pen position to the bitmap, pixels, y up
};

class GlyphPages {
public:
    static GlyphPages& Get();
    /// The glyph on the given page, rasterising it there when it is not yet; nothing when
    /// the page is full.
    std::optional<GlyphImage> Find(Face& face, unsigned glyph, int pixelSize, int page);
    /// The page new layouts start on; OpenPage moves on to a fresh one.
    int CurrentPage() const { return static_cast<int>(mPages.size()) - 1; }
    int OpenPage();
    std::shared_ptr<sol::Texture> PageTexture(int page) const;

private:
    GlyphPages();
    struct Page;
    std::vector<std::unique_ptr<Page>> mPages;
    void Release();
};

}  // namespace sol::text
