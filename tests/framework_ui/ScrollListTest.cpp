/*
 * Builds lists and a pager from layout text, moves them by pointer events or by setting their
 * position, and checks which items the reused views show and where. MakeList records every bind in
 * bound, and Shown joins that record with the active views, so the bind handler must be attached
 * before the frame that first builds the list. Most positions follow from a line step of 110, a
 * 100-unit item plus a 10-unit gap. The pager test at the end shares the fixture but has a layout
 * of its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Register.h"
#include "engine/ui/ScrollView.h"
#include "framework/widgets/Register.h"
#include "framework/widgets/ScrollList.h"
#include "framework/widgets/UICell.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;

// Adds nothing to UICell; it exists so that the template can name a concrete cell type, which the
// fixture registers under this name.
struct RowCell : UICell {};

// A 600 x 1000 viewport of rows of three 180 x 100 items with 10-unit row gaps.
constexpr const char* kListLayout = R"(<Layout><Object name="Holder"><LayoutRect/><Object name="List">
  <LayoutRect SizeDelta="600,1000"/><Image/><RectMask/>
  <ScrollView Content="List/Content" MovementType="Clamped" Inertia="false"/>
  <ScrollList Item="Template" MaxPerLine="3" RowSpace="10" IsAutoLayout="false"/>
  <Object name="Content"><LayoutRect/></Object>
</Object>
<Object name="Template"><LayoutRect SizeDelta="180,100"/><Image/><RowCell/></Object>
</Object></Layout>)";

class Lists : public ::testing::Test {
protected:
    Lists() : input(PointerInput::Of(scene)) {
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterFrameworkWidgetComponents();
        // Has to come before the list layout is instantiated, since its template names this
        // component.
        RegisterComponent<RowCell>("RowCell");
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
        layouts.Add("list", kListLayout);
    }
    ScrollList& MakeList(int count) {
        Object& root = layouts.Instantiate("list", canvas);
        Object& listObject = root.At("List");
        root.At("Template").SetActive(false);
        auto& list = listObject.Need<ScrollList>();
        // Notes the index for each view as it is bound. The cell may be null, as for a template
        // without one, so it is checked before use.
        list.onCellForRowAtIndexPath.Add([this](int index, Object& view, UICell* cell) {
            bound[&view] = index;
            if (cell) cell->Idx = index;
            ++binds;
        });
        list.SetChildCount(count);  // before the start: applied by the first build
        scene.Step(kFrame);
        return list;
    }
    /// The data index each active view shows, by its place in the content.
    std::map<int, Vec2> Shown(ScrollList& list) {
        // Hidden views are skipped because they keep the index of an earlier bind. An active view
        // that was never bound makes bound.at throw, and two active views with one index fail the
        // check.
        std::map<int, Vec2> shown;
        for (auto& view : list.Items()) {
            if (!view->ActiveSelf()) continue;
            EXPECT_TRUE(shown.emplace(bound.at(view.Get()), view->Rect()->AnchoredPosition()).second)
                << "two views show one index";
        }
        return shown;
    }
    Scene scene;
    PointerInput& input;
    Object& canvas = scene.Create("Canvas");
    LayoutLibrary layouts;
    std::map<const Object*, int> bound;
    int binds = 0;
};

TEST_F(Lists, TenThousandItemsDraggedToTheEndShowTheLastRowsClippedWithFewViews) {
    ScrollList& list = MakeList(10000);
    EXPECT_EQ(list.TotalCount(), 11);  // floor((1000 + 100) / 110) + 1
    // 11 lines of three are 33 views, and that number must hold however many of the 10000 items
    // are scrolled through.
    int limit = list.TotalCount() * list.MaxPerLine();
    EXPECT_EQ(static_cast<int>(list.Items().size()), limit);
    auto first = Shown(list);
    EXPECT_EQ(first.begin()->first, 0);
    EXPECT_EQ(first.rbegin()->first, limit - 1);
    EXPECT_EQ(first.at(4), Vec2(180, -110));

    // Drag up through real hit tests, far past the end; the clamped view stops at the end.
    input.Press(scene, {0, 0});
    // The moves add up to 400000 units, more than the 365730 the content can scroll, so the clamp
    // decides where it stops.
    for (int step = 1; step <= 40; ++step) {
        input.Move(scene, {0, step * 10000.0f});
        scene.Step(kFrame);
    }
    input.Release(scene, {0, 400000});
    scene.Step(kFrame);
    EXPECT_LE(static_cast<int>(list.Items().size()), limit);
    Vec2 content = list.GetCutContentPosition();
    // 10000 items in threes need 3334 lines, the last with one item: 333400 for the lines and
    // 33330 for the gaps between them.
    float height = 3334 * 100 + 3333 * 10;
    EXPECT_EQ(list.ContentSize().y, height);
    EXPECT_FLOAT_EQ(content.y, height - 1000);

    auto last = Shown(list);
    EXPECT_EQ(last.rbegin()->first, 9999);
    int line = static_cast<int>((content.y + 10) / 110);
    EXPECT_EQ(last.begin()->first, line * 3);
    for (auto& [index, at] : last) {
        const int row = index / 3, column = index % 3;
        EXPECT_EQ(at, Vec2(180.0f * column, -110.0f * row)) << index;
    }
    for (auto& view : list.Items()) {
        auto* cell = view->Get<RowCell>();
        if (view->ActiveSelf()) {
            EXPECT_EQ(cell->Idx, bound.at(view.Get()));
        }
    }

    // Clipped: the top row sticks out above the viewport, and is neither hit nor drawn there.
    Object& top = *std::find_if(list.Items().begin(), list.Items().end(), [&](auto& v) {
                       return v->ActiveSelf() && bound.at(v.Get()) == last.begin()->first;
                   })->Get();
    float aboveViewport = 500 + 20;
    ASSERT_GT(top.Rect()->WorldCorners()[1].y, aboveViewport);
    EXPECT_EQ(input.Raycast(scene, {-200, aboveViewport}), nullptr);
    auto clip = list.Owner().Need<RectMask>().ClipRect();
    EXPECT_FLOAT_EQ(clip.y + clip.height, 500);
}

TEST_F(Lists, CountsShrinkAndGrowReusingViewsAndRebindOnlyOnLineChanges) {
    ScrollList& list = MakeList(5);
    // Views are made only for items that exist, so five items get five and not the full 33.
    EXPECT_EQ(list.Items().size(), 5u);
    list.SetChildCount(0);
    EXPECT_TRUE(Shown(list).empty());
    EXPECT_EQ(list.Items().size(), 5u) << "views are kept";
    EXPECT_FLOAT_EQ(list.ContentSize().y, -10) << "the margins less one gap";
    list.SetChildCount(-4);
    EXPECT_EQ(list.ChildCount(), 0);
    list.SetChildCount(50);
    EXPECT_EQ(list.Items().size(), 33u);
    binds = 0;
    list.SetCutContentPosition({0, 50});
    list.GetScrollRect()->OnValueChanged().Invoke({});
    EXPECT_EQ(binds, 0) << "the first visible line did not change";
    list.SetCutContentPosition({0, 120});
    list.GetScrollRect()->OnValueChanged().Invoke({});
    EXPECT_EQ(binds, 3) << "only the views of the line that came in";
    EXPECT_EQ(Shown(list).begin()->first, 3);

    list.JumpToViewItem(30, 2.0f);  // as align 1: the item's trailing edge at the bottom
    EXPECT_FLOAT_EQ(list.GetCutContentPosition().y, 110 * 10 + (110 - 1000));
    list.BackBottom();
    EXPECT_EQ(Shown(list).rbegin()->first, 49);
}

TEST_F(Lists, BadSettingsEndTheCallWithAnError) {
    ScrollList& list = MakeList(5);
    EXPECT_THROW(list.SetMaxPerLine(0), ArgumentError);
    // The refused value must leave the old setting in place, so that the list can still lay out
    // the seven items asked for next.
    EXPECT_EQ(list.MaxPerLine(), 3);
    list.SetChildCount(7);
    EXPECT_EQ(Shown(list).size(), 7u);
}

TEST_F(Lists, AContentPutBackByItsUserShowsTheRowsThatComeIntoView) {
    // A screen that scrolled away and is opened again puts its content back at the top; the
    // rows that stand there are bound by the next frame, with no scrolling.
    ScrollList& list = MakeList(60);
    input.Press(scene, {0, 0});
    for (int step = 1; step <= 10; ++step) {
        input.Move(scene, {0, step * 100.0f});
        scene.Step(kFrame);
    }
    input.Release(scene, {0, 1000});
    scene.Step(kFrame);
    // Shows that the list really scrolled away; otherwise the checks after putting it back would
    // pass without anything being rebound.
    ASSERT_GT(Shown(list).begin()->first, 0);
    list.SetCutContentPosition({0, 0});
    scene.Step(kFrame);
    auto shown = Shown(list);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.begin()->first, 0);
    EXPECT_EQ(shown.at(1), Vec2(180, 0));
    EXPECT_EQ(shown.rbegin()->first, list.TotalCount() * 3 - 1);
}

TEST_F(Lists, ItemsThatTakeNoRoomAcrossTheScrollStillShow) {
    // The across step only places the items of one line; a line of no width is still a line.
    const std::pair<Vec2, float> cases[] = {{{0, 100}, 0}, {{180, 100}, -200}};
    for (const auto& [size, gap] : cases) {
        Object& root = layouts.Instantiate("list", canvas);
        root.At("Template").SetActive(false);
        root.At("Template").Rect()->SetSizeDelta(size);
        auto& list = root.At("List").Need<ScrollList>();
        list.columuSpace = gap;
        list.SetChildCount(7);
        scene.Step(kFrame);
        EXPECT_NO_THROW(list.ReBuild());
        // No bind handler is attached here, so the views are counted by their active state and not
        // through Shown.
        int active = 0;
        for (auto& view : list.Items())
            active += view->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 7) << size.x << " wide, gap " << gap;
        root.Destroy();
        scene.Step(kFrame);
    }
}

TEST_F(Lists, TheViewportRectangleSetsHowManyLinesOfViewsAreMade) {
    // Half the list's height shows through its viewport, so fewer lines of views are needed.
    layouts.Add("framed", R"(<Layout><Object name="Holder"><LayoutRect/><Object name="List">
      <LayoutRect SizeDelta="600,1000"/><Image/>
      <ScrollView Content="List/Viewport/Content" Viewport="List/Viewport" MovementType="Clamped"/>
      <ScrollList Item="Template" MaxPerLine="3" RowSpace="10" IsAutoLayout="false"/>
      <Object name="Viewport"><LayoutRect SizeDelta="600,500"/><RectMask/>
        <Object name="Content"><LayoutRect/></Object></Object>
    </Object>
    <Object name="Template"><LayoutRect SizeDelta="180,100"/><Image/></Object>
    </Object></Layout>)");
    Object& root = layouts.Instantiate("framed", canvas);
    root.At("Template").SetActive(false);
    auto& list = root.At("List").Need<ScrollList>();
    int heard = 0;
    list.GetScrollRect()->OnValueChanged().Add([&](Vec2) { ++heard; });
    list.SetChildCount(100);
    scene.Step(kFrame);
    // Invoked after the build, so a count of 0 means that the build dropped the handler added
    // above. Listeners from outside have to be attached after the list is built.
    list.GetScrollRect()->OnValueChanged().Invoke({});
    EXPECT_EQ(heard, 0) << "the build leaves the list's own scroll handler alone on the event";
    EXPECT_EQ(list.ViewPort(), (Vec2{600, 500}));
    EXPECT_EQ(list.TotalCount(), 6);  // floor((500 + 100) / 110) + 1
    EXPECT_EQ(list.Items().size(), 18u);

    // Measuring the list's own height of 1000 would give 11 lines, and the size passed in would
    // give fewer than 6.
    list.ReSize({0, 0});
    EXPECT_EQ(list.TotalCount(), 6) << "a resize measures the viewport again, not the list";
}

}  // namespace
}  // namespace sol

#include "framework/widgets/PageView.h"

namespace sol {
namespace {

TEST_F(Lists, PagerSettlesOnTheNearestPageAndRefusesPagesPastItsCount) {
    layouts.Add("pager", R"(<Layout><Object name="Pager"><LayoutRect SizeDelta="200,100"/><Image/>
      <ScrollView Content="Content" Horizontal="true" Vertical="false" MovementType="Clamped" Inertia="false"/>
      <PageView ChildCount="3"/>
      <Object name="Content"><LayoutRect SizeDelta="1000,100" Pivot="0,0.5"/>
        <Object name="P0"/><Object name="P1"/><Object name="P2"/><Object name="P3"/><Object name="P4"/>
      </Object></Object></Layout>)");
    Object& pager = layouts.Instantiate("pager", canvas);
    auto& view = pager.Need<PageView>();
    auto& scroll = pager.Need<ScrollView>();
    view.Init();
    // This counts the five children of the content, while ChildCount="3" limits which pages may be
    // opened: 0, 1 and 2.
    EXPECT_EQ(view.GetPageCount(), 5);
    std::vector<int> pages;
    view.OnPageChanged = [&](int page) { pages.push_back(page); };
    PointerEvent drag;
    // Setting the position between the two handlers stands in for the drag itself. The 30 frames,
    // half a second, let the glide finish before anything is checked.
    auto release = [&](float at) {
        view.OnBeginDrag(drag);
        scroll.SetNormalizedPosition({at, 0});
        view.OnEndDrag(drag);
        for (int i = 0; i < 30; ++i)
            scene.Step(kFrame);
    };
    // Five pages put the stops at 0, 0.25, 0.5, 0.75 and 1. From 0.3 the nearest is 0.25, page 1;
    // 0.4 is past the midpoint of 0.375 and goes on to page 2.
    release(0.3f);
    EXPECT_EQ(pages, (std::vector<int>{1}));
    EXPECT_NEAR(scroll.NormalizedPosition().x, 0.25f, 0.001f);
    release(0.4f);
    EXPECT_NEAR(scroll.NormalizedPosition().x, 0.5f, 0.001f);
    release(0.95f);
    EXPECT_EQ(pages, (std::vector<int>{1, 2})) << "page 4 lies past the count: the glide returns";
    EXPECT_NEAR(scroll.NormalizedPosition().x, 0.5f, 0.001f);
    view.pageTo(0);
    EXPECT_EQ(view.CurrentPage(), 0);
    EXPECT_NEAR(scroll.NormalizedPosition().x, 0, 0.001f);
    // A page past the count is ignored, not clamped to the last one allowed, so the pager stays on
    // page 0.
    view.pageTo(9);
    EXPECT_EQ(view.CurrentPage(), 0);
}

}  // namespace
}  // namespace sol
