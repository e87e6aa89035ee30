#pragma once
/// Internal to render/: where a frame differs from the one drawn before it into the same
/// target. Each command that touches a pixel leaves a fingerprint (its mesh, material values,
/// texture version, clip and stencil step) and the pixels it may touch; the two frames' lists
/// are matched in draw order, and what either frame draws unmatched is damage. A pixel outside
/// all damage is touched by the same commands in the same order in both frames, so it comes out
/// the same: redrawing only the damage, in full draw order and scissored to it, gives the frame
/// that drawing it whole would. The damage is kept as a few rectangles, so that a button's hop
/// and a clock's tick at opposite ends of the screen do not join into one band across it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "base/Vec.h"
#include "engine/render/BatchPlan.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/DrawList.h"

namespace sol {

class FrameDamage {
public:
    /// At most this many rectangles are redrawn; more are joined two by two where joining adds
    /// the least area. Each costs a pass over the list and draw calls of its own.
    static constexpr std::size_t kMostRegions = 8;
    /// Damage over more than this share of the target is drawn whole: a pass of its own per
    /// rectangle would then save little.
    static constexpr double kWholeShare = 0.5;

    /// Takes the frame's commands (in draw order, with their bounds in world units, none for
    /// those that touch no pixel) and compares them with the last frame's. True when the frame
    /// may be drawn in part, in Regions(); false when it must be drawn whole: the first frame,
    /// a new size, world or background, a target that something else drew into since (its
    /// colour's version moved), or damage over too much of it. Either way the frame becomes
    /// the one the next is compared with; Drawn must follow once it is in the target.
    bool Compare(const DrawCommands& items, std::span<const std::size_t> order,
                 std::span<const std::optional<DrawBounds>> bounds, const Rect& world, const RenderTarget& target,
                 const std::optional<Color>& clear);
    /// A redraw of a rectangle costs its pixels and, for each draw call it makes and once for
    /// the rectangle itself (its clear, its copy to the window), about as much as filling this
    /// share of the target: on a software renderer a call sets up and bins its triangles anew.
    static constexpr double kCallShare = 1.0 / 128;

    /// Joins rectangles of Regions() where one redraw of their union is judged to cost less
    /// than their separate redraws: each rectangle draws every command that reaches into it,
    /// so close ones apart pay the calls twice. callsOf tells the draw calls a rectangle's
    /// redraw makes, wholeCalls those of the frame drawn once. False when the frame is best
    /// drawn whole after all, as when the rectangles together cost more than it.
    bool Settle(const std::function<int(const PixelRect&)>& callsOf, int wholeCalls);
    /// The rectangles to redraw, in pixels of the target, apart from each other.
    std::span<const PixelRect> Regions() const { return mRegions; }
    /// The target now holds the frame compared last (its colour's version is noted).
    void Drawn(const RenderTarget& target);
    /// The next frame is drawn whole.
    void Forget();

private:
    struct Mark {
        std::uint64_t print = 0;
        PixelRect rect;
        bool operator==(const Mark&) const = default;
    };
    /// Where one list holds a fingerprint, by position: sorted by print, then position.
    struct Place {
        std::uint64_t print = 0;
        std::size_t at = 0;
        bool operator<(const Place& o) const { return print != o.print ? print < o.print : at < o.at; }
    };
    std::uint64_t PrintOf(const DrawCommand& item);
    std::uint64_t MaterialPrint(const Material& material);
    /// The first place at or after `from` where the list holds this print; npos for none.
    static std::size_t Next(const std::vector<Place>& places, std::uint64_t print, std::size_t from);
    void Match(std::size_t begin, std::size_t end, std::size_t newBegin, std::size_t newEnd);
    void Add(const PixelRect& rect);
    bool TooLarge() const;

    std::vector<Mark> mLast, mNow;
    std::vector<Place> mLastPlaces, mNowPlaces;
    std::vector<PixelRect> mRegions;
    std::vector<int> mCalls;  // Settle's count of each region's draw calls
    // The fingerprints of this frame's materials, so a material shared by many commands is
    // read once.
    std::vector<std::pair<const Material*, std::uint64_t>> mMaterials;
    bool mHaveLast = false;
    PixelSize mSize;
    Rect mWorld;
    std::optional<Color> mClear;
    std::uint64_t mTargetVersion = 0;
};

}  // namespace sol
