#include "framework/widgets/QXPageView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Error.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "framework/widgets/GraphicRect.h"

namespace sol {

namespace {

/// A page button moves the row by these steps in one call, then lets the centring finish
/// the page: 692.7 units in all.
constexpr std::array<float, 10> kButtonSteps{13, 49.8f, 93.1f, 67.1f, 93.1f, 86.6f, 101.7f, 108.2f, 49.8f, 30.3f};
/// Seconds of centring per page step of distance.
constexpr float kCentreSecondsPerPage = 0.3f;

}  // namespace

int QXPageView::LoopPageId(int pageId) const { return LoopIndex(pageId, static_cast<int>(m_Items.size())); }

int QXPageView::LoopIndex(int idx, int total) {
    if (total == 0) return idx;
    int r = idx % total;
    return r < 0 ? r + std::abs(total) : r;
}

Object* QXPageView::Holder(int ringPosition) const {
    if (m_Items.empty()) return nullptr;
    return m_Items[static_cast<std::size_t>(LoopPageId(mLeftPageId + ringPosition))].Get();
}

void QXPageView::Render(int page, Object& holder) {
    if (onItemRender) onItemRender(page, holder);
}

void QXPageView::Start() {
    // The whole rectangle takes the pointer, also where no page draws.
    if (!Get<Graphic>()) Owner().Add<GraphicRect>();
    mPointerOn = m_DisableDrag;
    if (mPointerOn) Owner().GetOrAdd<QXPageViewPointer>().view = Handle<QXPageView>(this);
    mRectWidth = Owner().Rect() ? Owner().Rect()->Size().x : 0;
    if (onInitViewPage) onInitViewPage();
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        if (Object* holder = m_Items[i].Get()) {
            Vec3 at = holder->LocalPosition();
            holder->SetLocalPosition({mRectWidth * static_cast<float>(i), at.y, at.z});
        }
    }
}

void QXPageView::OnPointerDown(PointerEvent&) {
    if (!mPointerOn || TotalPageNum < 2) return;
    mAutoMoving = false;
}

void QXPageView::OnBeginDrag(PointerEvent& event) {
    if (!mPointerOn || TotalPageNum < 2) return;
    mAutoMoving = false;
    mStartPos = {event.position.x, event.position.y, 0};
}

void QXPageView::OnDrag(PointerEvent& event) {
    if (!mPointerOn || TotalPageNum < 2) return;
    float dx = event.position.x - mStartPos.x;
    // The ends are blocked for dragging only; the page buttons wrap.
    if (mCachePageIndex == 0 && dx >= 0) return;
    if (mCachePageIndex == TotalPageNum - 1 && dx <= 0) return;
    MoveItem(event.delta.x);
    mAutoMoving = false;
}

void QXPageView::OnPointerUp(PointerEvent&) {
    if (!mPointerOn || TotalPageNum < 2) return;
    if (!mAutoMoving) ReadyStartToCenter();
}

void QXPageView::OnEndDrag(PointerEvent&) {
    if (!mPointerOn || TotalPageNum < 2) return;
    if (!mAutoMoving) ReadyStartToCenter();
    mStartPos = {};
}

void QXPageView::MoveItem(float dx) {
    const int n = static_cast<int>(m_Items.size());
    if (n == 0) return;
    const float w = mRectWidth;
    // Without a page step a recycled holder lands where it was and would be recycled again.
    if (w <= 0) throw ArgumentError("QXPageView: the page step (the view's width) must be above 0");
    const float edge = m_PivotX * w;
    const bool left = dx < 0;
    // Each holder leaves the ring at most once per page it travels; more means a setting that
    // can never settle, which ends the call rather than looping.
    const int recycleLimit = n * (static_cast<int>(std::abs(dx) / w) + 2);
    int recycled = 0;
    int i = left ? 0 : n - 1;
    while (left ? i < n : i >= 0) {
        Object* h = Holder(i);
        if (!h) {
            i += left ? 1 : -1;
            continue;
        }
        Vec3 at = h->LocalPosition();
        h->SetLocalPosition({at.x + dx, at.y, at.z});
        LayoutRect* rect = h->Rect();
        if (left && rect && rect->OffsetMax().x < -edge) {
            Object* last = Holder(-1);
            Vec3 to = last ? last->LocalPosition() : at;
            h->SetLocalPosition({to.x + w, to.y, to.z});
            mLeftPageId = LoopPageId(mLeftPageId + 1);
            mLeftPageIndex = LoopIndex(mLeftPageIndex + 1, TotalPageNum);
            // The page of the holder's new place, the last of the ring.
            Render(LoopIndex(mLeftPageIndex + n - 1, TotalPageNum), *h);
        } else if (!left && rect && rect->OffsetMin().x > edge) {
            Object* first = Holder(0);
            Vec3 to = first ? first->LocalPosition() : at;
            h->SetLocalPosition({to.x - w, to.y, to.z});
            mLeftPageId = LoopPageId(mLeftPageId - 1);
            mLeftPageIndex = LoopIndex(mLeftPageIndex - 1, TotalPageNum);
            Render(mLeftPageIndex, *h);
        } else {
            int page = LoopIndex(mLeftPageIndex + i, TotalPageNum);
            if (page != mCachePageIndex && std::abs(h->LocalPosition().x) < w * m_PivotX) {
                mCachePageIndex = page;
                mCenterPageId =
                    static_cast<int>(std::find_if(m_Items.begin(), m_Items.end(),
                                                  [h](const Handle<Object>& item) { return item.Get() == h; }) -
                                     m_Items.begin());
                Render(page, *h);
            }
            i += left ? 1 : -1;
            continue;
        }
        // The walk goes on at the same ring position, which now names the next holder.
        if (++recycled > recycleLimit) throw ArgumentError("QXPageView: the row cannot settle while moving");
    }
}

void QXPageView::StartToCenter(float) { ReadyStartToCenter(); }

void QXPageView::ReadyStartToCenter() {
    if (mAutoMoving) return;
    StartRoutine(AutoMove(0));
}

Routine QXPageView::AutoMove(int targetOffset) {
    if (mAutoMoving) co_return;
    mAutoMoving = true;
    auto centre = [this]() -> Object* {
        if (m_Items.empty()) return nullptr;
        return m_Items[static_cast<std::size_t>(LoopPageId(mCenterPageId))].Get();
    };
    Object* holder = centre();
    const float w = mRectWidth;
    const float c = holder ? holder->LocalPosition().x : 0;
    const float distance = -c - w * static_cast<float>(targetOffset);
    const float seconds = w > 0 ? std::abs(distance) / w * kCentreSecondsPerPage : 0;
    const float end = Time().time + seconds;
    const int target = LoopIndex(mCachePageIndex + targetOffset, TotalPageNum);
    float moved = 0;
    while (true) {
        float now = Time().time;
        if (now >= end || !mAutoMoving) {
            if (mCachePageIndex == target && mAutoMoving) {
                if (Object* at = centre()) MoveItem(-at->LocalPosition().x);
            }
            mAutoMoving = false;
            co_return;
        }
        // Starts fast and slows to a stop.
        float t = (end - now) / seconds;
        float p = std::clamp(1 - t * t, 0.0f, 1.0f);
        MoveItem(distance * p - moved);
        moved = distance * p;
        co_await NextFrame();
    }
}

void QXPageView::MoveByButton(float sign) {
    for (float step : kButtonSteps)
        MoveItem(sign * step);
    ReadyStartToCenter();
}

void QXPageView::OnUpPage() { MoveByButton(-1); }

void QXPageView::OnDownPage() { MoveByButton(1); }

}  // namespace sol
