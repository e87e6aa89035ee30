#pragma once
/// Sprite atlases: named sprites drawn from SVG, packed into pages with padding that keeps
/// mipmaps clean, and a description that tells the game each sprite's rectangle, pivot and
/// nine-slice border.
#include <filesystem>
#include <string>
#include <vector>

#include "Raster.h"

namespace content {

/// Nine-slice border in pixels, measured inwards from each edge; all zero for a plain sprite.
struct Border {
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct SpriteSource {
    std::string name;
    std::string svg;  ///< a whole SVG document whose view box has the sprite's shape
    int width = 0;    ///< size in pixels, which is also its native size in world units
    int height = 0;
    float pivotX = 0.5f;  ///< 0 left .. 1 right
    float pivotY = 0.5f;  ///< 0 bottom .. 1 top
    Border border;
    bool trimX = false;  ///< drop empty columns at both sides after drawing (glyphs of varied width)
};

/// A rectangle of pixels, y from the top.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

struct PlacedSprite {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;  ///< y from the top of the page
    float pivotX = 0.5f, pivotY = 0.5f;
    Border border;
    /// The largest rectangle of the sprite whose pixels are all fully opaque, on the page;
    /// empty when it has none worth naming. What the game draws of it at full opacity hides
    /// whatever lies beneath, which lets a software renderer skip the pixels underneath.
    PixelBox opaque;
};

struct PackResult {
    std::vector<Image> pages;
    std::vector<PlacedSprite> sprites;
};

/// Each sprite keeps this many pixels of its own edge colour around it, so that the first
/// few mipmap levels never blend in a neighbour.
constexpr int kAtlasPadding = 4;
constexpr int kAtlasMaxPage = 2048;
/// Each side of a page is a multiple of this.
constexpr int kAtlasPageStep = 32;

/// Packs drawn sprites into as few pages as fit `maxPage`; each page comes out as small as
/// holds its sprites, its sides rounded up to a multiple of kAtlasPageStep. Throws when a
/// sprite is larger than a page.
PackResult PackSprites(const std::vector<std::pair<SpriteSource, Image>>& sprites, int maxPage = kAtlasMaxPage);

/// The largest rectangle of `image` whose pixels all have full alpha; empty when there is none.
PixelBox LargestOpaqueBox(const Image& image);

/// The recipe text of an atlas: changes whenever any sprite's source, size, pivot or border does.
std::string AtlasRecipe(const std::vector<SpriteSource>& sprites);

/// Draws every sprite, on up to `threads` threads.
std::vector<std::pair<SpriteSource, Image>> DrawSprites(const std::string& atlas,
                                                        const std::vector<SpriteSource>& sprites, int threads);
/// Packs drawn sprites and writes the description and the pages into `folder`.
void WriteAtlasImages(const std::string& name, const std::vector<std::pair<SpriteSource, Image>>& drawn,
                      const std::filesystem::path& folder);

/// Draws, packs and writes an atlas: `<folder>/<name>.spriteatlas` (the description, JSON)
/// and `<folder>/<name>_<page>.png`. Drawing runs on up to `threads` threads.
void WriteAtlas(const std::string& name, const std::vector<SpriteSource>& sprites, const std::filesystem::path& folder,
                int threads);

/// Where the game finds an atlas below the resource folder: the folder of its group (the
/// name up to its first '_', or the whole name) under Modules.
std::filesystem::path AtlasFolder(const std::filesystem::path& resourceRoot, const std::string& atlasName);

/// The files WriteAtlas will write, given how many pages the packing needs (at most 4 here;
/// the description lists the real pages).
std::filesystem::path AtlasDescription(const std::filesystem::path& resourceRoot, const std::string& atlasName);

}  // namespace content
