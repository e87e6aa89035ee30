/*
 * Decides the order canvases draw in, the fading and blocking of groups, and the size of a canvas
 * on a given screen. Setters of sorting and alpha mark the scene changed only when the value
 * differs. In the scaler, each setter stores its input and then runs Apply, which derives the
 * canvas size from Scale and writes it to the layout rectangle; the point conversions use the same
 * scale, so they agree with that size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"

namespace sol {

void Canvas::SetOverrideSorting(bool on) {
    if (mOverrideSorting == on) return;
    mOverrideSorting = on;
    GetScene().MarkChanged();
}

void Canvas::SetSortingOrder(int order) {
    if (mSortingOrder == order) return;
    mSortingOrder = order;
    GetScene().MarkChanged();
}

bool Canvas::IsRoot() const {
    Object* parent = Owner().Parent();
    return !parent || !parent->FindInParents<Canvas>();
}

// Climbs until a canvas overrides sorting or is the root. A nested canvas with order 9 and no
// override under a root with order 5 yields 5. The parent lookups can't be null here, because
// IsRoot has just found a canvas above.
int Canvas::EffectiveSortingOrder() const {
    if (mOverrideSorting || IsRoot()) return mSortingOrder;
    return Owner().Parent()->FindInParents<Canvas>()->EffectiveSortingOrder();
}

void CanvasGroup::SetAlpha(float alpha) {
    // Clamped before the comparison, so that asking for 1.5 when alpha is already 1 changes
    // nothing.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (mAlpha == alpha) return;
    mAlpha = alpha;
    GetScene().MarkChanged();
}

void CanvasGroup::SetInteractable(bool on) {
    if (mInteractable == on) return;
    mInteractable = on;
    // The widgets below show whether they answer; they hear of their own changes only.
    for (Selectable* widget : Owner().FindAllInChildren<Selectable>())
        widget->ShowState();
}
void CanvasGroup::SetBlocksRaycasts(bool on) { mBlocksRaycasts = on; }

void CanvasScaler::SetReferenceResolution(Vec2 size) {
    mReference = size;
    Apply();
}

void CanvasScaler::SetMatch(float match) {
    mMatch = std::clamp(match, 0.0f, 1.0f);
    Apply();
}

void CanvasScaler::SetScreenSize(Vec2 pixels) {
    mScreen = pixels;
    Apply();
}

float CanvasScaler::Scale() const {
    // Sizes of zero or less have no usable ratio or logarithm. Returning here also keeps the
    // cache's initial zero sizes from ever matching below.
    if (mReference.x <= 0 || mReference.y <= 0 || mScreen.x <= 0 || mScreen.y <= 0) return 1;
    if (mScaledMatch == mMatch && mScaledScreen == mScreen && mScaledReference == mReference) return mScale;
    // Between width and height in log space, so that halfway between a wide and a tall screen
    // scales by the geometric mean.
    float logWidth = std::log2(mScreen.x / mReference.x);
    float logHeight = std::log2(mScreen.y / mReference.y);
    // A 2160x1920 screen with a 1080x1920 reference has logs 1 and 0: match 0 gives scale 2, match
    // 1 gives 1, and 0.5 gives about 1.41.
    mScale = std::exp2(logWidth + (logHeight - logWidth) * mMatch);
    mScaledMatch = mMatch;
    mScaledScreen = mScreen;
    mScaledReference = mReference;
    return mScale;
}

Vec2 CanvasScaler::CanvasSize() const { return mScreen / Scale(); }

Vec2 CanvasScaler::ScreenToCanvas(Vec2 pixels) const {
    Vec2 size = CanvasSize();
    // Pixels become units before the origin moves from the corner to the centre; CanvasToScreen
    // takes the same steps in reverse.
    Vec3 local{pixels.x / Scale() - size.x / 2, pixels.y / Scale() - size.y / 2, 0};
    return Owner().ToWorld(local).XY();
}

Vec2 CanvasScaler::CanvasToScreen(Vec2 units) const {
    Vec2 size = CanvasSize();
    Vec3 local = Owner().ToLocal(Vec3(units, 0));
    return {(local.x + size.x / 2) * Scale(), (local.y + size.y / 2) * Scale()};
}

Rect CanvasScaler::WorldRect() const {
    Vec2 size = CanvasSize();
    Vec3 center = Owner().WorldPosition();
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

void CanvasScaler::Apply() {
    // A disabled scaler keeps the values it was given but leaves the layout rectangle alone until
    // a later Apply finds it enabled.
    if (!Enabled()) return;
    auto& rect = Owner().GetOrAdd<LayoutRect>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(CanvasSize());
}

}  // namespace sol
