/*
 * Shows a long list of items through a small pool of views, which are moved and bound again as the
 * content scrolls. Start measures the viewport, SetItem fits the item size, ReBuild works out the
 * start corner and the number of lines, and SetChildCount fills the pool and sizes the content.
 * From then on OnScroll compares CurrentLine with mScrollLineIndex and hands a changed line to
 * UpdateRectItem, which calls Bind for the views that need new data. A view's object name holds
 * the index of the item it shows, and that name is read back to decide which views can stay.
 */
#include "framework/widgets/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"
#include "framework/core/QXDebug.h"
#include "framework/widgets/UICell.h"

namespace sol {

namespace {
// Below this squared change a viewport size counts as unchanged.
constexpr float kViewPortEpsilon = 9.99999944E-11f;
constexpr Vec2 kTopLeft{0, 1};

// The object's address serves as its key in mListCells.
std::uint64_t Identity(const Object& view) { return reinterpret_cast<std::uintptr_t>(&view); }

// A name that is not a number, or is too large for an int, gives -1. That lies below the start
// index, so UpdateRectItem treats such a view as free.
int IndexOf(const Object& view) {
    try {
        return std::stoi(view.Name());
    } catch (const std::exception&) {
        return -1;
    }
}
}  // namespace

void ScrollList::Awake() {
    mIsFirstInit = true;
    if (auto* content = Content()) {
        // Anchors and pivot share the top left corner, so Offset can count to the right with
        // positive x and downwards with negative y.
        content->SetAnchors(kTopLeft, kTopLeft);
        content->SetPivot(kTopLeft);
    }
}

ScrollView* ScrollList::GetScrollRect() const { return Get<ScrollView>(); }

LayoutRect* ScrollList::Content() const {
    auto* scroll = GetScrollRect();
    Object* content = scroll ? scroll->Content() : nullptr;
    return content ? content->Rect() : nullptr;
}

void ScrollList::Start() {
    // Done before SetItem, which divides by this value.
    if (maxPerLine == 0) maxPerLine = 1;
    if (!Content()) {
        QXDebug::LogD("ScrollRect " + Name() + " Has No Content, Please Check And Retry.");
        return;
    }
    // The viewport's rectangle while it has a width, else the scroll view's own.
    if (auto* view = GetScrollRect()->Viewport().Rect(); view && view->Size().x != 0) {
        viewPort = view->Size();
    } else if (auto* rect = Owner().Rect()) {
        viewPort = rect->Size();
    }
    if (item) {
        SetItem(item.Get());
    } else {
        // Without a template ReBuild returns at once, yet onInitScrollList still runs below, so
        // its handlers may meet a list with no views.
        ReBuild();
    }
    onInitScrollList.Invoke();
}

void ScrollList::SetMaxPerLine(int max) {
    // Refused before it is stored: a line of no items would divide every placement by zero.
    if (max <= 0)
        throw ArgumentError("ScrollList " + Name() + ": maxPerLine must be at least 1, not " + std::to_string(max));
    maxPerLine = max;
    ReBuild();
}

void ScrollList::SetViewPort(Vec2 port) {
    Vec2 d = port - viewPort;
    if (d.x * d.x + d.y * d.y < kViewPortEpsilon) return;
    viewPort = port;
    ReBuild();
}

Vec2 ScrollList::ContentSize() const {
    auto* content = Content();
    return content ? content->Size() : Vec2{};
}

// Takes the template and derives mItemSize from it. The fitted size stays in mItemSize and reaches
// the views in SetChildCount; the template's own rectangle keeps its size.
void ScrollList::SetItem(Object* child) {
    if (!child) return;
    item = Handle<Object>(child);
    if (auto* rect = child->Rect()) {
        rect->SetAnchors(kTopLeft, kTopLeft);
        rect->SetPivot(kTopLeft);
        rect->SetAnchoredPosition({0, 0});
        mItemSize = rect->Size();
        float m = static_cast<float>(maxPerLine);
        float& w = mItemSize.x;
        float& h = mItemSize.y;
        if (arrangement == Arrangement::Vertical) {
            // The width left for one item. A viewport 320 wide with 3 per line, gaps of 10 and no
            // margins gives (320 - 20) / 3 = 100.
            float a = (viewPort.x - columuSpace * (m - 1) - marginLeft - marginRight) / m;
            if (maxPerLine < 2) {
                if (w > a) w = a;
            } else if (mIsAutoLayout) {
                if (w > a) {
                    // The height is scaled before the width is overwritten, as it needs the old
                    // width: with 100 available, 120 x 60 becomes 100 x 50.
                    h = h * a / w;
                    w = a;
                } else if (w < a) {
                    // Narrower items keep their size and the gap takes up the rest: 3 items of 80
                    // in 320 give (320 - 240) / 2 = 40. This replaces the configured columuSpace
                    // for later layouts too.
                    columuSpace = (viewPort.x - w * m - marginLeft - marginRight) / (m - 1);
                }
            }
        } else if (arrangement == Arrangement::Horizontal) {
            float a = (viewPort.y - rowSpace * (m - 1) - marginTop - marginBottom) / m;
            if (maxPerLine < 2) {
                if (h > a) h = a;
            } else if (mIsAutoLayout) {
                if (h > a) {
                    w = w * a / h;
                    h = a;
                } else if (h < a) {
                    rowSpace = (viewPort.y - h * m - marginTop - marginBottom) / (m - 1);
                }
            }
        }
    }
    ReBuild();
}

// Lays the list out afresh from mItemSize, viewPort and childCount, and ends scrolled to the top.
// The start position and mTotalCount must be set before SetChildCount, which uses both to create
// and place views.
void ScrollList::ReBuild() {
    auto* scroll = GetScrollRect();
    auto* content = Content();
    if (!scroll || !content || !item) return;
    if (maxPerLine <= 0) {
        // A list with no items per line could never place anything.
        throw ArgumentError("ScrollList " + Name() + ": maxPerLine must be at least 1");
    }
    // Lines are counted by the step along the scroll, so that one must be positive; across
    // it the step only places the items of a line, and any step does.
    const float lineStep = arrangement == Arrangement::Horizontal ? mItemSize.x + columuSpace : mItemSize.y + rowSpace;
    if (lineStep <= 0) throw ArgumentError("ScrollList " + Name() + ": the step from line to line is not positive");
    // Emptying the pool destroys no objects. SetChildCount picks the content's children up again
    // by position, and so gives each one it takes the new size and place.
    mItems.clear();
    for (Object* child : content->Owner().Children())
        child->SetActive(false);
    float m = static_cast<float>(maxPerLine);
    float w = mItemSize.x, h = mItemSize.y;
    if (arrangement == Arrangement::Vertical) {
        float x = 0;
        switch (horizontalAlign) {
            case HorizontalAlign::Left: x = marginLeft; break;
            case HorizontalAlign::Middle: x = viewPort.x / 2 - (w * m + columuSpace * (m - 1)) / 2; break;
            case HorizontalAlign::Right: x = viewPort.x - marginRight - w * m - columuSpace * (m - 1); break;
        }
        mStartPos = {x, -marginTop};
        // Lines in the pool, with one to spare for lines cut at both edges: a viewport of 500,
        // items of 100 and gaps of 10 give floor(600 / 110) + 1 = 6.
        mTotalCount = static_cast<int>(std::floor((viewPort.y + h) / (h + rowSpace))) + 1;
    } else if (arrangement == Arrangement::Horizontal) {
        float y = 0;
        switch (verticalAlign) {
            case VerticalAlign::Top: y = -marginTop; break;
            case VerticalAlign::Middle: y = -(viewPort.y / 2 - (h * m + rowSpace * (m - 1)) / 2); break;
            case VerticalAlign::Bottom: y = -(viewPort.y - marginBottom - h * m - rowSpace * (m - 1)); break;
        }
        mStartPos = {marginLeft, y};
        int c = static_cast<int>(std::floor((viewPort.x + w) / (w + columuSpace)));
        mTotalCount = c + 1;
        // A short row is centred along the scroll: with a viewport of 500, 3 items of 100 and gaps
        // of 10 span 320 and start at 250 - 160 = 90. The count used is the one held at this
        // moment.
        if (verticalAlign == VerticalAlign::Middle && HorizontalCenter && childCount < c) {
            float n = static_cast<float>(childCount);
            mStartPos.x = viewPort.x / 2 - (w * n + columuSpace * (n - 1)) / 2;
        }
    } else {
        mTotalCount = 0;
    }
    SetChildCount(childCount, false);
    BackTop();
    // The list owns its scroll view's value-changed event: whatever was added to it at run
    // time goes, and the list's own handler takes its place.
    scroll->OnValueChanged().Clear();
    scroll->OnValueChanged().Add(*this, [this](Vec2) { OnScroll(); });
}

int ScrollList::Lines() const {
    return static_cast<int>(std::ceil(static_cast<double>(childCount) / std::max(maxPerLine, 1)));
}

// Place of item p relative to mStartPos. In a vertical list with 3 per line, item 7 is in column
// 1, row 2; at 100 x 50 with gaps of 10 that gives (110, -120).
Vec2 ScrollList::Offset(int p) const {
    int column = arrangement == Arrangement::Horizontal ? p / maxPerLine : p % maxPerLine;
    int row = arrangement == Arrangement::Horizontal ? p % maxPerLine : p / maxPerLine;
    float c = static_cast<float>(column), r = static_cast<float>(row);
    return {c * mItemSize.x + c * columuSpace, -(r * mItemSize.y) - r * rowSpace};
}

// Before ReBuild has set mTotalCount the count is just stored, and ReBuild applies it later. The
// pool grows here but does not shrink: views beyond a lower count are hidden by UpdateRectItem.
void ScrollList::SetChildCount(int value, bool) {
    childCount = std::max(value, 0);
    if (mTotalCount <= 0) return;
    auto* content = Content();
    int limit = std::min(childCount, mTotalCount * maxPerLine);
    for (int i = static_cast<int>(mItems.size()); i < limit; ++i) {
        Object* view = nullptr;
        // Children already under the content are used first; the template is cloned when they run
        // out.
        if (content && static_cast<int>(content->Owner().ChildCount()) > i) {
            view = &content->Owner().Child(static_cast<std::size_t>(i));
        } else if (content) {
            view = &item->Clone(&content->Owner());
            view->SetLocalScale({1, 1, 1});
        }
        if (!view) break;
        view->SetName(std::to_string(i));
        mItems.emplace_back(view);
        if (auto* rect = view->Rect()) {
            rect->SetSizeDelta(mItemSize);
            rect->SetAnchoredPosition(mStartPos + Offset(i));
        }
    }
    if (!content) return;
    int lines = Lines();
    float l = static_cast<float>(lines);
    Vec2 position = content->AnchoredPosition();
    if (arrangement == Arrangement::Horizontal) {
        float width = marginLeft + marginRight + mItemSize.x * l + columuSpace * (l - 1);
        content->SetSizeDelta({width, viewPort.y + AddContentY});
        // Scrolling moves the content to negative x, so a content 1000 wide in a viewport of 400
        // can go to -600 at most. A list that got shorter is pulled back to that limit before
        // CurrentLine reads the position.
        if (width > viewPort.x && position.x < viewPort.x - width)
            content->SetAnchoredPosition({viewPort.x - width, position.y});
    } else {
        float height = marginTop + marginBottom + mItemSize.y * l + rowSpace * (l - 1) + AddContentY;
        content->SetSizeDelta({viewPort.x, height});
        if (height > viewPort.y && position.y > height - viewPort.y)
            content->SetAnchoredPosition({position.x, height - viewPort.y});
    }
    UpdateRectItem(CurrentLine(), true);
    // Runs once, after the first views are bound; during Start that is before onInitScrollList.
    if (mIsFirstInit) {
        onFirstInitScrollList.Invoke();
        mIsFirstInit = false;
    }
}

int ScrollList::CurrentLine() const {
    auto* content = Content();
    if (!content) return 0;
    Vec2 position = content->AnchoredPosition();
    if (arrangement == Arrangement::Vertical) {
        float a = position.y - marginTop + rowSpace;
        return a < 0 ? 0 : static_cast<int>(std::floor(a / (rowSpace + mItemSize.y)));
    }
    if (arrangement == Arrangement::Horizontal) {
        float a = -position.x - marginLeft + columuSpace;
        return a < 0 ? 0 : static_cast<int>(std::floor(a / (columuSpace + mItemSize.x)));
    }
    return 0;
}

void ScrollList::OnScroll() {
    int line = CurrentLine();
    if (line != mScrollLineIndex) UpdateRectItem(line, false);
}

void ScrollList::Bind(int p, Object& view, int line) {
    if (IsSort) {
        // mScrollLineIndex still holds the previous line here. Scrolling back puts views at the
        // front by their distance from mStartIndex; otherwise they go last, in the rising order of
        // the caller's loop.
        if (line < mScrollLineIndex) {
            view.SetSiblingIndex(p - mStartIndex);
        } else {
            view.SetAsLastSibling();
        }
    }
    view.SetName(std::to_string(p));
    onItemRender.Invoke(p, view);
    if (!onCellForRowAtIndexPath.Empty()) {
        UICell* cell = nullptr;
        auto found = mListCells.find(Identity(view));
        if (found != mListCells.end() && found->second) {
            cell = found->second.Get();
        } else {
            // A view without a UICell is not cached, so it is searched again at its next bind and
            // the handler receives null.
            cell = view.Get<UICell>();
            AddCell(Identity(view), cell);
        }
        onCellForRowAtIndexPath.Invoke(p, view, cell);
    }
}

void ScrollList::UpdateRectItem(int line, bool forceRender) {
    if (line < 0) return;
    mStartIndex = line * maxPerLine;
    mEndIndex = std::min((line + mTotalCount) * maxPerLine, childCount);
    for (int i = 0; i < static_cast<int>(mItems.size()); ++i) {
        Object* view = mItems[static_cast<std::size_t>(i)].Get();
        if (!view) continue;
        int index = IndexOf(*view);
        // A second view with the same index also counts as free, so an item is not shown twice.
        if (index < mStartIndex || index >= mEndIndex || mContains.count(index)) {
            mOutOfContains.push_back(i);
            view->SetActive(false);
        } else {
            // Read before SetActive below, which would hide the fact that the view was inactive.
            // With ForceRender set, such a view is bound again although its index did not change.
            if (!view->ActiveSelf()) mHideIdxItems.insert(index);
            view->SetActive(true);
            mContains[index] = i;
        }
    }
    std::size_t nextFree = 0;
    for (int p = mStartIndex; p < mEndIndex; ++p) {
        auto shown = mContains.find(p);
        if (shown == mContains.end()) {
            if (nextFree >= mOutOfContains.size()) break;
            Object& view = *mItems[static_cast<std::size_t>(mOutOfContains[nextFree++])];
            view.SetActive(true);
            if (auto* rect = view.Rect()) rect->SetAnchoredPosition(mStartPos + Offset(p));
            Bind(p, view, line);
        } else if (forceRender || (ForceRender && mHideIdxItems.count(p))) {
            Bind(p, *mItems[static_cast<std::size_t>(shown->second)], line);
        }
    }
    // Stored after the loop because Bind compares the new line with the old one.
    mScrollLineIndex = line;
    mContains.clear();
    mOutOfContains.clear();
    mHideIdxItems.clear();
}

void ScrollList::AddCell(std::uint64_t hashCode, UICell* cell) {
    if (!cell || mListCells.count(hashCode)) return;
    mListCells.emplace(hashCode, Handle<UICell>(cell));
}

void ScrollList::AddChild(int index) {
    if (index < 0) return;
    SetChildCount(childCount + 1, false);
}

// The index is checked but not used further: the count drops by one and the views in range are
// bound again, so the caller's data must already reflect the removal.
void ScrollList::RemoveChild(int index) {
    if (index < 0 || index >= childCount) return;
    SetChildCount(childCount - 1, false);
}

void ScrollList::BackTop() {
    if (auto* content = Content()) content->SetAnchoredPosition({0, 0});
    UpdateRectItem(0, true);
}

void ScrollList::BackBottom() {
    auto* content = Content();
    if (!content) return;
    Vec2 size = content->Size();
    if (arrangement == Arrangement::Vertical) {
        content->SetAnchoredPosition({0, size.y - viewPort.y});
    } else {
        content->SetAnchoredPosition({viewPort.x - size.x, 0});
    }
    UpdateRectItem(Lines() + 1 - mTotalCount, true);
}

void ScrollList::JumpToViewItem(int index, bool) {
    auto* scroll = GetScrollRect();
    int lines = Lines();
    if (!scroll || lines == 0) return;
    const int lineOfItem = index / std::max(maxPerLine, 1);
    float line = static_cast<float>(lineOfItem);
    Vec2 normalized = scroll->NormalizedPosition();
    if (arrangement == Arrangement::Vertical) {
        normalized.y = 1 - line / static_cast<float>(lines);
    } else {
        normalized.x = line / static_cast<float>(lines);
    }
    scroll->SetNormalizedPosition(normalized);
}

void ScrollList::JumpToViewItem(int index, float align) {
    auto* content = Content();
    if (!content) return;
    const int lineOfItem = index / std::max(maxPerLine, 1);
    float line = static_cast<float>(lineOfItem);
    align = std::clamp(align, 0.0f, 1.0f);
    bool vertical = arrangement == Arrangement::Vertical;
    float step = vertical ? mItemSize.y + rowSpace : mItemSize.x + columuSpace;
    float length = vertical ? viewPort.y : viewPort.x;
    float t = step * line + align * (step - length);
    Vec2 size = content->Size();
    if (vertical) {
        float y = t + marginTop;
        if (y < 0) {
            y = 0;
        } else if (y > size.y - viewPort.y) {
            y = size.y - viewPort.y;
        }
        content->SetAnchoredPosition({0, y});
    } else {
        // std::clamp needs a lower bound no greater than the upper. Content narrower than the
        // viewport would make it positive, so it is held to 0 and x becomes 0.
        float x = std::clamp(-marginLeft - t, std::min(viewPort.x - size.x, 0.0f), 0.0f);
        content->SetAnchoredPosition({x, 0});
    }
    UpdateRectItem(CurrentLine(), true);
}

void ScrollList::SetCutContentPosition(Vec2 pos) {
    if (auto* content = Content()) content->SetAnchoredPosition(pos);
}

Vec2 ScrollList::GetCutContentPosition() const {
    auto* content = Content();
    return content ? content->AnchoredPosition() : Vec2{};
}

void ScrollList::RefreshViewItem() { UpdateRectItem(CurrentLine(), true); }

void ScrollList::ReSize(Vec2 nsize) {
    // Clears a gap that an earlier SetItem may have widened, so the fit starts from none; a gap
    // set in the layout is dropped as well.
    columuSpace = 0;
    if (auto* scroll = GetScrollRect()) {
        if (auto* view = scroll->Viewport().Rect(); view && view->Size().x != 0) viewPort = view->Size();
    }
    if (!item) return;
    if ((nsize.x != 0 || nsize.y != 0) && item->Rect()) item->Rect()->SetSizeDelta(nsize);
    SetItem(item.Get());
}

void ScrollList::OnBeginDrag(PointerEvent& event) {
    IsDragging = true;
    mBeginPos = event.position;
}

// The direction is taken from where the drag began, not from the last event: from y = 100 up to
// 180 and back to 150 is still Up.
void ScrollList::OnDrag(PointerEvent& event) {
    if (arrangement != Arrangement::Vertical || event.position.y == mBeginPos.y) return;
    MoveType = event.position.y > mBeginPos.y ? SMoveType::Up : SMoveType::Down;
}

void ScrollList::OnEndDrag(PointerEvent&) { IsDragging = false; }

}  // namespace sol
