#pragma once
/// A pager over a sideways scroll view whose content holds one child per page: after a drag
/// it glides to the nearest page and reports page changes. ItemBase is the base of a view
/// item that wraps a node and can be held by a reference pool.
#include <functional>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "services/pool/ReferencePool.h"

namespace sol {

class ItemBase : public Reference {
public:
    ItemBase() = default;
    explicit ItemBase(Object& transform) : mTransform(&transform) {}
    ~ItemBase() override = 0;  // only derived items exist
    Object* Transform() const { return mTransform.Get(); }
    /// The same node under the name that pooled items are also read by.
    Object* transform() const { return Transform(); }
    /// The pool's reset when it takes the item back.
    void Clear() override {}  // nothing to reset in the base

protected:
    void SetTransform(Object* transform) { mTransform = Handle<Object>(transform); }

private:
    Handle<Object> mTransform;
};

class PageView : public Component, public BeginDragHandler, public EndDragHandler {
public:
    std::function<void(int)> OnPageChanged;
    float smooting = 4;  // the glide completes after 1 / smooting seconds
    float sensitivity = 0;
    int mChildCount = 0;  // pages a drag may choose

    void Init();
    void pageTo(int index);
    int GetPageCount() const { return static_cast<int>(posList.size()); }
    /// Does nothing: the pager draws nothing of its own that a theme could change.
    void ChangeTheme(int theme) { (void)theme; }
    int CurrentPage() const { return currentPageIndex; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple{Field{"Smooting", &PageView::smooting}, Field{"Sensitivity", &PageView::sensitivity},
                          Field{"ChildCount", &PageView::mChildCount}};
    }

protected:
    void Update() override;
    void OnDisable() override { mInit = false; }

private:
    // The scroll view is looked up on each use rather than held, so no pointer to it can dangle.
    float targethorizontal = 0;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = -1;
    bool stopMove = true;
    float startTime = 0;
    float startDragHorizontal = 0;
    bool mInit = false;
};

inline ItemBase::~ItemBase() = default;

}  // namespace sol
