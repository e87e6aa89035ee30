#include "Atlas.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <thread>

namespace content {

namespace {

/// The shortest side of an opaque box worth naming in a description, in pixels.
constexpr int kMinOpaqueSide = 24;

/// A copy of `image` with `pad` pixels of its own edge repeated on every side.
Image Extrude(const Image& image, int pad) {
    Image out(image.width + 2 * pad, image.height + 2 * pad);
    for (int y = 0; y < out.height; ++y) {
        const int sy = std::clamp(y - pad, 0, image.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x - pad, 0, image.width - 1);
            out.At(x, y) = image.At(sx, sy);
        }
    }
    return out;
}

/// Drops the transparent columns at both sides, keeping one so that filtering has an edge.
Image TrimColumns(const Image& image, SpriteSource& source) {
    int left = image.width, right = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if ((image.At(x, y) >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (right < left) return image;
    left = std::max(0, left - 1);
    right = std::min(image.width - 1, right + 1);
    Image out(right - left + 1, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = left; x <= right; ++x)
            out.At(x - left, y) = image.At(x, y);
    }
    source.width = out.width;
    return out;
}

/// A page is as large as its sprites need, rounded up so that the first five mip levels
/// still halve it exactly: a page rounded up to a power of two could be nearly twice the
/// memory, which a software driver clears and the GPU holds for nothing.
int PageSide(int value) { return (value + kAtlasPageStep - 1) / kAtlasPageStep * kAtlasPageStep; }

/// Shelf packing of padded boxes into one page: sprites sorted by height fill rows left to
/// right. Simple, and with card-sized sprites of few distinct heights it wastes little.
struct Shelf {
    int y = 0, height = 0, x = 0;
};

}  // namespace

PackResult PackSprites(const std::vector<std::pair<SpriteSource, Image>>& sprites, int maxPage) {
    std::vector<std::size_t> order(sprites.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sprites[a].second.height != sprites[b].second.height)
            return sprites[a].second.height > sprites[b].second.height;
        return sprites[a].first.name < sprites[b].first.name;
    });

    struct Slot {
        std::size_t sprite;
        int page, x, y;
    };
    std::vector<Slot> slots;
    std::vector<std::pair<int, int>> pageExtent;  // used width and height per page
    std::vector<std::vector<Shelf>> shelves;
    for (std::size_t index : order) {
        const Image& image = sprites[index].second;
        const int w = image.width + 2 * kAtlasPadding, h = image.height + 2 * kAtlasPadding;
        if (w > maxPage || h > maxPage) {
            throw std::runtime_error("sprite " + sprites[index].first.name + " is larger than an atlas page");
        }
        bool placed = false;
        for (std::size_t page = 0; page < shelves.size() && !placed; ++page) {
            for (auto& shelf : shelves[page]) {
                if (h <= shelf.height && shelf.x + w <= maxPage) {
                    slots.push_back({index, static_cast<int>(page), shelf.x, shelf.y});
                    shelf.x += w;
                    placed = true;
                    break;
                }
            }
            if (!placed) {
                const int top = shelves[page].empty() ? 0 : shelves[page].back().y + shelves[page].back().height;
                if (top + h <= maxPage) {
                    shelves[page].push_back({top, h, w});
                    slots.push_back({index, static_cast<int>(page), 0, top});
                    placed = true;
                }
            }
        }
        if (!placed) {
            shelves.push_back({{0, h, w}});
            slots.push_back({index, static_cast<int>(shelves.size() - 1), 0, 0});
        }
    }
    pageExtent.assign(shelves.size(), {0, 0});
    for (const auto& slot : slots) {
        const Image& image = sprites[slot.sprite].second;
        auto& extent = pageExtent[slot.page];
        extent.first = std::max(extent.first, slot.x + image.width + 2 * kAtlasPadding);
        extent.second = std::max(extent.second, slot.y + image.height + 2 * kAtlasPadding);
    }
    PackResult result;
    for (const auto& [w, h] : pageExtent)
        result.pages.emplace_back(std::min(PageSide(w), maxPage), std::min(PageSide(h), maxPage));
    for (const auto& slot : slots) {
        const auto& [source, image] = sprites[slot.sprite];
        Blit(Extrude(image, kAtlasPadding), result.pages[slot.page], slot.x, slot.y);
        PlacedSprite placed{source.name,  slot.page,     slot.x + kAtlasPadding, slot.y + kAtlasPadding, image.width,
                            image.height, source.pivotX, source.pivotY,          source.border,          {}};
        // Only a box large enough to hide something after the renderer's safety margin is named.
        if (const PixelBox box = LargestOpaqueBox(image); box.width >= kMinOpaqueSide && box.height >= kMinOpaqueSide)
            placed.opaque = {placed.x + box.x, placed.y + box.y, box.width, box.height};
        result.sprites.push_back(std::move(placed));
    }
    std::sort(result.sprites.begin(), result.sprites.end(),
              [](const PlacedSprite& a, const PlacedSprite& b) { return a.name < b.name; });
    return result;
}

PixelBox LargestOpaqueBox(const Image& image) {
    // Each row's count of fully opaque pixels straight above and including it, column by column,
    // makes a histogram whose largest rectangle a stack of rising bars finds in one pass.
    PixelBox best;
    std::vector<int> heights(static_cast<std::size_t>(image.width) + 1, 0);
    std::vector<int> rising;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            heights[x] = (image.At(x, y) >> 24) == 0xff ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= image.width; ++x) {
            // The extra column of height 0 closes every bar still open.
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int h = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (static_cast<long long>(h) * (x - left) > static_cast<long long>(best.width) * best.height)
                    best = {left, y - h + 1, x - left, h};
            }
            rising.push_back(x);
        }
    }
    return best;
}

std::string AtlasRecipe(const std::vector<SpriteSource>& sprites) {
    std::string recipe = "atlas v4 pad " + std::to_string(kAtlasPadding) + "\n";
    for (const auto& s : sprites) {
        recipe += s.name + " " + std::to_string(s.width) + "x" + std::to_string(s.height) + " " +
                  std::to_string(s.pivotX) + "," + std::to_string(s.pivotY) + " " + std::to_string(s.border.left) +
                  "," + std::to_string(s.border.right) + "," + std::to_string(s.border.top) + "," +
                  std::to_string(s.border.bottom) + "\n" + s.svg + "\n";
    }
    return recipe;
}

std::vector<std::pair<SpriteSource, Image>> DrawSprites(const std::string& name,
                                                        const std::vector<SpriteSource>& sprites, int threads) {
    std::vector<std::pair<SpriteSource, Image>> drawn(sprites.size());
    std::atomic<std::size_t> next{0};
    std::exception_ptr error;
    std::mutex errorMutex;
    auto work = [&] {
        for (std::size_t i = next++; i < sprites.size(); i = next++) {
            try {
                Image image =
                    RenderSvg(sprites[i].svg, sprites[i].width, sprites[i].height, name + "/" + sprites[i].name);
                SpriteSource source = sprites[i];
                if (source.trimX) image = TrimColumns(image, source);
                drawn[i] = {std::move(source), std::move(image)};
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!error) error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, threads); ++i)
        pool.emplace_back(work);
    for (auto& t : pool)
        t.join();
    if (error) std::rethrow_exception(error);
    return drawn;
}

void WriteAtlas(const std::string& name, const std::vector<SpriteSource>& sprites, const std::filesystem::path& folder,
                int threads) {
    WriteAtlasImages(name, DrawSprites(name, sprites, threads), folder);
}

void WriteAtlasImages(const std::string& name, const std::vector<std::pair<SpriteSource, Image>>& drawn,
                      const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& [source, image] : drawn) {
        if (!names.insert(source.name).second) throw std::runtime_error(name + ": two sprites named " + source.name);
    }
    PackResult packed = PackSprites(drawn);
    std::filesystem::create_directories(folder);
    // Pages of an earlier, larger packing would linger in the tree and in the version list.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(name + "_", 0) == 0 && entry.path().extension() == ".png") std::filesystem::remove(entry.path());
    }
    // The engine's atlas format: page file names, and per sprite its rectangle from the page's
    // top-left corner, pivot, border (left, bottom, right, top) and, where it has one, its
    // largest wholly opaque rectangle on the page.
    nlohmann::ordered_json description;
    description["name"] = name;
    description["pages"] = nlohmann::ordered_json::array();
    for (std::size_t page = 0; page < packed.pages.size(); ++page) {
        const std::string file = name + "_" + std::to_string(page) + ".png";
        WritePng(packed.pages[page], folder / file);
        description["pages"].push_back(file);
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& s : packed.sprites) {
        auto& sprite = list.emplace_back(
            nlohmann::ordered_json{{"name", s.name},
                                   {"page", s.page},
                                   {"rect", {s.x, s.y, s.width, s.height}},
                                   {"pivot", {s.pivotX, s.pivotY}},
                                   {"border", {s.border.left, s.border.bottom, s.border.right, s.border.top}}});
        if (!s.opaque.Empty()) sprite["opaque"] = {s.opaque.x, s.opaque.y, s.opaque.width, s.opaque.height};
    }
    description["sprites"] = std::move(list);
    std::ofstream out(folder / (name + ".spriteatlas"), std::ios::trunc);
    out << description.dump(1) << '\n';
    if (!out) throw std::runtime_error(name + ": cannot write the atlas description");
}

std::filesystem::path AtlasFolder(const std::filesystem::path& resourceRoot, const std::string& atlasName) {
    auto underscore = atlasName.find('_');
    std::string group =
        (underscore == std::string::npos || underscore == 0) ? atlasName : atlasName.substr(0, underscore);
    return resourceRoot / "Modules" / group / "Atlas";
}

std::filesystem::path AtlasDescription(const std::filesystem::path& resourceRoot, const std::string& atlasName) {
    return AtlasFolder(resourceRoot, atlasName) / (atlasName + ".spriteatlas");
}

}  // namespace content
