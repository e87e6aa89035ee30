/*
 * Finds the pixel rectangles in which a frame differs from the last one drawn to the same target,
 * so that only those need drawing again. Compare turns each visible command into a fingerprint and
 * a rectangle, matches the list against the last frame's and gathers the rectangles of what came,
 * went or changed order. Settle then merges these regions by estimated cost and judges whether
 * they beat a whole redraw. Drawn must follow the drawing, since the next Compare trusts the old
 * list only while the target still has the version recorded there.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <variant>

#include "engine/render/DrawPass.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace sol {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

/// A 64-bit fingerprint of bytes, eight at a time. Not for keeping secrets: two commands that
/// differ and print alike would leave one stale patch, and 64 bits make that as good as never.
class Print {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            Mix(word);
        }
        if (at < size) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, size - at);
            // The count of leftover bytes goes into the top byte, which tells tails apart that
            // differ only in length: three zero bytes mix in 3 << 56, five mix in 5 << 56.
            Mix(word ^ (static_cast<std::uint64_t>(size - at) << 56));
        }
    }
    // Prints the object's raw bytes, so it suits types without padding. Equal values with
    // different bytes, such as 0.0 and -0.0, print differently, which costs a needless redraw but
    // never a stale one.
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const {
        std::uint64_t h = mHash;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

private:
    void Mix(std::uint64_t word) {
        mHash = (mHash ^ word) * 0x9e3779b97f4a7c15ull;
        mHash ^= mHash >> 29;
    }
    std::uint64_t mHash = 0xcbf29ce484222325ull;
};

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Widened before multiplying, so that a large rectangle does not overflow an int.
long long Area(const PixelRect& r) { return static_cast<long long>(r.width) * r.height; }

/// Whether two rectangles overlap or lie so close that one pass over both costs less than two.
bool Near(const PixelRect& a, const PixelRect& b) {
    // A rectangle ending at x = 10 is near one starting at 18 but not at 19, provided their rows
    // are near too.
    constexpr int kGap = 8;
    return a.x <= b.x + b.width + kGap && b.x <= a.x + a.width + kGap && a.y <= b.y + b.height + kGap &&
           b.y <= a.y + a.height + kGap;
}

}  // namespace

std::uint64_t FrameDamage::MaterialPrint(const Material& material) {
    // One material often serves many commands, so its print is kept by address. Compare empties
    // this list at its start, so a property changed between frames is seen.
    for (const auto& [known, print] : mMaterials)
        if (known == &material) return print;
    Print print;
    print.Add(material.GetShader().get());
    for (const auto& [name, value] : material.Properties()) {
        print.Add(name.data(), name.size());
        print.Add(value.index());
        if (const float* f = std::get_if<float>(&value)) {
            print.Add(*f);
        } else if (const Vec4* v = std::get_if<Vec4>(&value)) {
            print.Add(*v);
        } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
            // A texture counts by its version rather than its address, so one whose version has
            // moved on prints differently.
            print.Add(*t ? (*t)->Version() : draw::WhiteTexture()->Version());
        }
    }
    mMaterials.emplace_back(&material, print.Value());
    return print.Value();
}

std::uint64_t FrameDamage::PrintOf(const DrawCommand& item) {
    const Material& material = item.material ? *item.material : *draw::DefaultMaterial();
    const Texture* texture = item.texture.get();
    // Keeps the material's texture alive while the raw pointer to it is in use.
    std::shared_ptr<Texture> own;
    if (!texture) {
        own = material.MainTexture();
        texture = own ? own.get() : draw::WhiteTexture().get();
    }
    Print print;
    print.Add(MaterialPrint(material));
    print.Add(texture->Version());
    const Mesh& mesh = *item.mesh;
    print.Add(mesh.vertices.size());
    print.Add(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vertex));
    print.Add(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    // Printed even when there is no clip, so that its absence is itself part of the print.
    print.Add(item.clip.has_value());
    if (item.clip) print.Add(*item.clip);
    print.Add(item.stencil);
    print.Add(item.stencilRef);
    print.Add(item.colorWrite);
    return print.Value();
}

bool FrameDamage::Compare(const DrawCommands& items, std::span<const std::size_t> order,
                          std::span<const std::optional<DrawBounds>> bounds, const Rect& world,
                          const RenderTarget& target, const std::optional<Color>& clear) {
    const PixelSize size = target.Size();
    const float sx = size.width / world.width, sy = size.height / world.height;
    mNow.clear();
    mMaterials.clear();
    for (std::size_t i : order) {
        if (!bounds[i]) continue;
        // At a scale of 1, bounds from 10.2 to 20.1 become pixels 10 to 21, a width of 11; the
        // clamp then cuts them to the target.
        const DrawBounds& b = *bounds[i];
        // Whole pixels round the bounds, which are already a pixel wider than the vertices.
        const int x0 = std::clamp(static_cast<int>(std::floor((b.x0 - world.x) * sx)), 0, size.width);
        const int y0 = std::clamp(static_cast<int>(std::floor((b.y0 - world.y) * sy)), 0, size.height);
        const int x1 = std::clamp(static_cast<int>(std::ceil((b.x1 - world.x) * sx)), 0, size.width);
        const int y1 = std::clamp(static_cast<int>(std::ceil((b.y1 - world.y) * sy)), 0, size.height);
        if (x1 <= x0 || y1 <= y0) continue;
        mNow.push_back({PrintOf(items[i]), {x0, y0, x1 - x0, y1 - y0}});
    }
    mRegions.clear();
    // Drawing in parts works only on top of the picture the last frame left, so the size, world,
    // clear colour and target version must all be unchanged. A frame without a clear colour never
    // qualifies.
    const bool comparable = mHaveLast && size == mSize && world == mWorld && clear && clear == mClear &&
                            target.ColorTexture()->Version() == mTargetVersion;
    if (comparable) {
        // What both frames begin and end with alike is the usual bulk; the rest is matched.
        std::size_t head = 0;
        while (head < mLast.size() && head < mNow.size() && mLast[head] == mNow[head])
            ++head;
        // The tail stops short of the head so that no entry is counted twice: for A, A before and
        // A now, the head takes one A, the tail none, and the second old A becomes damage.
        std::size_t tail = 0;
        while (tail < mLast.size() - head && tail < mNow.size() - head &&
               mLast[mLast.size() - 1 - tail] == mNow[mNow.size() - 1 - tail])
            ++tail;
        Match(head, mLast.size() - tail, head, mNow.size() - tail);
    }
    // The new list is kept even when no comparison was possible, so that the next frame has one to
    // compare with. Swapping also keeps the memory of both lists.
    std::swap(mLast, mNow);
    mHaveLast = true;
    mSize = size;
    mWorld = world;
    mClear = clear;
    mTargetVersion = 0;  // until Drawn
    if (!comparable) return false;
    // True with no regions means that nothing changed.
    return !TooLarge();
}

bool FrameDamage::TooLarge() const {
    // Add and Settle merge regions that come near each other, so the sum counts no pixel twice.
    long long area = 0;
    for (const PixelRect& r : mRegions)
        area += Area(r);
    return static_cast<double>(area) > kWholeShare * mSize.width * mSize.height;
}

bool FrameDamage::Settle(const std::function<int(const PixelRect&)>& callsOf, int wholeCalls) {
    if (mRegions.empty()) return true;
    const double callCost = kCallShare * mSize.width * mSize.height;
    // Costs are in pixels. The extra call is a fixed charge for having a region at all, which
    // makes many small ones dear.
    auto cost = [&](const PixelRect& r, int calls) { return static_cast<double>(Area(r)) + callCost * (calls + 1); };
    mCalls.clear();
    for (const PixelRect& r : mRegions)
        mCalls.push_back(callsOf(r));
    // Moves the last region into the gap, so order is lost, but mRegions and mCalls must change
    // together to stay in step.
    auto remove = [&](std::size_t at) {
        mRegions[at] = mRegions.back();
        mRegions.pop_back();
        mCalls[at] = mCalls.back();
        mCalls.pop_back();
    };
    // Joins the pair that gains most, when one gains anything. A union is judged to make the
    // calls of the busier of the two, since what reaches both is mostly of the same states;
    // its true count is taken once it is chosen.
    auto joinBest = [&] {
        std::size_t best0 = 0, best1 = 0;
        double bestGain = 0;
        for (std::size_t a = 0; a < mRegions.size(); ++a)
            for (std::size_t b = a + 1; b < mRegions.size(); ++b) {
                // If a call cost 1000 pixels, two 100x100 regions 20 apart with 3 calls each would
                // cost 28000 apart; their 220x100 union would cost 26000, a gain of 2000.
                const double apart = cost(mRegions[a], mCalls[a]) + cost(mRegions[b], mCalls[b]);
                const double joined = cost(Union(mRegions[a], mRegions[b]), std::max(mCalls[a], mCalls[b]));
                if (apart - joined > bestGain) bestGain = apart - joined, best0 = a, best1 = b;
            }
        if (best0 == best1) return false;
        PixelRect merged = Union(mRegions[best0], mRegions[best1]);
        // The higher index goes first. Removing best0 first could move the last region, possibly
        // best1 itself, into its place.
        remove(best1);
        remove(best0);
        // The union may come to overlap others, which it then takes in too.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t k = 0; k < mRegions.size(); ++k) {
                if (!Near(mRegions[k], merged)) continue;
                merged = Union(mRegions[k], merged);
                remove(k);
                grew = true;
                break;
            }
        }
        mRegions.push_back(merged);
        mCalls.push_back(callsOf(merged));
        return true;
    };
    // Each join leaves at least one region fewer, so this ends.
    while (mRegions.size() > 1 && joinBest()) {
    }
    double apart = 0;
    for (std::size_t k = 0; k < mRegions.size(); ++k)
        apart += cost(mRegions[k], mCalls[k]);
    return !TooLarge() && apart < cost({0, 0, mSize.width, mSize.height}, wholeCalls);
}

std::size_t FrameDamage::Next(const std::vector<Place>& places, std::uint64_t print, std::size_t from) {
    // Relies on the places being sorted by print and then by position. With a print at 2, 5 and 9,
    // a search from 6 gives 9.
    auto at = std::lower_bound(places.begin(), places.end(), Place{print, from});
    return at != places.end() && at->print == print ? at->at : kNone;
}

void FrameDamage::Match(std::size_t begin, std::size_t end, std::size_t newBegin, std::size_t newEnd) {
    if (begin == end && newBegin == newEnd) return;
    mLastPlaces.clear();
    for (std::size_t i = begin; i < end; ++i)
        mLastPlaces.push_back({mLast[i].print, i});
    std::sort(mLastPlaces.begin(), mLastPlaces.end());
    mNowPlaces.clear();
    for (std::size_t j = newBegin; j < newEnd; ++j)
        mNowPlaces.push_back({mNow[j].print, j});
    std::sort(mNowPlaces.begin(), mNowPlaces.end());
    // Both lists are walked together. Where they differ, the side whose next match lies
    // nearer skips to it, and what it skips is damage; the matched commands keep their order,
    // which is what makes the pixels between them come out alike.
    std::size_t i = begin, j = newBegin;
    // For A, B, C before and C, A, B now, A lies one step ahead in the new list and C two ahead in
    // the old, so the new list skips C. A and B then match, and the old C is left for the loop
    // below: both places of C are damage, A and B are not.
    while (i < end && j < newEnd) {
        if (mLast[i] == mNow[j]) {
            ++i, ++j;
            continue;
        }
        std::size_t inNow = Next(mNowPlaces, mLast[i].print, j);
        // Next compares prints only, so each place it finds is checked as a whole entry and the
        // search goes on past those that differ.
        while (inNow != kNone && !(mNow[inNow] == mLast[i]))
            inNow = Next(mNowPlaces, mLast[i].print, inNow + 1);
        std::size_t inLast = Next(mLastPlaces, mNow[j].print, i);
        while (inLast != kNone && !(mLast[inLast] == mNow[j]))
            inLast = Next(mLastPlaces, mNow[j].print, inLast + 1);
        if (inNow == kNone && inLast == kNone) {
            // Neither entry has a partner ahead, so the old one's pixels must be cleared and the
            // new one's drawn.
            Add(mLast[i++].rect);
            Add(mNow[j++].rect);
        } else if (inLast == kNone || (inNow != kNone && inNow - j <= inLast - i)) {
            while (j < inNow)
                Add(mNow[j++].rect);
        } else {
            while (i < inLast)
                Add(mLast[i++].rect);
        }
    }
    // Old commands left over are gone from the picture, and their pixels must show what lay
    // beneath.
    while (i < end)
        Add(mLast[i++].rect);
    while (j < newEnd)
        Add(mNow[j++].rect);
}

void FrameDamage::Add(const PixelRect& rect) {
    PixelRect joined = rect;
    // A rectangle that grows may come to meet others it missed before: look again until none.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t k = 0; k < mRegions.size(); ++k) {
            if (!Near(mRegions[k], joined)) continue;
            joined = Union(mRegions[k], joined);
            mRegions[k] = mRegions.back();
            mRegions.pop_back();
            grew = true;
            break;
        }
    }
    mRegions.push_back(joined);
    while (mRegions.size() > kMostRegions) {
        std::size_t best0 = 0, best1 = 1;
        long long bestGain = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < mRegions.size(); ++a)
            for (std::size_t b = a + 1; b < mRegions.size(); ++b) {
                // The area a union would cover beyond the two regions; the pair that wastes least
                // is joined to get back under the limit.
                const long long gain = Area(Union(mRegions[a], mRegions[b])) - Area(mRegions[a]) - Area(mRegions[b]);
                if (gain < bestGain) bestGain = gain, best0 = a, best1 = b;
            }
        const PixelRect merged = Union(mRegions[best0], mRegions[best1]);
        mRegions[best1] = mRegions.back();
        mRegions.pop_back();
        mRegions[best0] = mRegions.back();
        mRegions.pop_back();
        // Goes through Add again because the union may now be near other regions. Two were taken
        // out and one goes in, so the recursion ends.
        Add(merged);
    }
}

// Read after drawing, so that the frame's own changes to the target do not make the next Compare
// reject it.
void FrameDamage::Drawn(const RenderTarget& target) { mTargetVersion = target.ColorTexture()->Version(); }

// The next Compare returns false but stores its list, so comparing can resume with the frame after
// it.
void FrameDamage::Forget() { mHaveLast = false; }

}  // namespace sol
