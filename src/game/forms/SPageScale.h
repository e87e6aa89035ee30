#pragma once
/// A pager for a row of chapter cards: it snaps to pages, shrinks the page being left to 0.8
/// and grows the page being entered back to 1, and steps to the previous or next page for the
/// arrow buttons. Put it beside the scroll view; the pages are the children of its content.
#include <vector>

#include "game/forms/PagerBase.h"

namespace sol::game {

class SPageScale : public PagerBase, public DragHandler {
public:
    /// The smallest scale of a page being left.
    static constexpr float LeftScale = 0.8f;

    /// To the previous page; nothing on the first page or before any page is current.
    void PageFront();
    /// To the next page; nothing on the last page.
    void PageBack();
    int GetIndex() const { return NearestPage(); }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    static constexpr auto Fields() { return std::tuple{Field{"sensitivity", &SPageScale::sensitivity}}; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ScaleCell(int index, float scale);
    void Step(bool back);

    std::vector<Handle<Object>> mCellList;
    float changeTime = 0.3f;
    bool isFront = false;
    bool isBack = false;
    int mStartIndex = 0;
};

}  // namespace sol::game
