/*
 * Keeps a current page and moves the content so that the page's card sits in the middle of the
 * view. Next, Back and the release of a drag all go through PageTo, which sets the page and either
 * jumps or starts a glide that Update carries out frame by frame. The content's x falls as the
 * page number rises.
 */
#include "game/home/HomeCarousel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"

namespace sol::game {

void HomeCarousel::SetPageCount(int count) {
    mCount = std::max(count, 0);
    mPage = std::clamp(mPage, 0, std::max(mCount - 1, 0));
}

float HomeCarousel::PagePosition(int page) const {
    const float view = Owner().Rect() ? Owner().Rect()->Size().x : 0;
    // With a view 1080 wide, page 0 is at 540 - 546 = -6 and page 1 at 540 - 1296 = -756.
    return view / 2 - (FirstCentre + PageStep * static_cast<float>(page));
}

float HomeCarousel::ContentX() const {
    Object* content = Content.Get();
    return content && content->Rect() ? content->Rect()->AnchoredPosition().x : 0;
}

void HomeCarousel::SetContentX(float x) {
    Object* content = Content.Get();
    if (!content || !content->Rect()) return;
    content->Rect()->SetAnchoredPosition({x, content->Rect()->AnchoredPosition().y});
}

void HomeCarousel::PageTo(int page, bool instant) {
    if (mCount == 0) return;
    page = std::clamp(page, 0, mCount - 1);
    const bool changed = page != mPage;
    mPage = page;
    if (instant) {
        mGliding = false;
        SetContentX(PagePosition(page));
    } else {
        mGliding = true;
        mGlideFrom = ContentX();
        mGlideTo = PagePosition(page);
        mGlideClock = 0;
    }
    if (changed && OnPageChanged) OnPageChanged(page);
}

void HomeCarousel::OnBeginDrag(PointerEvent&) {
    mDragging = true;
    // A running glide would otherwise keep overwriting the finger's position in Update.
    mGliding = false;
    mDragStartX = ContentX();
}

void HomeCarousel::OnDrag(PointerEvent& event) {
    if (!mDragging || mCount == 0) return;
    // Past the first and the last card the content follows at half speed.
    const float x = ContentX() + event.delta.x;
    const float low = PagePosition(mCount - 1), high = PagePosition(0);
    const bool outside = x > high || x < low;
    SetContentX(outside ? ContentX() + event.delta.x / 2 : x);
}

void HomeCarousel::OnEndDrag(PointerEvent&) {
    mDragging = false;
    if (mCount == 0) return;
    const float moved = ContentX() - mDragStartX;
    int page = static_cast<int>(std::lround((PagePosition(0) - ContentX()) / PageStep));
    // From page 0 at -6, a release at -300 gives 0.39, which rounds to page 0, but the move of
    // -294 passes 120 and turns to page 1.
    if (page == mPage && std::abs(moved) > FlickDistance) page += moved < 0 ? 1 : -1;
    PageTo(page);
    // The same page glides back into place.
    if (!mGliding) PageTo(mPage);
}

void HomeCarousel::Update() {
    if (!mGliding) return;
    mGlideClock += Time().delta;
    const float t = GlideTime > 0 ? std::min(mGlideClock / GlideTime, 1.0f) : 1.0f;
    // Fast at first and slow at the end: at half the time, 0.75 of the way is done.
    const float eased = 1 - (1 - t) * (1 - t);
    SetContentX(mGlideFrom + (mGlideTo - mGlideFrom) * eased);
    if (t >= 1) mGliding = false;
}

}  // namespace sol::game
