#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace sol {
namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
    return Rect{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

void Walk(Object& object, DrawContext context, bool inCanvas) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    Mask* mask = nullptr;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(&component)) {
            if (!inCanvas || canvas->OverrideSorting()) context.sortOrder = canvas->SortingOrder();
            inCanvas = true;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(&component)) {
            context.alpha = group->IgnoreParentGroups() ? group->Alpha() : context.alpha * group->Alpha();
        } else if (auto* found = dynamic_cast<Mask*>(&component)) {
            mask = found;
        }
    }
    DrawContext own = context;
    if (mask) {
        own.drawingMask = true;
        own.showMaskGraphic = mask->ShowMaskGraphic();
    }
    const std::size_t before = context.out->size();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* drawable = dynamic_cast<Drawable*>(&object.ComponentAt(i));
            drawable && drawable->IsActiveAndEnabled()) {
            drawable->Draw(own);
        }
    }
    const std::size_t maskEnd = context.out->size();
    DrawContext below = context;
    if (mask) below.stencilDepth = context.stencilDepth + 1;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* clip = dynamic_cast<RectMask*>(&object.ComponentAt(i)); clip && clip->IsActiveAndEnabled()) {
            below.clip = Intersect(below.clip, clip->ClipRect());
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Walk(object.Child(i), below, inCanvas);
    if (mask) {
        // The mask closes its level again with the same shapes.
        for (std::size_t i = before; i < maskEnd; ++i) {
            DrawCommand close = (*context.out)[i];
            close.stencil = StencilStep::Decrement;
            close.stencilRef = context.stencilDepth + 1;
            close.colorWrite = false;
            context.out->push_back(close);
        }
    }
}

void Measure(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Measure(object.Child(i));
    // Groups before fitters, so a fitter on a group sees the group's size.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* controller = dynamic_cast<LayoutController*>(&object.ComponentAt(i));
            if (!controller || !controller->IsActiveAndEnabled()) continue;
            bool isGroup = dynamic_cast<LayoutGroup*>(controller) != nullptr;
            if (isGroup == (pass == 0)) controller->Measure();
        }
    }
}

void Arrange(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* controller = dynamic_cast<LayoutController*>(&object.ComponentAt(i));
        if (controller && controller->IsActiveAndEnabled()) controller->Arrange();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Arrange(object.Child(i));
}

}  // namespace

std::shared_ptr<Material> UiSystem::FindMaterial(std::string_view name) const {
    return mMaterials ? mMaterials(name) : nullptr;
}

bool UiSystem::Refresh(Scene& scene) {
    if (!scene.TakeChanged()) return false;
    Collect(scene);
    return true;
}

void UiSystem::Collect(Scene& scene) {
    mCommands.clear();
    DrawContext context;
    context.out = &mCommands;
    Walk(scene.Root(), context, false);
}

void UiSystem::RunLayout(Scene& scene) {
    Measure(scene.Root());
    Arrange(scene.Root());
}

void UiSystem::LateTick(Scene& scene) {
    if (scene.Changed()) RunLayout(scene);
}

}  // namespace sol
