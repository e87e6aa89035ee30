/*
 * Shows a long list through a fixed number of item views that are moved to new indices as the
 * content scrolls. InitData must run first, since it finds the content and the template and sets
 * the number of views; InitList or Refresh then binds the first window. On each scroll
 * OnValueChange asks Window which indices belong in view, and gives the views that fell out to the
 * indices that came in. dic_itemIndex, from data index to view, is the state these steps share.
 */
#include "framework/widgets/SimpleLayoutList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"

namespace sol {

void SimpleLayoutList::Init(int width, int heigh, int column, int row) {
    itemWidth = width;
    itemHeight = heigh;
    columnCount = column;
    rowCount = row;
    InitData();
}

void SimpleLayoutList::InitData() {
    // Two spare lines along the longer side of the grid, so that views are ready before a
    // line scrolls into sight.
    if (columnCount >= rowCount) {
        columnCount += 2;
    } else {
        rowCount += 2;
    }
    // The enlarged counts stay in the members: 3 columns and 5 rows become 3 by 7, which gives 21
    // views.
    m_createCount = columnCount * rowCount;
    if (m_createCount <= 0) {
        Log::Error("横纵不能为0！");
        return;
    }
    if (auto* scroll = Get<ScrollView>()) {
        scrollRect = Handle<ScrollView>(scroll);
        scroll->OnValueChanged().Add(*this, [this](Vec2) { OnValueChange(); });
    }
    // Just the size across the scroll direction is known here; the size along it depends on the
    // item count and is set by SizeContent.
    if (mVertical) {
        m_rectWidth = columnCount * itemWidth;
    } else {
        m_rectHeigh = rowCount * itemHeight;
    }
    // A missing part throws, which ends the set-up with the path in the log.
    Object& content = Owner().At("Viewport/Content");
    content.GetOrAdd<LayoutRect>().SetPivot({0, 1});
    itemParent = Handle<Object>(&content);
    Object& item = Owner().At("Viewport/item");
    item.SetActive(false);
    auto& itemRect = item.GetOrAdd<LayoutRect>();
    itemRect.SetAnchors({0, 1}, {0, 1});
    itemRect.SetPivot({0, 1});
    itemObj = Handle<Object>(&item);
    m_maskSize = Owner().Rect() ? Owner().Rect()->Size() : Vec2{};
}

// Needs the item size and the counts from Init. The new size reaches the content at the next
// SizeContent, so through InitList or Refresh.
void SimpleLayoutList::SetOffset(int x, int y) {
    offsetX = x;
    offsetY = y;
    if (mVertical) {
        m_rectWidth = (columnCount - 1) * (x + itemWidth);
    } else {
        m_rectHeigh = (rowCount - 1) * (y + itemHeight);
    }
}

void SimpleLayoutList::SizeContent() {
    int perLine = mVertical ? columnCount : rowCount;
    // Rounds up, so a part-filled line counts as a line: 10 items at 3 per line give (10 + 2) / 3
    // = 4.
    mLines = perLine > 0 ? (m_listCount + perLine - 1) / perLine : 0;
    if (mVertical) {
        // There is one gap fewer than lines: 4 lines of 50 with gaps of 10 make 230. With no lines
        // the gap term turns negative, which the lower bound of 0 catches.
        m_rectHeigh = std::max(itemHeight * mLines + offsetY * (mLines - 1), 0);
    } else {
        m_rectWidth = std::max(itemWidth * mLines + offsetX * (mLines - 1), 0);
    }
    if (Object* content = itemParent.Get())
        content->GetOrAdd<LayoutRect>().SetSize(Vec2{static_cast<float>(m_rectWidth), static_cast<float>(m_rectHeigh)});
}

// Rows go downwards from the top-left pivot, hence the negative y. Scrolling vertically with 3
// columns, items of 100 by 50 and offsets of 10, item 7 is in column 1 and row 2, at (110, -120).
Vec2 SimpleLayoutList::PositionOf(int i) const {
    // Whole cells: item i sits in the cell of its row and column, counted in whole items.
    if (mVertical) {
        const int column = i % columnCount;
        const int row = i / columnCount;
        return {static_cast<float>((offsetX + itemWidth) * column), static_cast<float>(-(itemHeight + offsetY) * row)};
    }
    const int column = i / rowCount;
    const int row = i % rowCount;
    return {static_cast<float>((itemWidth + offsetX) * column), static_cast<float>(-(itemHeight + offsetY) * row)};
}

// Here k is a place among the content's children, not a data index: an existing child is reused
// and the template is cloned only when there are too few. Place afterwards replaces the name with
// the data index.
Object& SimpleLayoutList::GetView(int k) {
    Object& content = *itemParent;
    Object& view = static_cast<std::size_t>(k) < content.ChildCount() ? content.Child(static_cast<std::size_t>(k))
                                                                      : itemObj->Clone(&content);
    view.SetName(std::to_string(k));
    if (view.Parent() != &content) view.SetParent(content, false);
    view.SetLocalScale({1, 1, 1});
    return view;
}

// The user's callback comes last, so it sees the view already positioned, named and recorded. An
// empty callback is skipped.
void SimpleLayoutList::Place(Object& view, int index) {
    dic_itemIndex[index] = Handle<Object>(&view);
    Vec2 at = PositionOf(index);
    view.SetLocalPosition({at.x, at.y, 0});
    view.SetName(std::to_string(index));
    if (m_updateItem) m_updateItem(view, index);
}

void SimpleLayoutList::ShowViews(int n) {
    Object& content = *itemParent;
    if (static_cast<int>(content.ChildCount()) < n) return;
    auto children = content.Children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
        children[static_cast<std::size_t>(i)]->SetActive(i < n);
}

void SimpleLayoutList::InitList(int count, UpdateListItemEvent updateItem) {
    m_updateItem = std::move(updateItem);
    m_listCount = count;
    itemParent->SetLocalPosition({0, 0, 0});
    SizeContent();
    m_startIndex = 0;
    // The views now show the top; left at an earlier window, the first scroll back to it
    // would be taken for no change and leave the rows that came in unbound.
    lastStartIndex = 0;
    m_showCount = std::min(count, m_createCount);
    dic_itemIndex.clear();
    for (int i = 0; i < m_showCount; ++i)
        Place(GetView(i), i);
    ShowViews(m_showCount);
}

// Content moves up, to larger y, or left, to smaller x; the minus sign makes both directions grow
// from 0 at the start of the list.
float SimpleLayoutList::ScrollPosition() const {
    Vec3 at = itemParent->LocalPosition();
    return mVertical ? at.y : -at.x;
}

int SimpleLayoutList::StartIndexAt(float position) const {
    float item = static_cast<float>(mVertical ? itemHeight : itemWidth);
    float content = static_cast<float>(mVertical ? m_rectHeigh : m_rectWidth);
    float own = mVertical ? m_maskSize.y : m_maskSize.x;
    // The present size takes precedence over the one stored by InitData, which serves when there
    // is no rect.
    if (Owner().Rect()) own = mVertical ? Owner().Rect()->Size().y : Owner().Rect()->Size().x;
    if (position <= item) return 0;
    // At the far end the window is the last full set of views: 40 items and 21 views start at 19.
    if (position >= content - own) return std::max(m_listCount - m_createCount, 0);
    int step = mVertical ? itemHeight + offsetY : itemWidth + offsetX;
    // A zero step would divide by zero: a bad setting, which ends the call.
    if (step <= 0) throw ArgumentError("SimpleLayoutList: the item step must be above 0");
    int line = static_cast<int>(position / static_cast<float>(step));
    if (std::fmod(position, static_cast<float>(step)) == 0) --line;
    return (mVertical ? columnCount : rowCount) * line;
}

// Returns a half-open range. A window that would run past the end is slid back to stay full: 40
// items, 21 views and a start of 24 give 19 to 40.
std::pair<int, int> SimpleLayoutList::Window() const {
    if (m_listCount <= m_createCount) return {0, m_listCount};
    int start = StartIndexAt(ScrollPosition());
    int end = start + m_createCount;
    if (end >= m_listCount) {
        start = m_listCount - m_createCount;
        end = m_listCount;
    }
    return {start, end};
}

// Unlike InitList this leaves the content where it is scrolled, and binds every view in the
// present window again, since the data or the count may have changed.
void SimpleLayoutList::Refresh(int count, UpdateListItemEvent updateItem) {
    m_updateItem = std::move(updateItem);
    m_listCount = count;
    SizeContent();
    m_showCount = std::min(count, m_createCount);
    dic_itemIndex.clear();
    if (count == 0) {
        ShowViews(0);
        return;
    }
    auto [start, end] = Window();
    m_startIndex = start;
    m_endIndex = end - 1;
    lastStartIndex = start;
    if (end - 1 < start) {
        Log::Error("列表有问题！");
        return;
    }
    for (int i = start; i < end; ++i)
        Place(GetView(i - start), i);
    ShowViews(m_showCount);
}

void SimpleLayoutList::OnValueChange() {
    if (!itemParent) return;
    curItemParentPos = itemParent->LocalPosition();
    // Every item already has a view, so scrolling has nothing to rebind.
    if (m_createCount >= m_listCount) return;
    auto [start, end] = Window();
    m_startIndex = start;
    m_endIndex = end - 1;
    if (start == lastStartIndex) return;
    lastStartIndex = start;
    newIndexList.clear();
    for (int i = start; i < end; ++i)
        newIndexList.push_back(i);
    changeIndexList.clear();
    for (const auto& [index, view] : dic_itemIndex) {
        if (index < m_startIndex || index > m_endIndex) {
            // Gathered first and moved later, because erasing and adding entries inside this loop
            // would upset the walk over the map.
            changeIndexList.push_back(index);
        } else {
            newIndexList.erase(std::remove(newIndexList.begin(), newIndexList.end(), index), newIndexList.end());
        }
    }
    // When 21 views go from 0..20 to 3..23, indices 21, 22 and 23 take over the views of 0, 1 and
    // 2; the other views are left untouched.
    for (std::size_t k = 0; k < newIndexList.size() && k < changeIndexList.size(); ++k) {
        int fresh = newIndexList[k];
        if (fresh < 0 || fresh >= m_listCount) continue;
        auto old = dic_itemIndex.find(changeIndexList[k]);
        // The view being moved is needed only here, so it is held for this step alone.
        Handle<Object> view = old->second;
        // Dropping the old index before Place records the new one keeps a single entry for the
        // moved view.
        dic_itemIndex.erase(old);
        if (view) Place(*view, fresh);
    }
}

}  // namespace sol
