/*
 * Builds atlases from JSON descriptions, turning pixel rectangles into texture coordinates and
 * canvas sizes. A caller may Prefetch, ask Ready each frame and then Load; all three reach the
 * pages through the shared PictureLoader, and a Load alone simply does the waiting itself.
 * Process-wide state records how many top levels new pages leave out and which pages were loaded
 * reduced, so that SetDrawnScale can restore them in place.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Error.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"

namespace sol {
namespace {

/// Pages loaded without their full-size level, with the files to read them again from.
struct ReducedPage {
    // Weak, so this list does not keep a page alive after its atlas is gone.
    std::weak_ptr<Texture> texture;
    std::filesystem::path file;
};

struct Detail {
    int skipped = 0;
    std::vector<ReducedPage> reduced;
};

// One record for the whole process, made at first use. It has no lock, so its callers must keep to
// one thread.
Detail& Pages() {
    static Detail detail;
    return detail;
}

// Ready and Load both take their options here, so the texture advanced ahead matches the one Load
// asks for, as long as the drawn scale does not change in between.
TextureOptions PageOptions() {
    TextureOptions options;
    options.skipLevels = Pages().skipped;
    return options;
}

// A value that is no array, an array that is too short and an entry that is no number all end in
// the same ParseError, prefixed with the place.
float Number(const nlohmann::json& array, size_t i, const std::string& where) {
    if (!array.is_array() || i >= array.size() || !array[i].is_number()) throw ParseError(where + ": expected numbers");
    return array[i].get<float>();
}

/// The page files an atlas description names, read once for each version of the file: a
/// load that waits for its pages asks every frame, and reading the whole description each
/// time cost more than the wait itself. Nothing when the file cannot be read.
std::optional<std::vector<std::filesystem::path>> PageFiles(const std::filesystem::path& description) {
    // Write time and size together identify the version of the file that the pages were read from.
    struct Known {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::vector<std::filesystem::path> pages;
    };
    static std::mutex mutex;
    static std::map<std::string, Known> known;
    std::error_code error;
    // Taken before the file is read: if it is rewritten in between, the stored time is the older
    // one and the next call reads again.
    const auto written = std::filesystem::last_write_time(description, error);
    if (error) return std::nullopt;
    const auto size = std::filesystem::file_size(description, error);
    if (error) return std::nullopt;
    std::lock_guard lock(mutex);
    auto it = known.find(description.string());
    if (it != known.end() && it->second.written == written && it->second.size == size) return it->second.pages;
    std::ifstream in(description);
    if (!in) return std::nullopt;
    Known read{written, size, {}};
    // Parsing without exceptions gives a discarded value for bad JSON. An empty page list is then
    // remembered, Ready answers true, and Load reports the error.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("pages") && doc["pages"].is_array())
        for (const auto& page : doc["pages"])
            if (page.is_string()) read.pages.push_back(description.parent_path() / page.get<std::string>());
    auto pages = read.pages;
    known.insert_or_assign(description.string(), std::move(read));
    return pages;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& description) {
    const std::string where = description.string();
    std::ifstream in(description);
    if (!in) throw IoError("cannot read atlas " + where);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ParseError(where + ": " + e.what());
    }
    // Indexing a missing key of a mutable object inserts null, which fails is_array, so absent and
    // mistyped lists are refused alike. The is_object test must come first, since indexing other
    // kinds by key can throw.
    if (!doc.is_object() || !doc["pages"].is_array() || !doc["sprites"].is_array())
        throw ParseError(where + ": an atlas needs \"pages\" and \"sprites\"");
    std::vector<std::shared_ptr<Texture>> pages;
    for (const auto& page : doc["pages"]) {
        if (!page.is_string()) throw ParseError(where + ": a page is a file name");
        auto file = description.parent_path() / page.get<std::string>();
        auto texture = Texture::Load(file, PageOptions());
        // The sizes differ only when top levels were left out, as when a 2048 x 2048 picture is
        // kept at 1024 x 1024. Such pages are noted for SetDrawnScale, and entries of freed
        // textures are dropped on the way.
        if (texture->Size() != texture->PictureSize()) {
            auto& reduced = Pages().reduced;
            std::erase_if(reduced, [](const ReducedPage& page) { return page.texture.expired(); });
            reduced.push_back({texture, file});
        }
        pages.push_back(std::move(texture));
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mName = description.stem().string();
    for (const auto& s : doc["sprites"]) {
        auto sprite = std::make_shared<Sprite>();
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throw ParseError(where + ": a sprite needs a name");
        sprite->name = s["name"].get<std::string>();
        const std::string at = where + " sprite " + sprite->name;
        const int page = s.value("page", 0);
        if (page < 0 || page >= static_cast<int>(pages.size())) throw ParseError(at + ": no such page");
        sprite->texture = pages[page];
        const Texture& texture = *pages[page];
        if (!s.contains("rect")) throw ParseError(at + ": a sprite needs a rect");
        const float x = Number(s["rect"], 0, at), y = Number(s["rect"], 1, at);
        const float w = Number(s["rect"], 2, at), h = Number(s["rect"], 3, at);
        // Rectangles are in the picture's pixels, whichever of its levels the page keeps.
        const PixelSize picture = texture.PictureSize();
        // On a 1000 x 500 picture, rect [100, 50, 200, 100] becomes u 0.1, v (500 - 50 - 100) /
        // 500 = 0.7, width 0.2 and height 0.2. Being fractions, these hold for whichever level the
        // page keeps.
        const float pageWidth = static_cast<float>(picture.width), pageHeight = static_cast<float>(picture.height);
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > pageWidth || y + h > pageHeight)
            throw ParseError(at + ": rectangle outside its page");
        // uv space counts from the bottom of the page.
        sprite->uv = {x / pageWidth, (pageHeight - y - h) / pageHeight, w / pageWidth, h / pageHeight};
        const float pixelsPerUnit = s.value("pixelsPerUnit", kReferencePixelsPerUnit);
        if (!(pixelsPerUnit > 0)) throw ParseError(at + ": pixelsPerUnit must be positive");
        // At 200 pixels per unit the factor is 0.5, so a sprite 64 pixels wide measures 32 canvas
        // units. Borders take the same factor below.
        const float toUnits = kReferencePixelsPerUnit / pixelsPerUnit;
        sprite->size = {w * toUnits, h * toUnits};
        if (s.contains("opaque")) {
            const float ox = Number(s["opaque"], 0, at), oy = Number(s["opaque"], 1, at);
            const float ow = Number(s["opaque"], 2, at), oh = Number(s["opaque"], 3, at);
            if (ox < x || oy < y || ow <= 0 || oh <= 0 || ox + ow > x + w || oy + oh > y + h)
                throw ParseError(at + ": opaque rectangle outside the sprite");
            sprite->opaque = {ox / pageWidth, (pageHeight - oy - oh) / pageHeight, ow / pageWidth, oh / pageHeight};
            // The page gets the part as fractions too, so a later Refill at another size leaves it
            // valid.
            pages[page]->AddOpaquePart(sprite->uv, sprite->opaque);
        }
        if (s.contains("pivot")) sprite->pivot = {Number(s["pivot"], 0, at), Number(s["pivot"], 1, at)};
        if (s.contains("border"))
            sprite->border = {Number(s["border"], 0, at) * toUnits, Number(s["border"], 1, at) * toUnits,
                              Number(s["border"], 2, at) * toUnits, Number(s["border"], 3, at) * toUnits};
        // A repeated name replaces the earlier sprite. The key is still readable here because the
        // pointer is moved only by the assignment itself.
        atlas->mSprites[sprite->name] = std::move(sprite);
    }
    return atlas;
}

void SpriteAtlas::Prefetch(const std::filesystem::path& description) {
    if (auto pages = PageFiles(description))
        for (const auto& page : *pages)
            PictureLoader::Shared().Prefetch(page);
}

// An unreadable description counts as ready, so a caller that is waiting goes on to Load and gets
// its error instead of waiting forever.
bool SpriteAtlas::Ready(const std::filesystem::path& description) {
    auto pages = PageFiles(description);
    if (!pages) return true;
    // Stops at the first unfinished page, so later pages are not advanced until the ones before
    // them are done.
    for (const auto& page : *pages)
        if (!PictureLoader::Shared().Advance(page, PageOptions())) return false;
    return true;
}

void SpriteAtlas::SetDrawnScale(float windowPixelsPerContentPixel) {
    Detail& detail = Pages();
    // A window 540 pixels wide over the 1080 of the content gives exactly 0.5 and skips a level;
    // the small margin absorbs rounding in the caller's division.
    const int skipped = windowPixelsPerContentPixel <= 0.5f + 1e-4f ? 1 : 0;
    if (skipped == detail.skipped) return;
    detail.skipped = skipped;
    if (skipped > 0) return;  // pages kept sharp stay so; the next ones load smaller
    // Refill changes each live texture in place, so sprites holding it turn sharp without being
    // rebuilt. The files are read and decoded within this call, not through the PictureLoader.
    for (const ReducedPage& page : detail.reduced)
        if (auto texture = page.texture.lock()) {
            TextureOptions options;
            texture->Refill(PreparedPicture::Make(Pixels::Load(page.file), options.mipmaps), options);
        }
    detail.reduced.clear();
}

int SpriteAtlas::SkippedLevels() { return Pages().skipped; }

// Each sprite must be non-null, since its name becomes the key; of two with the same name the
// later stays.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Make(std::string name, std::vector<std::shared_ptr<Sprite>> sprites) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->mName = std::move(name);
    for (auto& s : sprites)
        atlas->mSprites[s->name] = std::move(s);
    return atlas;
}

// The map's transparent comparison looks up a string_view without building a string.
std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view name) const {
    auto it = mSprites.find(name);
    return it == mSprites.end() ? nullptr : it->second;
}

// Names come out in the map's sorted order, not in the description's.
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : mSprites)
        names.push_back(name);
    return names;
}

std::shared_ptr<Sprite> WholeTextureSprite(std::shared_ptr<Texture> texture, Vec2 pivot, std::string name) {
    auto s = std::make_shared<Sprite>();
    if (name.empty()) name = texture->Name();
    s->name = std::move(name);
    // Uses the picture's size, not the texture's, so a page kept at half detail still gives a
    // sprite of full size, one unit per pixel.
    s->size = {static_cast<float>(texture->PictureSize().width), static_cast<float>(texture->PictureSize().height)};
    s->texture = std::move(texture);
    s->pivot = pivot;
    return s;
}

}  // namespace sol
