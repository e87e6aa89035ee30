/*
 * Snaps a scroll view to pages through posList, a list of normalized scroll positions. Init fills
 * it from the widths of content and view, and has to run again after a disable, since Update
 * stands still while mInit is false. The end of a drag picks a page and sets targethorizontal,
 * which Update then approaches frame by frame; pageTo jumps there at once.
 */
#include "framework/widgets/PageView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"

namespace sol {

void PageView::Init() {
    auto* scroll = Get<ScrollView>();
    Object* content = scroll ? scroll->Content() : nullptr;
    posList.clear();
    if (content && content->Rect() && Owner().Rect()) {
        float wc = content->Rect()->Size().x;
        float v = Owner().Rect()->Size().x;
        int children = static_cast<int>(content->ChildCount());
        // A view 100 wide over content 400 wide with four children gives 0, 100/300, 200/300 and
        // 1.
        posList.push_back(0);
        // Content no wider than the view has nowhere to scroll: its inner pages sit at 0
        // rather than at a division by zero or a negative position.
        for (int i = 1; i <= children - 2; ++i)
            posList.push_back(wc > v ? v * static_cast<float>(i) / (wc - v) : 0);
        posList.push_back(1);
    }
    Log::Info("子预制数量：" + std::to_string(posList.size()));
    mInit = true;
}

void PageView::Update() {
    auto* scroll = Get<ScrollView>();
    if (!mInit || isDrag || stopMove || !scroll) return;
    startTime += Time().delta;
    float t = startTime * smooting;
    Vec2 p = scroll->NormalizedPosition();
    // Each step covers a share of what is left, not of the whole way, and at t = 1 it lands
    // exactly on the target.
    p.x += std::clamp(t, 0.0f, 1.0f) * (targethorizontal - p.x);
    scroll->SetNormalizedPosition(p);
    if (t >= 1) stopMove = true;
}

void PageView::OnBeginDrag(PointerEvent&) {
    isDrag = true;
    if (auto* scroll = Get<ScrollView>()) startDragHorizontal = scroll->NormalizedPosition().x;
}

void PageView::OnEndDrag(PointerEvent&) {
    auto* scroll = Get<ScrollView>();
    if (scroll && !posList.empty()) {
        float p = scroll->NormalizedPosition().x;
        // Sensitivity carries the aim further along the drag: from 0.4 to 0.5 with sensitivity 0.5
        // aims at 0.55.
        float aim = std::clamp(p + (p - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
        int page = 0;
        for (int i = 1; i < static_cast<int>(posList.size()); ++i) {
            // A tie keeps the lower page.
            if (std::abs(posList[static_cast<std::size_t>(i)] - aim) <
                std::abs(posList[static_cast<std::size_t>(page)] - aim))
                page = i;
        }
        if (page < mChildCount) {
            if (page != currentPageIndex) {
                // Set before the callback, so CurrentPage() already gives the new page inside it.
                currentPageIndex = page;
                if (OnPageChanged) OnPageChanged(page);
            }
            targethorizontal = posList[static_cast<std::size_t>(page)];
        } else {
            Log::Warning("由于目标页码和子预制数量不匹配，不做操作：" + std::to_string(page) + "---子预制数量：" +
                         std::to_string(mChildCount));
        }
    }
    isDrag = false;
    // Without this reset t could start past 1, and the view would jump instead of gliding.
    startTime = 0;
    stopMove = false;
}

void PageView::pageTo(int index) {
    auto* scroll = Get<ScrollView>();
    if (index < 0 || index >= GetPageCount() || !scroll) {
        Log::Warning("页码不存在");
        return;
    }
    Vec2 p = scroll->NormalizedPosition();
    p.x = posList[static_cast<std::size_t>(index)];
    scroll->SetNormalizedPosition(p);
    if (index != currentPageIndex) {
        currentPageIndex = index;
        if (OnPageChanged) OnPageChanged(index);
    }
}

}  // namespace sol
