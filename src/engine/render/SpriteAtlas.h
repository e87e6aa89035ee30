#pragma once
/// A set of named sprites on one or more texture pages, read from a small JSON description:
///     {"pages": ["Game_Pokers_0.png"],
///      "sprites": [{"name": "card_back", "page": 0, "rect": [x, y, w, h],
///                   "pivot": [0.5, 0.5], "border": [l, b, r, t], "pixelsPerUnit": 100,
///                   "opaque": [x, y, w, h]}]}
/// Page files lie beside the description. Rectangles and borders are in pixels, rectangles
/// counted from the page's top-left corner as image tools do; "page", "pivot", "border",
/// "pixelsPerUnit" and "opaque" (the largest rectangle of the sprite whose pixels are all
/// fully opaque, on its page) may be left out. A sprite's size in canvas units is its pixels times
/// 100 over its pixels per unit.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace sol {

/// The pixels per unit at which one sprite pixel is one canvas unit.
inline constexpr float kReferencePixelsPerUnit = 100;

class SpriteAtlas {
public:
    /// Reads the description and its pages; throws IoError or ParseError naming the file.
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& description);
    /// Has the picture loader prepare the description's pages ahead of a Load; a description
    /// that cannot be read is left for the Load to report.
    static void Prefetch(const std::filesystem::path& description);
    /// Moves the prefetched pages on without waiting (PictureLoader::Advance, one page's band
    /// at a time) and tells whether a Load would now go without waiting for them.
    static bool Ready(const std::filesystem::path& description);
    /// Tells the atlases how large the window draws them: pixels of the window for each pixel
    /// of the content's 1080 x 1920 screen. At half or less, pages loaded from then on leave
    /// their full-size level out (they are never sampled finer than half), which takes a
    /// quarter of the memory; when the window grows past half, the pages loaded that way take
    /// their full-size level back, read again from their files. Needs the GL context.
    static void SetDrawnScale(float windowPixelsPerContentPixel);
    /// The top levels pages now leave out: 1 at half size or less, else 0.
    static int SkippedLevels();
    /// An atlas made in code (tests, generated pictures).
    static std::shared_ptr<SpriteAtlas> Make(std::string name, std::vector<std::shared_ptr<Sprite>> sprites);

    /// The description's file name without its extension, e.g. "Game_Pokers".
    const std::string& Name() const { return mName; }
    /// The sprite of that name, or null when the atlas lacks it.
    std::shared_ptr<const Sprite> Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::string mName;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> mSprites;
};

/// A sprite over a whole texture, pivot as given.
std::shared_ptr<Sprite> WholeTextureSprite(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                           std::string name = {});

}  // namespace sol
