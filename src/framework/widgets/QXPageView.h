#pragma once
/// A row of pages shown one at a time, paged sideways by dragging or by two page buttons, that
/// settles each time on the page nearest the centre. Any number of pages runs through a small
/// ring of page holders (the layout's Items): a holder that slides more than a page out on one
/// side moves to the other end of the ring and is handed to onItemRender to show the page of
/// its new place. Holder positions are their local x; the centre of the view is x = 0.
#include <functional>
#include <vector>

#include "base/Vec.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace sol {

class QXPageView : public Component {
public:
    /// Fills a holder with a page.
    using OnItemRender = std::function<void(int pageIndex, Object& holder)>;
    using OnInitViewPage = std::function<void()>;

    OnItemRender onItemRender;
    /// Runs once at start-up, before the holders are placed.
    OnInitViewPage onInitViewPage;
    std::vector<Handle<Object>> m_Items;
    int TotalPageNum = 0;
    float m_PivotX = 0.5f;  // share of a page step used by the edge and centre tests
    /// True takes the pointer (the handlers are installed at start-up); false leaves it to
    /// what lies around the view, as if the view were not there.
    bool m_DisableDrag = true;

    /// The next page (the row moves left) and the previous one (the row moves right).
    void OnUpPage();
    void OnDownPage();
    /// Starts the centring motion; the speed is not used.
    void StartToCenter(float speed);

    bool AutoMoving() const { return mAutoMoving; }
    /// Writing false stops a running centring motion at its next frame.
    void SetAutoMoving(bool moving) { mAutoMoving = moving; }
    int PageIndex() const { return mCachePageIndex; }
    int CenterPageId() const { return mCenterPageId; }
    int LeftPageId() const { return mLeftPageId; }
    int LeftPageIndex() const { return mLeftPageIndex; }
    /// One page step: the width of the view's own rectangle.
    float PageWidth() const { return mRectWidth; }

    /// The pointer handlers; they reach the view through its QXPageViewPointer.
    void OnPointerDown(PointerEvent& event);
    void OnPointerUp(PointerEvent& event);
    void OnBeginDrag(PointerEvent& event);
    void OnDrag(PointerEvent& event);
    void OnEndDrag(PointerEvent& event);

    /// Ring utilities: never negative; a modulus of 0 returns the value unchanged.
    int LoopPageId(int pageId) const;
    static int LoopIndex(int idx, int total);

    static constexpr auto Fields() {
        return std::tuple{Field{"Items", &QXPageView::m_Items}, Field{"TotalPageNum", &QXPageView::TotalPageNum},
                          Field{"PivotX", &QXPageView::m_PivotX}, Field{"DisableDrag", &QXPageView::m_DisableDrag}};
    }
    static constexpr auto Methods() {
        return std::tuple{Method{"OnUpPage", &QXPageView::OnUpPage}, Method{"OnDownPage", &QXPageView::OnDownPage}};
    }

protected:
    void Start() override;
    /// The centring motion towards the page targetOffset steps from the centre, one step a frame.
    Routine AutoMove(int targetOffset);
    /// Moves the row by dx, recycling holders that leave a page beyond either side.
    void MoveItem(float dx);

private:
    void ReadyStartToCenter();
    void MoveByButton(float sign);
    Object* Holder(int ringPosition) const;
    void Render(int page, Object& holder);

    bool mPointerOn = false;  // the handlers were installed at start-up
    bool mAutoMoving = false;
    int mCachePageIndex = 0;
    int mCenterPageId = 0;
    int mLeftPageId = 0;
    int mLeftPageIndex = 0;
    float mRectWidth = 0;
    Vec3 mStartPos;
};

/// The pointer handlers of a page view, put on its object at start-up only when the view takes
/// the pointer: an object without them lets every press and drag go on to its parents.
class QXPageViewPointer : public Component,
                          public PointerDownHandler,
                          public PointerUpHandler,
                          public BeginDragHandler,
                          public DragHandler,
                          public EndDragHandler {
public:
    Handle<QXPageView> view;

    void OnPointerDown(PointerEvent& event) override {
        if (QXPageView* to = view.Get()) to->OnPointerDown(event);
    }
    void OnPointerUp(PointerEvent& event) override {
        if (QXPageView* to = view.Get()) to->OnPointerUp(event);
    }
    void OnBeginDrag(PointerEvent& event) override {
        if (QXPageView* to = view.Get()) to->OnBeginDrag(event);
    }
    void OnDrag(PointerEvent& event) override {
        if (QXPageView* to = view.Get()) to->OnDrag(event);
    }
    void OnEndDrag(PointerEvent& event) override {
        if (QXPageView* to = view.Get()) to->OnEndDrag(event);
    }
};

}  // namespace sol
