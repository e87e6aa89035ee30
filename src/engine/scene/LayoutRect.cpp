/*
 * Turns anchors, pivot, anchored position and size delta into a box, and reports changes to the
 * scene. Size() climbs through the parents' rectangles, LocalRect() places that size around the
 * pivot, and the world queries add the object's matrix. Setters that can alter a size report
 * through Changed(); a new anchored position only marks the object moved.
 */
#include "engine/scene/LayoutRect.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace sol {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void LayoutRect::Changed() {
    if (Object* owner = &Owner(); owner) {
        owner->GetScene().MarkChanged();
        owner->GetScene().RectsChanged();
    }
}

void LayoutRect::SetAnchors(Vec2 min, Vec2 max) {
    if (mAnchorMin == min && mAnchorMax == max) return;
    mAnchorMin = min;
    mAnchorMax = max;
    Changed();
}
void LayoutRect::SetAnchoredPosition(Vec2 position) {
    if (mAnchoredPosition == position) return;
    mAnchoredPosition = position;
    // What the rectangle holds is placed by its size, not by where it is: a move of its own.
    if (Object* owner = &Owner(); owner) owner->GetScene().MarkMoved(*owner);
}
void LayoutRect::SetSizeDelta(Vec2 size) {
    if (mSizeDelta == size) return;
    mSizeDelta = size;
    Changed();
}
void LayoutRect::SetPivot(Vec2 pivot) {
    if (mPivot == pivot) return;
    mPivot = pivot;
    Changed();
}

Vec2 LayoutRect::OffsetMin() const { return mAnchoredPosition - Mul(mSizeDelta, mPivot); }
Vec2 LayoutRect::OffsetMax() const { return mAnchoredPosition + Mul(mSizeDelta, Vec2{1, 1} - mPivot); }

// The size gives up what the corner gains, and the position shifts so the upper-right corner
// stays. With pivot 0.5, size 100 and position 0, moving the offset from -50 to -30 gives size 80
// and position 10; the other offset is still 50.
void LayoutRect::SetOffsetMin(Vec2 offset) {
    Vec2 change = offset - OffsetMin();
    mSizeDelta -= change;
    mAnchoredPosition += Mul(change, Vec2{1, 1} - mPivot);
    Changed();
}

void LayoutRect::SetOffsetMax(Vec2 offset) {
    Vec2 change = offset - OffsetMax();
    mSizeDelta += change;
    mAnchoredPosition += Mul(change, mPivot);
    Changed();
}

Vec2 LayoutRect::ParentSize() const {
    Object* parent = Owner().Parent();
    if (!parent || !parent->Rect()) return {};
    return parent->Rect()->Size();
}

Vec2 LayoutRect::Size() const {
    Scene& scene = Owner().GetScene();
    // Epoch 0 means nothing is held, so a size stored under it is never reused. Under any other
    // epoch the stored size serves until the epoch changes.
    if (scene.mRectSizeEpoch != 0 && scene.mRectSizeEpoch == mHeldEpoch) return mHeldSize;
    ++scene.mRectSizesWorkedOut;
    const Vec2 size = Mul(ParentSize(), mAnchorMax - mAnchorMin) + mSizeDelta;
    mHeldSize = size;
    mHeldEpoch = scene.mRectSizeEpoch;
    return size;
}

void LayoutRect::SetSize(int axis, float size) {
    // The delta is what the anchors' span leaves over: in a parent 200 wide with anchors 0 and 1,
    // width 150 needs a delta of -50.
    Vec2 span = Mul(ParentSize(), mAnchorMax - mAnchorMin);
    Vec2 delta = mSizeDelta;
    if (axis == 0) {
        delta.x = size - span.x;
    } else {
        delta.y = size - span.y;
    }
    SetSizeDelta(delta);
}

void LayoutRect::SetSize(Vec2 size) {
    SetSize(0, size.x);
    SetSize(1, size.y);
}

Rect LayoutRect::LocalRect() const {
    Vec2 size = Size();
    return {-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y};
}

void LayoutRect::Stretch() {
    mAnchorMin = {0, 0};
    mAnchorMax = {1, 1};
    mAnchoredPosition = {};
    mSizeDelta = {};
    Changed();
}

Vec2 LayoutRect::ResolvedPosition() const {
    Object* parent = Owner().Parent();
    Rect box = parent && parent->Rect() ? parent->Rect()->LocalRect() : Rect{};
    // The pivot also picks the reference point between the two anchors: anchors 0.2 and 0.6 with
    // pivot 0.5 give 0.4 of the parent's box.
    Vec2 anchor = mAnchorMin + Mul(mAnchorMax - mAnchorMin, mPivot);
    return Vec2{box.x, box.y} + Mul(box.Size(), anchor) + mAnchoredPosition;
}

std::array<Vec3, 4> LayoutRect::WorldCorners() const {
    Rect box = LocalRect();
    Matrix world = Owner().WorldMatrix();
    return {world.Apply({box.x, box.y, 0}), world.Apply({box.x, box.YMax(), 0}),
            world.Apply({box.XMax(), box.YMax(), 0}), world.Apply({box.XMax(), box.y, 0})};
}

bool LayoutRect::ContainsWorld(Vec2 world) const {
    Vec3 local = Owner().ToLocal(Vec3(world, 0));
    return LocalRect().Contains(local.XY());
}

}  // namespace sol
