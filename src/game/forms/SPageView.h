#pragma once
/// A pager of equal-width pages with one indicator toggle per page: the content is sized to
/// hold every page side by side, a drag snaps to the page it heads for, and the toggle of the
/// current page is switched on. Put it beside the scroll view.
#include "game/forms/PagerBase.h"

namespace sol::game {

class SPageView : public PagerBase {
public:
    /// Snaps to the page and switches its toggle on.
    void pageTo(int index) override;
    /// Switches on the toggle that is child `index` of the toggle list.
    void GetIndex(int index);
    int GetSelectIndex() const { return NearestPage(); }

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple{Field{"content", &SPageView::content}, Field{"toggleList", &SPageView::toggleList},
                          Field{"cellWidth", &SPageView::cellWidth}, Field{"sensitivity", &SPageView::sensitivity},
                          Field{"smooting", &SPageView::smooting}};
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Handle<Object> content;
    Handle<Object> toggleList;
    float cellWidth = 0;
    /// The time factor of the snap's end: with 0.01 the snap closes in after 70 s and stops
    /// after 100 s, long after the smoothing has brought it to rest.
    float smooting = 0.01f;
};

}  // namespace sol::game
