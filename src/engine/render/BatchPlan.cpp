/*
 * Sorts commands into batches kept as linked lists through one shared item array: a batch holds
 * its first and last item, and each item the index of the next. Add searches back for a batch to
 * join and links the command at its tail, or opens a new batch at the end.
 */
#include "engine/render/BatchPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sol {

DrawBounds DrawBounds::Of(const Mesh& mesh) {
    constexpr float kFar = std::numeric_limits<float>::max();
    // The box starts inside out so that the first vertex sets all four sides.
    DrawBounds b{kFar, kFar, -kFar, -kFar};
    for (const Vertex& v : mesh.vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return {-kFar, -kFar, kFar, kFar};
        b.x0 = std::min(b.x0, v.position.x);
        b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x);
        b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}

DrawBounds DrawBounds::Cut(const DrawBounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void DrawBounds::Grow(const DrawBounds& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

void BatchPlan::Clear() {
    mItems.clear();
    mBatches.clear();
}

bool BatchPlan::TouchesAny(const Batch& batch, const DrawBounds& bounds) const {
    // The batch's box also covers gaps between its items, so a hit on it is only a reason to test
    // them singly.
    if (!batch.bounds.Touches(bounds)) return false;
    for (int at = batch.first; at >= 0; at = mItems[at].next)
        if (mItems[at].bounds.Touches(bounds)) return true;
    return false;
}

void BatchPlan::Add(std::size_t command, const BatchKey& key, const DrawBounds& bounds, bool mayMove) {
    const int item = static_cast<int>(mItems.size());
    mItems.push_back({command, bounds, -1});
    // The latest batch of the same state that the command can reach without passing over
    // anything it touches; a new batch at the end when there is none.
    std::size_t join = mBatches.size();
    // With 40 batches stop is 8, so batches 39 down to 8 are tried.
    const std::size_t stop = mBatches.size() > kLookBack ? mBatches.size() - kLookBack : 0;
    for (std::size_t at = mBatches.size(); at > stop; --at) {
        const Batch& batch = mBatches[at - 1];
        // The key is tested before touching: a joining command is drawn after the batch's items,
        // so overlapping them does no harm.
        if (batch.key == key && (mayMove || at == mBatches.size())) {
            join = at - 1;
            break;
        }
        if (!mayMove || TouchesAny(batch, bounds)) break;
    }
    if (join == mBatches.size()) {
        mBatches.push_back({key, bounds, item, item});
        return;
    }
    Batch& batch = mBatches[join];
    mItems[batch.last].next = item;
    batch.last = item;
    batch.bounds.Grow(bounds);
}

}  // namespace sol
