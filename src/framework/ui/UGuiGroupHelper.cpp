/*
 * Keeps a group's canvas at depth times DepthFactor, so depth 2 sorts at 20000. SetDepth may come
 * before Start, which applies the stored depth again.
 */
#include "framework/ui/UGuiGroupHelper.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace sol {

void UGuiGroupHelper::Awake() {
    // No pointer caster is added: every canvas of the scene takes the pointer by itself.
    m_CachedCanvas = Handle<Canvas>(&Owner().GetOrAdd<Canvas>());
}

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    // Covers a depth set before Awake has run; a later Awake finds the same canvas through
    // GetOrAdd.
    if (!m_CachedCanvas) Awake();
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(depth * DepthFactor);
}

void UGuiGroupHelper::Start() {
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(m_Depth * DepthFactor);
    auto& rect = Owner().GetOrAdd<LayoutRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    // Only z is reset; x and y stay.
    Vec3 world = Owner().WorldPosition();
    Owner().SetWorldPosition({world.x, world.y, 0});
}

Canvas* UGuiGroupHelper::CachedCanvas() const { return m_CachedCanvas.Get(); }

}  // namespace sol
