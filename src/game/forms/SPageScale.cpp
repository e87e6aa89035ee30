#include "game/forms/SPageScale.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"

namespace sol::game {

namespace {
// How much of its size a page gives up while it is left.
constexpr float kShrink = 1 - SPageScale::LeftScale;
// Seconds after a snap starts when its smoothing begins to close in fast, and when it ends.
constexpr float kCloseInAfter = 0.7f;
constexpr float kSnapEndsAfter = 1.0f;
}  // namespace

void SPageScale::OnEnable() {
    mCellList.clear();
    posList.clear();
    ScrollView* view = rect();
    Object* content = view ? view->Content() : nullptr;
    if (!content) return;
    std::size_t count = content->ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        // A single page sits at 0, where the spacing of pages would divide 0 by 0.
        posList.push_back(count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f);
        mCellList.emplace_back(&content->Child(i));
    }
}

void SPageScale::ScaleCell(int index, float scale) {
    if (index < 0 || index >= static_cast<int>(mCellList.size()) || !mCellList[index]) return;
    mCellList[index]->SetLocalScale({scale, scale, scale});
}

void SPageScale::Step(bool back) {
    int to = currentPageIndex + (back ? 1 : -1);
    if (to < 0 || to >= static_cast<int>(posList.size())) return;
    mStartIndex = GetIndex();
    startDragHorizontal = Horizontal();
    (back ? isBack : isFront) = true;
    WakeUpdates();
    startTime = 0;
    targethorizontal = posList[to];
    SetPageIndex(to);
}

void SPageScale::PageFront() {
    if (currentPageIndex <= 0) return;
    Step(false);
}

void SPageScale::PageBack() { Step(true); }

void SPageScale::OnBeginDrag(PointerEvent&) {
    isAutoMove = false;
    isDrag = true;
    startDragHorizontal = Horizontal();
    mStartIndex = GetIndex();
}

void SPageScale::OnDrag(PointerEvent&) {
    if (posList.empty()) return;
    int k = GetIndex();
    float d = Horizontal() - startDragHorizontal;
    // The share of one page dragged so far; a single page has no spacing and never scales.
    float f = posList.size() > 1 && posList[1] > 0 ? std::min(std::fabs(d) / posList[1], 1.0f) : 0.0f;
    ScaleCell(mStartIndex, 1 - kShrink * f);
    ScaleCell(d > 0 ? mStartIndex + 1 : mStartIndex - 1, LeftScale + kShrink * f);
    if (k != mStartIndex) {
        mStartIndex = k;
        startDragHorizontal = posList[k];
    }
}

void SPageScale::OnEndDrag(PointerEvent&) {
    WakeUpdates();
    if (posList.empty()) {
        isDrag = false;
        return;
    }
    int k = GetIndex();
    ScaleCell(k, 1);
    SetPageIndex(k);
    targethorizontal = posList[k];
    isDrag = false;
    startTime = 0;
    stopMove = false;
    isAutoMove = true;
}

void SPageScale::Update() {
    // Held by a finger or at rest on a page: nothing moves until a drag ends, a step or a
    // pageTo, each of which wakes it.
    if ((isDrag || stopMove) && !isAutoMove && !isBack && !isFront) {
        RestUpdates();
        return;
    }
    float t = startTime / changeTime;
    float s = std::min(t, 1.0f);
    if (isBack) {
        ScaleCell(mStartIndex, 1 - kShrink * s);
        if (mStartIndex + 1 < static_cast<int>(mCellList.size())) ScaleCell(mStartIndex + 1, LeftScale + kShrink * s);
    }
    if (isFront) {
        ScaleCell(mStartIndex, 1 - kShrink * s);
        if (mStartIndex > 0) ScaleCell(mStartIndex - 1, LeftScale + kShrink * s);
    }
    float dt = Time().delta;
    SmoothTowardsTarget(dt);
    // From here on the smoothing halves every frame, so the snap closes in fast; after a
    // completed snap it stays short until the next pageTo.
    if (startTime >= kCloseInAfter) smoothTime *= 0.5f;
    if (startTime >= kSnapEndsAfter) {
        stopMove = true;
        isAutoMove = false;
    }
    if (t >= 1) isFront = isBack = false;
    startTime += dt;
}

}  // namespace sol::game
