#pragma once
/// What the two pagers share: a horizontal scroll view turned into pages at fixed normalized
/// positions, the choice of the page a drag is heading for, and the smoothed snap to a page.
/// A pager reports page changes through OnPageChanged, which the owning screen sets.
#include <functional>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace sol {
class ScrollView;
}

namespace sol::game {

class PagerBase : public Component, public BeginDragHandler, public EndDragHandler {
public:
    /// Seconds of the snap's smoothing when a snap starts.
    static constexpr float SnapSmoothTime = 0.3f;

    std::function<void(int)> OnPageChanged;

    /// Starts a snap to the page; outside the pages it does nothing. A new page is reported.
    virtual void pageTo(int index);
    /// Makes the page current and reports it when it is new; the view does not move.
    void SetPageIndex(int index);
    int CurrentPageIndex() const { return currentPageIndex; }
    const std::vector<float>& Positions() const { return posList; }
    bool IsSnapping() const { return isAutoMove; }
    bool IsStopped() const { return stopMove; }

    /// The view's normalized horizontal position, 0 at the first page and 1 at the last.
    float Horizontal() const;
    void SetHorizontal(float h);

protected:
    /// The page nearest to where the view heads: the position pushed on by the drag so far
    /// times the sensitivity; on equal distance the lower page.
    int NearestPage() const;
    /// One frame of the snap's smoothing towards targethorizontal.
    void SmoothTowardsTarget(float deltaTime);
    ScrollView* rect() const;

    std::vector<float> posList;
    float targethorizontal = 0;
    bool isDrag = false;
    int currentPageIndex = -1;
    bool stopMove = true;
    float sensitivity = 0;
    float startTime = 0;
    float startDragHorizontal = 0;
    float smoothTime = SnapSmoothTime;
    float xVelocity = 0;
    bool isAutoMove = false;
};

/// Moves current towards target like a critically damped spring reaching it in about
/// smoothTime seconds, keeping its velocity between calls, without overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace sol::game
