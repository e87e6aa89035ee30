#pragma once
/// Internal to render/: groups a frame's commands, in draw order, into as few draws as the
/// picture allows. A command joins the last batch when it shares its state, as a plain run
/// does; it may also join an earlier batch of the same state when nothing drawn in between
/// touches any pixel it could touch, since two draws that share no pixel come out the same in
/// either order. Every shader shares one vertex stage that only maps positions, so a command
/// touches no pixel outside the bounds of its vertices.
#include <cstddef>
#include <optional>
#include <vector>

#include "base/Vec.h"
#include "engine/ui/DrawList.h"

namespace sol {

class Material;
class Texture;

/// What the commands of one batch share: one draw call for each pass of its shader.
struct BatchKey {
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    std::optional<Rect> clip;
    StencilStep stencil = StencilStep::None;
    int stencilRef = 0;
    bool colorWrite = true;
    /// Tested against the opaque interiors of later commands, when any were written.
    bool depthTested = false;
    bool operator==(const BatchKey&) const = default;
};

/// Where a command may touch pixels, in world units. Edges that only touch count as shared.
struct DrawBounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    /// The bounds of a mesh's vertices; everywhere when a position is not a finite number.
    static DrawBounds Of(const Mesh& mesh);
    static DrawBounds Of(const Rect& rect) { return {rect.x, rect.y, rect.XMax(), rect.YMax()}; }
    bool Touches(const DrawBounds& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    /// Whether any area is left of this inside the other (a draw outside the target or its
    /// clip touches no pixel).
    bool Inside(const DrawBounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    /// Whether this lies wholly inside the other.
    bool Within(const DrawBounds& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    float Area() const { return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0; }
    DrawBounds Cut(const DrawBounds& o) const;
    DrawBounds Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    void Grow(const DrawBounds& o);
};

class BatchPlan {
public:
    /// Forgets the last plan and keeps its memory, so a frame allocates nothing once the
    /// lists have grown to the frame's size.
    void Clear();
    /// The next command in draw order. mayMove is false for a shader of several passes: all
    /// of a batch draws one pass before the next begins, so such a command only joins a batch
    /// that it directly follows, where its passes stay in place among the others.
    void Add(std::size_t command, const BatchKey& key, const DrawBounds& bounds, bool mayMove);

    std::size_t BatchCount() const { return mBatches.size(); }
    const BatchKey& KeyOf(std::size_t batch) const { return mBatches[batch].key; }
    /// Calls f with each command of a batch, in the order they are drawn.
    template <class F>
    void ForEachCommand(std::size_t batch, F&& f) const {
        for (int at = mBatches[batch].first; at >= 0; at = mItems[at].next)
            f(mItems[at].command);
    }

private:
    /// How many batches back a command looks for one to join; a bound on the work per
    /// command in a long list of many states.
    static constexpr std::size_t kLookBack = 32;
    struct Item {
        std::size_t command = 0;
        DrawBounds bounds;
        int next = -1;  // the next item of the same batch
    };
    struct Batch {
        BatchKey key;
        DrawBounds bounds;  // of all its items
        int first = -1, last = -1;
    };
    bool TouchesAny(const Batch& batch, const DrawBounds& bounds) const;
    std::vector<Item> mItems;
    std::vector<Batch> mBatches;
};

}  // namespace sol
