/*
 * Lays pages out at a fixed width, and keeps an indicator toggle in step with the page. OnEnable
 * builds the position table; a drag's end or pageTo then sets a target, and Update glides there
 * until the scaled time runs out.
 */
#include "game/forms/SPageView.h"

#include "base/Log.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace sol::game {

namespace {
constexpr float kCloseInAfter = 0.7f;
constexpr float kSnapEndsAfter = 1.0f;
}  // namespace

void SPageView::OnEnable() {
    Log::Info("SPageView: page table");
    posList.clear();
    LayoutRect* contentRect = content ? content->Rect() : nullptr;
    LayoutRect* viewRect = Owner().Rect();
    // Leaves the table empty, so pageTo and the end of a drag do nothing.
    if (!contentRect || !viewRect) return;
    std::size_t count = content->ChildCount();
    float viewWidth = viewRect->Size().x;
    contentRect->SetSizeDelta({cellWidth * static_cast<float>(count), viewRect->Size().y});
    // Read after the resize, as it needs the new width: three 600-wide pages in a 600-wide view
    // give travel 1200 and positions 0, 0.5 and 1.
    float travel = contentRect->Size().x - viewWidth;
    for (std::size_t i = 0; i < count; ++i) {
        // With nowhere to scroll (one page, or pages narrower than the view) every page is at 0.
        posList.push_back(travel > 0 ? cellWidth * static_cast<float>(i) / travel : 0.0f);
    }
}

void SPageView::pageTo(int index) {
    // Checked here too, because GetIndex tests only against the toggles and could light one that
    // has no page.
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    PagerBase::pageTo(index);
    GetIndex(index);
}

void SPageView::GetIndex(int index) {
    if (!toggleList || index < 0 || index >= static_cast<int>(toggleList->ChildCount())) return;
    if (auto* toggle = toggleList->Child(index).Get<Toggle>()) toggle->SetIsOn(true);
}

void SPageView::OnBeginDrag(PointerEvent&) {
    isAutoMove = false;
    isDrag = true;
    startDragHorizontal = Horizontal();
}

void SPageView::OnEndDrag(PointerEvent&) {
    isDrag = false;
    if (posList.empty()) return;
    int k = GetSelectIndex();
    SetPageIndex(k);
    GetIndex(k);
    targethorizontal = posList[k];
    startTime = 0;
    stopMove = false;
    isAutoMove = true;
}

void SPageView::Update() {
    if ((isDrag || stopMove) && !isAutoMove) return;
    float dt = Time().delta;
    SmoothTowardsTarget(dt);
    // Halved on each frame from here on (0.3, 0.15, 0.075), so the view closes in fast.
    if (startTime * smooting >= kCloseInAfter) smoothTime *= 0.5f;
    if (startTime * smooting >= kSnapEndsAfter) {
        stopMove = true;
        isAutoMove = false;
    }
    startTime += dt;
}

}  // namespace sol::game
