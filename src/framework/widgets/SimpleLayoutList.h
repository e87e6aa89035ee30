#pragma once
/// A fixed grid of whole-unit item views over a long list on a scroll view: only the visible
/// grid plus two spare lines of views exist, and views that scroll out are moved to the
/// indices that scroll in and handed to the fill callback. UIVertical scrolls up and down
/// (lines are rows), UIHorizontal sideways (lines are columns). The parts are found by fixed
/// child paths: the content "Viewport/Content" and the item template "Viewport/item".
#include <functional>
#include <map>
#include <vector>

#include "base/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace sol {

class ScrollView;

/// Fills a view with the data item of an index.
using UpdateListItemEvent = std::function<void(Object& item, int index)>;

class SimpleLayoutList : public Component {
public:
    int itemWidth = 0, itemHeight = 0;
    int columnCount = 0, rowCount = 0;  // the visible grid; the larger grows by 2 at set-up
    int offsetX = 0, offsetY = 0;       // gaps between columns and between rows

    /// Stores the item size and the visible grid, then sets up.
    void Init(int width, int heigh, int column, int row);
    /// The set-up: spare lines, the view count, the parts by path and the scroll listener.
    /// A zero grid logs an error and leaves the list unusable.
    void InitData();
    /// Stores the gaps and recomputes the fixed side of the content.
    void SetOffset(int x, int y);
    /// Shows a new list from its start.
    void InitList(int count, UpdateListItemEvent updateItem);
    /// Shows a changed list where the content stands.
    void Refresh(int count, UpdateListItemEvent updateItem);

    int CreateCount() const { return m_createCount; }
    int StartIndex() const { return m_startIndex; }
    int EndIndex() const { return m_endIndex; }
    Vec2 ContentSize() const { return {static_cast<float>(m_rectWidth), static_cast<float>(m_rectHeigh)}; }
    /// The view showing each shown data index.
    const std::map<int, Handle<Object>>& Shown() const { return dic_itemIndex; }
    int LineSum() const { return mLines; }
    /// Where the view of a data index sits in the content.
    Vec2 PositionOf(int index) const;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"ItemWidth", &SimpleLayoutList::itemWidth},     Field{"ItemHeight", &SimpleLayoutList::itemHeight},
            Field{"ColumnCount", &SimpleLayoutList::columnCount}, Field{"RowCount", &SimpleLayoutList::rowCount},
            Field{"OffsetX", &SimpleLayoutList::offsetX},         Field{"OffsetY", &SimpleLayoutList::offsetY}};
    }

protected:
    explicit SimpleLayoutList(bool vertical) : mVertical(vertical) {}

private:
    void OnValueChange();
    /// The content's scroll position along the list's axis (y, or -x sideways).
    float ScrollPosition() const;
    int StartIndexAt(float position) const;
    /// The window [start, end) of data indices for the content where it stands.
    std::pair<int, int> Window() const;
    void SizeContent();
    Object& GetView(int k);
    void Place(Object& view, int index);
    void ShowViews(int n);

    bool mVertical;
    Handle<ScrollView> scrollRect;
    Handle<Object> itemParent;
    Handle<Object> itemObj;
    Vec2 m_maskSize;
    int m_createCount = 0;
    int m_rectWidth = 0, m_rectHeigh = 0;
    int m_listCount = 0;
    int mLines = 0;  // one field for both lists: rows of a vertical list, columns of a sideways one
    int m_showCount = 0;
    int lastStartIndex = 0;
    int m_startIndex = 0, m_endIndex = 0;
    std::map<int, Handle<Object>> dic_itemIndex;
    Vec3 curItemParentPos;
    UpdateListItemEvent m_updateItem;
    std::vector<int> newIndexList, changeIndexList;
};

class UIVertical : public SimpleLayoutList {
public:
    UIVertical() : SimpleLayoutList(true) {}
    /// Rows of the whole list.
    int RowSum() const { return LineSum(); }
};

class UIHorizontal : public SimpleLayoutList {
public:
    UIHorizontal() : SimpleLayoutList(false) {}
    /// Columns of the whole list.
    int ColumnSum() const { return LineSum(); }
};

}  // namespace sol
