#pragma once
/// The layout rectangle of an object: where its box sits in its parent's box. The anchors are
/// fractions of the parent's box; the size is the anchors' span plus the size delta; the pivot
/// is the point of the box that the anchored position places. Everything resolves from the
/// fields on demand, so it holds on inactive objects too. A parent without a rectangle counts
/// as a box of size 0 at its origin.
#include <array>
#include <cstdint>

#include "base/Vec.h"
#include "engine/scene/Component.h"

namespace sol {

class LayoutRect : public Component {
public:
    Vec2 AnchorMin() const { return mAnchorMin; }
    Vec2 AnchorMax() const { return mAnchorMax; }
    Vec2 AnchoredPosition() const { return mAnchoredPosition; }
    Vec2 SizeDelta() const { return mSizeDelta; }
    Vec2 Pivot() const { return mPivot; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    void SetPivot(Vec2 pivot);

    /// The lower-left corner's distance from the lower-left anchor, and the upper-right
    /// corner's from the upper-right anchor. Setting one keeps the other corner in place.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    /// Width and height of the box.
    Vec2 Size() const;
    /// Sets the width (axis 0) or height (axis 1) with the anchors as they are.
    void SetSize(int axis, float size);
    void SetSize(Vec2 size);
    /// The box in the object's own space: its corner relative to the pivot, and its size.
    Rect LocalRect() const;
    /// Anchors over the whole parent, no offsets.
    void Stretch();
    /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;
    /// Whether a world point lies in the box (tested in the object's own space).
    bool ContainsWorld(Vec2 world) const;

    /// The object's local position that these fields give.
    Vec2 ResolvedPosition() const;
    /// The size of the parent's box (0 when it has none).
    Vec2 ParentSize() const;

    static constexpr auto Fields() {
        return std::tuple{Field{"AnchorMin", &LayoutRect::mAnchorMin}, Field{"AnchorMax", &LayoutRect::mAnchorMax},
                          Field{"AnchoredPosition", &LayoutRect::mAnchoredPosition},
                          Field{"SizeDelta", &LayoutRect::mSizeDelta}, Field{"Pivot", &LayoutRect::mPivot}};
    }

private:
    void Changed();
    Vec2 mAnchorMin{0.5f, 0.5f};
    Vec2 mAnchorMax{0.5f, 0.5f};
    Vec2 mAnchoredPosition;
    Vec2 mSizeDelta{100, 100};
    Vec2 mPivot{0.5f, 0.5f};
    // The size last worked out, and the scene's size epoch it holds for (Scene::RectSizeHold).
    mutable Vec2 mHeldSize;
    mutable std::uint64_t mHeldEpoch = 0;
};

}  // namespace sol
