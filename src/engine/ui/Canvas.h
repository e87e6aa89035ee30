#pragma once
/// Canvases, canvas groups and the canvas scaler: what orders, fades and sizes the widgets
/// under them.
#include "base/Vec.h"
#include "engine/scene/Component.h"

namespace sol {

/// The root of a tree of widgets, or a nested canvas. A nested canvas with sorting override
/// draws with its own sorting order; without it, it sorts with its parent canvas. Particles
/// use the same sorting orders, so they sort among the canvases.
class Canvas : public Component {
public:
    bool OverrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool on);
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order);
    /// The order this canvas draws with: its own, or its parent canvas's.
    int EffectiveSortingOrder() const;
    /// No canvas above it.
    bool IsRoot() const;

    static constexpr auto Fields() {
        return std::tuple{Field{"OverrideSorting", &Canvas::mOverrideSorting},
                          Field{"SortingOrder", &Canvas::mSortingOrder}};
    }

private:
    bool mOverrideSorting = false;
    int mSortingOrder = 0;
};

/// Fades everything below it at once, and can make it ignore the pointer.
class CanvasGroup : public Component {
public:
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return mIgnoreParentGroups; }

    static constexpr auto Fields() {
        return std::tuple{Field{"Alpha", &CanvasGroup::mAlpha}, Field{"Interactable", &CanvasGroup::mInteractable},
                          Field{"BlocksRaycasts", &CanvasGroup::mBlocksRaycasts},
                          Field{"IgnoreParentGroups", &CanvasGroup::mIgnoreParentGroups}};
    }

private:
    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

/// Sizes a root canvas for the screen: the reference resolution scaled to the screen, the
/// scale taken from the width, the height or between them by Match (0 width, 1 height), which
/// may change at run time (an orientation change does). The canvas's layout rectangle gets
/// the screen size in canvas units.
class CanvasScaler : public Component {
public:
    void SetReferenceResolution(Vec2 size);
    float Match() const { return mMatch; }
    void SetMatch(float match);
    /// The screen (or render target) size in pixels.
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return mScreen; }
    /// Pixels per canvas unit.
    float Scale() const;
    /// The canvas size in canvas units.
    Vec2 CanvasSize() const;
    /// A point in screen pixels (origin bottom-left, y up) in canvas units about the centre.
    Vec2 ScreenToCanvas(Vec2 pixels) const;
    Vec2 CanvasToScreen(Vec2 units) const;
    /// The canvas rectangle in world units, for the renderer.
    Rect WorldRect() const;

    static constexpr auto Fields() {
        return std::tuple{Field{"ReferenceResolution", &CanvasScaler::mReference},
                          Field{"Match", &CanvasScaler::mMatch}};
    }

protected:
    void Awake() override { Apply(); }

private:
    void Apply();
    Vec2 mReference{1080, 1920};
    float mMatch = 0;
    Vec2 mScreen{1080, 1920};
    // The last scale worked out and what it was worked out from: the frame loop asks for it
    // every tick, and the fields may be written directly (layout loading).
    mutable Vec2 mScaledReference{}, mScaledScreen{};
    mutable float mScaledMatch = -1, mScale = 1;
};

}  // namespace sol
