#pragma once
/// The home screen's sideways pager: its content holds one card per role, a fixed step apart;
/// a drag moves the content with the finger, and on release it glides to the nearest page
/// (or one page on, for a quick flick). Pages outside the card count are never chosen.
#include <functional>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace sol::game {

class HomeCarousel : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    /// Canvas units between two cards, and the centre of the first from the content's left edge.
    float PageStep = 750;
    float FirstCentre = 546;
    /// Seconds of the glide to a page.
    float GlideTime = 0.3f;
    /// A release this far (canvas units) past the page turns it even when short of halfway.
    float FlickDistance = 120;
    Handle<Object> Content;

    std::function<void(int)> OnPageChanged;

    void SetPageCount(int count);
    int PageCount() const { return mCount; }
    int CurrentPage() const { return mPage; }
    /// Glides to a page (at once when instant); reports a change of page.
    void PageTo(int page, bool instant = false);
    void Next() { PageTo(mPage + 1); }
    void Back() { PageTo(mPage - 1); }
    /// The content's x that centres a page in the view.
    float PagePosition(int page) const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    static constexpr auto Fields() {
        return std::tuple{Field{"PageStep", &HomeCarousel::PageStep}, Field{"FirstCentre", &HomeCarousel::FirstCentre},
                          Field{"GlideTime", &HomeCarousel::GlideTime}, Field{"Content", &HomeCarousel::Content}};
    }

protected:
    void Update() override;

private:
    float ContentX() const;
    void SetContentX(float x);
    int mCount = 0;
    int mPage = 0;
    bool mDragging = false;
    bool mGliding = false;
    float mGlideFrom = 0, mGlideTo = 0, mGlideClock = 0;
    float mDragStartX = 0;
};

}  // namespace sol::game
