/*
 * Declares a scrolling list whose users supply the item count and fill the views, and which keeps
 * the drag, layout and view-reuse state between calls. A layout can set the template, spacing,
 * margins, alignment and counts by name through Fields, with the EnumNames overloads giving the
 * words for the enum values; setters cover much of the same from code. Filling goes out through
 * onItemRender and onCellForRowAtIndexPath, which pass an int together with the view. Views and
 * cells are held in handles, and users read both collections through const references.
 */
#pragma once
/// A grid list on a scroll view that owns only as many item views as fit in the viewport plus
/// one line. Views are cloned once from a template; while the content scrolls, a view that
/// leaves the window takes the data index that enters it (kept in its name) and is handed
/// back to the user to be filled again. The list knows nothing of the data.
#include <map>
#include <set>
#include <vector>

#include "base/Vec.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace sol {

// Declared by name alone, since this header uses them just as pointer targets and handle
// arguments; a source file that calls into them has to include their own headers.
class LayoutRect;
class ScrollView;
class UICell;

class ScrollList : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    // The numbers of these enums are part of the interface: SetArrangement, SetHorizontal and
    // SetVerticle cast a plain int to them, so renumbering would change what existing callers get.
    enum class Arrangement { Horizontal = 0, Vertical = 1 };
    enum class HorizontalAlign { Left = 0, Middle = 1, Right = 2 };
    enum class VerticalAlign { Top = 0, Middle = 1, Bottom = 2 };
    enum class SMoveType { None = 0, Up = 1, Down = 2 };

    Event<> onInitScrollList;
    Event<> onFirstInitScrollList;
    /// Superseded by onCellForRowAtIndexPath; kept for users that fill views directly.
    Event<int, Object&> onItemRender;
    // Carries the view's cell as a third argument, which onItemRender does not pass.
    Event<int, Object&, UICell*> onCellForRowAtIndexPath;

    bool IsFirstInit() const { return mIsFirstInit; }
    void SetIsFirstInit(bool on) { mIsFirstInit = on; }
    // Refers to the live map, so it shows cells added later and must not outlive the list.
    const std::map<std::uint64_t, Handle<UICell>>& ListCells() const { return mListCells; }
    bool IsAutoLayout() const { return mIsAutoLayout; }
    void SetIsAutoLayout(bool on) { mIsAutoLayout = on; }
    int MaxPerLine() const { return maxPerLine; }
    void SetMaxPerLine(int max);
    // Null while no template is held, so test the result before use.
    Object* Child() const { return item.Get(); }
    void SetItem(Object* child);
    int ChildCount() const { return childCount; }
    Vec2 ViewPort() const { return viewPort; }
    void SetViewPort(Vec2 port);
    ScrollView* GetScrollRect() const;
    Vec2 ContentSize() const;
    Vec2 ItemSize() const { return mItemSize; }
    // Kept apart from childCount: a layout can set childCount through Fields, while this one has
    // neither a field name nor a setter.
    int TotalCount() const { return mTotalCount; }
    /// Every view made so far, in creation order.
    const std::vector<Handle<Object>>& Items() const { return mItems; }
    bool IsDragging = false;
    SMoveType MoveType = SMoveType::None;
    bool ForceRender = false;
    bool HorizontalCenter = false;
    bool IsSort = false;

    void ReSize(Vec2 nsize);
    void ReBuild();
    void SetChildCount(int value, bool forceRender = false);
    void AddChild(int index);
    void RemoveChild(int index);
    void BackTop();
    void BackBottom();
    // The type of the second argument picks the overload: true or false takes this one and 0.5f
    // the one below. A plain 0 or 0.5 converts equally well to both, so such a call does not
    // compile.
    void JumpToViewItem(int index, bool ani);
    void JumpToViewItem(int index, float align);
    void SetCutContentPosition(Vec2 pos);
    Vec2 GetCutContentPosition() const;
    void RefreshViewItem();
    // These three setters store the value and do nothing else, so views already placed do not move
    // because of the call. The int has to be the number of an enumerator, since the cast does not
    // check it: 1 gives Vertical here, but Middle in the two below.
    void SetArrangement(int value) { arrangement = static_cast<Arrangement>(value); }
    void SetHorizontal(int value) { horizontalAlign = static_cast<HorizontalAlign>(value); }
    void SetVerticle(int value) { verticalAlign = static_cast<VerticalAlign>(value); }
    // The hash code is the key in mListCells, and a map holds one cell for one key, so cells that
    // must be found separately need different codes.
    void AddCell(std::uint64_t hashCode, UICell* cell);

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    // Pairs the names used by layouts with the members they fill. The strings are matched as
    // spelled, "ColumuSpace" included, so renaming a member is harmless but changing a string cuts
    // off the layouts that use it.
    static constexpr auto Fields() {
        return std::tuple{Field{"AddContentY", &ScrollList::AddContentY},
                          Field{"IsAutoLayout", &ScrollList::mIsAutoLayout},
                          Field{"Arrangement", &ScrollList::arrangement},
                          Field{"RowSpace", &ScrollList::rowSpace},
                          Field{"ColumuSpace", &ScrollList::columuSpace},
                          Field{"HorizontalAlign", &ScrollList::horizontalAlign},
                          Field{"VerticalAlign", &ScrollList::verticalAlign},
                          Field{"MarginTop", &ScrollList::marginTop},
                          Field{"MarginBottom", &ScrollList::marginBottom},
                          Field{"MarginLeft", &ScrollList::marginLeft},
                          Field{"MarginRight", &ScrollList::marginRight},
                          Field{"ForceRender", &ScrollList::ForceRender},
                          Field{"HorizontalCenter", &ScrollList::HorizontalCenter},
                          Field{"IsSort", &ScrollList::IsSort},
                          Field{"Item", &ScrollList::item},
                          Field{"ViewPort", &ScrollList::viewPort},
                          Field{"ChildCount", &ScrollList::childCount},
                          Field{"MaxPerLine", &ScrollList::maxPerLine}};
    }

    int AddContentY = 0;
    float rowSpace = 0, columuSpace = 0;
    float marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;
    Arrangement arrangement = Arrangement::Vertical;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;

protected:
    void Awake() override;
    void Start() override;

private:
    LayoutRect* Content() const;
    int Lines() const;
    int CurrentLine() const;
    Vec2 Offset(int index) const;
    void UpdateRectItem(int curLineIndex, bool forceRender);
    void Bind(int p, Object& view, int line);
    void OnScroll();

    bool mIsFirstInit = true;
    bool mIsAutoLayout = true;
    Handle<Object> item;
    Vec2 viewPort;
    Vec2 mItemSize;
    std::vector<Handle<Object>> mItems;
    std::map<std::uint64_t, Handle<UICell>> mListCells;
    // A set, so an index put in twice is held once and one erase removes it.
    std::set<int> mHideIdxItems;
    std::map<int, int> mContains;
    std::vector<int> mOutOfContains;
    int childCount = 0;
    int mScrollLineIndex = 0;
    int mTotalCount = 0;
    Vec2 mStartPos;
    int mStartIndex = 0, mEndIndex = 0;
    int maxPerLine = 0;
    Vec2 mBeginPos;
};

// The unnamed parameter serves to choose the overload by enum type; its value is not used.
// Standing in the same namespace as ScrollList lets argument-dependent lookup find these functions
// from generic code.
constexpr auto EnumNames(ScrollList::Arrangement) {
    return std::array{std::pair{"Horizontal", ScrollList::Arrangement::Horizontal},
                      std::pair{"Vertical", ScrollList::Arrangement::Vertical}};
}
constexpr auto EnumNames(ScrollList::HorizontalAlign) {
    return std::array{std::pair{"Left", ScrollList::HorizontalAlign::Left},
                      std::pair{"Middle", ScrollList::HorizontalAlign::Middle},
                      std::pair{"Right", ScrollList::HorizontalAlign::Right}};
}
// Each pair takes its name as a const char*, so words of different length, such as "Top" and
// "Bottom", still give the one element type that std::array needs.
constexpr auto EnumNames(ScrollList::VerticalAlign) {
    return std::array{std::pair{"Top", ScrollList::VerticalAlign::Top},
                      std::pair{"Middle", ScrollList::VerticalAlign::Middle},
                      std::pair{"Bottom", ScrollList::VerticalAlign::Bottom}};
}

}  // namespace sol
