/*
 * Tests the layout adapters and the two scroll pagers on small XML layouts instantiated under the
 * fixture's canvas. The pager tests share one builder, which puts the pager under test on a scroll
 * view with numbered pages and toggles. No real pointer is involved: a drag is played by calling
 * the begin, drag and end handlers and moving the scroll position by hand between them. Page
 * choice, reports and toggles are checked straight after the call, while the glide to a page is
 * checked after enough frames have run.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIScreen.h"
#include "game/forms/LayoutAdapters.h"
#include "game/forms/SPageScale.h"
#include "game/forms/SPageView.h"

namespace sol::game::test {
namespace {

class Adapters : public FormsFixture {};

// The limit is a ratio of 9/16 = 0.5625. 1080x2340 gives about 0.46 and matches width (0);
// 1080x1920 is exactly on the limit and already counts as not narrower (1). The scaler starts at
// 0.5, so both results show that the adapter wrote the value.
TEST_F(Adapters, TheCanvasMatchesWidthOnlyOnScreensNarrowerThanNineBySixteen) {
    struct Case {
        Vec2 screen;
        float match;
    };
    int n = 0;
    for (const Case& c : {Case{{1080, 2340}, 0}, Case{{1080, 1920}, 1}, Case{{1920, 1080}, 1}}) {
        // The size has to be set first, because no frame runs between Instantiate and the check:
        // the adapter must have done its work by then.
        UIScreen::SetSize(c.screen);
        std::string name = "test/adapter" + std::to_string(++n);
        layouts.Add(name, R"(<Layout><Object name="C"><CanvasScaler Match="0.5"/><AdapterUi/></Object></Layout>)");
        Object& made = layouts.Instantiate(name, canvas);
        EXPECT_EQ(made.Need<CanvasScaler>().Match(), c.match) << c.screen.x << "x" << c.screen.y;
    }
}

// The height of 1600 is kept and the width of 10 is replaced by 1000, whatever the parent's 500.
// The notch takes 70 off the element's y, from 900 to 830.
TEST_F(Adapters, ABackgroundTakesItsWidthFromItsHeightAndANotchMovesAnElementDown) {
    UIScreen::SetNotchQuery([] { return true; });
    layouts.Add("test/bg", R"(<Layout><Object name="Box"><LayoutRect SizeDelta="500,1600"/>
      <Object name="Bg"><LayoutRect SizeDelta="10,1600"/><BgAdapterHeightSize/></Object>
      <Object name="Top" position="0,900,0"><LayoutRect/><SafeIphonex/></Object></Object></Layout>)");
    Object& box = layouts.Instantiate("test/bg", canvas);
    EXPECT_EQ(box.At("Bg").Rect()->SizeDelta(), Vec2(1000, 1600));
    EXPECT_EQ(box.At("Top").LocalPosition().y, 830);
    // A shift repeated in every frame would have brought 830 down to 620 by now.
    Frames(3);
    EXPECT_EQ(box.At("Top").LocalPosition().y, 830) << "once, not every frame";
}

/// A horizontal scroll view of pages 1000 wide in a view 1000 wide.
class Pagers : public FormsFixture {
protected:
    // Puts the pager's XML among the scroll object's own components, before its children, so the
    // pager and the ScrollView share one object. Children are then found by path, such as
    // "Content/Page0" and "Toggles/Dot0".
    Object& Build(const char* pager, int pages) {
        std::string xml = R"(<Layout><Object name="Scroll"><LayoutRect SizeDelta="1000,600"/><Image/>
          <ScrollView Content="Content" Horizontal="true" Vertical="false" Inertia="false" MovementType="Clamped"/>)";
        xml += pager;
        // Anchor and pivot at the left edge make position 0 show page 0. Five pages are 5000 wide
        // in a view of 1000, so 4000 can scroll and page i rests at i / 4.
        xml += R"(<Object name="Content"><LayoutRect AnchorMin="0,0.5" AnchorMax="0,0.5" Pivot="0,0.5" SizeDelta=")" +
               std::to_string(1000 * pages) + R"(,600"/>)";
        for (int i = 0; i < pages; ++i)
            xml += "<Object name=\"Page" + std::to_string(i) + "\"><LayoutRect SizeDelta=\"1000,600\"/></Object>";
        xml += R"(</Object><Object name="Toggles">)";
        for (int i = 0; i < pages; ++i)
            xml += "<Object name=\"Dot" + std::to_string(i) + "\"><LayoutRect/><Toggle/></Object>";
        xml += "</Object></Object></Layout>";
        // A test may build more than one pager, so each layout gets a name of its own.
        std::string name = "test/pager" + std::to_string(++mCount);
        layouts.Add(name, xml);
        Object& made = layouts.Instantiate(name, canvas);
        Frames(1);
        return made;
    }
    static float Scale(Object& pager, int page) {
        return pager.At("Content/Page" + std::to_string(page)).LocalScale().x;
    }
    // Moves the view without any drag event, which lets a test choose the exact position the
    // handlers will read.
    static void SetH(Object& pager, float h) { pager.Need<ScrollView>().SetNormalizedPosition({h, 0}); }
    int mCount = 0;
    // No test fills this in, so the outcome of a drag here comes from the scroll position and not
    // from the pointer.
    PointerEvent event;
};

TEST_F(Pagers, PagesSpreadEvenlyAndTheHeadedPageWins) {
    Object& made = Build(R"(<SPageScale sensitivity="2"/>)", 5);
    auto& pager = made.Need<SPageScale>();
    EXPECT_EQ(pager.Positions(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));

    SetH(made, 0.25f);
    // Beginning the drag at 0.25 fixes the start. The index is then taken from p = h + sensitivity
    // * (h - start), so 0.3 gives 0.3 + 2 * 0.05 = 0.4.
    pager.OnBeginDrag(event);
    SetH(made, 0.3f);
    EXPECT_EQ(pager.GetIndex(), 2) << "0.3 pushed on by twice its drag is 0.4, nearer 0.5";
    // The offset counts three times, once as the drag itself and twice through the sensitivity,
    // hence the division by 3.
    SetH(made, 0.25f + 0.125f / 3);  // p = 0.375, halfway between pages 1 and 2
    EXPECT_EQ(pager.GetIndex(), 1) << "a tie goes to the lower page";

    // With one page the spacing of 1 / (pages - 1) has no value, so the single position must be 0
    // and a whole drag must still end on page 0.
    Object& single = Build(R"(<SPageScale/>)", 1);
    EXPECT_EQ(single.Need<SPageScale>().Positions(), std::vector<float>{0}) << "one page sits at 0";
    single.Need<SPageScale>().OnBeginDrag(event);
    single.Need<SPageScale>().OnDrag(event);
    single.Need<SPageScale>().OnEndDrag(event);
    EXPECT_EQ(single.Need<SPageScale>().CurrentPageIndex(), 0);
}

TEST_F(Pagers, StepsStopAtTheEndsAndASnapToTheCurrentPageIsNotReported) {
    Object& made = Build(R"(<SPageScale/>)", 5);
    auto& pager = made.Need<SPageScale>();
    std::vector<int> reported;
    pager.OnPageChanged = [&](int page) { reported.push_back(page); };
    pager.PageFront();
    EXPECT_TRUE(reported.empty()) << "no page is current yet";
    pager.pageTo(0);
    pager.PageFront();
    // Targets outside 0 to 4 are ignored, not clamped: a clamped 9 would have reported page 4.
    pager.pageTo(9);
    pager.pageTo(-1);
    pager.pageTo(0);
    EXPECT_EQ(reported, std::vector<int>{0});
    Frames(70);
    EXPECT_TRUE(pager.IsStopped());

    // PageBack goes to the higher index and PageFront to the lower one.
    pager.PageBack();
    EXPECT_EQ(reported, (std::vector<int>{0, 1}));
    Frames(6);
    EXPECT_LT(Scale(made, 0), 1) << "the page being left shrinks";
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(made, 0), SPageScale::LeftScale);
    EXPECT_FLOAT_EQ(Scale(made, 1), 1);

    pager.pageTo(4);
    Frames(80);
    EXPECT_NEAR(made.Need<ScrollView>().NormalizedPosition().x, 1, 0.001f) << "the snap lands on the page";
    pager.PageBack();
    EXPECT_EQ(reported.back(), 4) << "nothing past the last page";
    // The three reports are 0, 1 and 4.
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(Pagers, DraggingHalfAPageScalesBothPagesHalfwayAndTheEndSnaps) {
    Object& made = Build(R"(<SPageScale/>)", 5);
    auto& pager = made.Need<SPageScale>();
    pager.pageTo(1);
    Frames(70);
    // Listening starts after the move to page 1, so only what the drag causes is recorded.
    std::vector<int> reported;
    pager.OnPageChanged = [&](int page) { reported.push_back(page); };
    pager.OnBeginDrag(event);
    // Pages lie 0.25 apart, so 0.125 past page 1 is the midpoint, where the shrinking and the
    // growing page have the same scale.
    SetH(made, 0.25f + 0.125f);
    pager.OnDrag(event);
    EXPECT_FLOAT_EQ(Scale(made, 1), 0.9f);
    EXPECT_FLOAT_EQ(Scale(made, 2), 0.9f);
    SetH(made, 0.45f);
    pager.OnDrag(event);
    pager.OnEndDrag(event);
    // Page 2 at 0.5 is the nearest to 0.45. It is reported and stands at full size before any
    // frame runs; only the view still has to glide.
    EXPECT_EQ(reported, std::vector<int>{2});
    EXPECT_FLOAT_EQ(Scale(made, 2), 1);
    Frames(70);
    EXPECT_NEAR(made.Need<ScrollView>().NormalizedPosition().x, 0.5f, 0.001f);
}

// The content is as wide as cellWidth times the pages, 3 * 1000, and keeps its height. The toggle
// changes inside pageTo, ahead of the glide.
TEST_F(Pagers, TheTogglePagerSizesItsContentAndLightsTheCurrentPage) {
    Object& made = Build(R"(<SPageView content="Content" toggleList="Toggles" cellWidth="1000" smooting="1"/>)", 3);
    auto& pager = made.Need<SPageView>();
    EXPECT_EQ(made.At("Content").Rect()->SizeDelta(), Vec2(3000, 600));
    EXPECT_EQ(pager.Positions(), (std::vector<float>{0, 0.5f, 1}));
    pager.pageTo(2);
    EXPECT_TRUE(made.At("Toggles/Dot2").Need<Toggle>().IsOn());
    Frames(70);
    EXPECT_NEAR(made.Need<ScrollView>().NormalizedPosition().x, 1, 0.001f);

    pager.OnBeginDrag(event);
    // 0.4 is nearer to page 1 at 0.5 than to page 0 at 0, so the release goes back one page from
    // 2.
    SetH(made, 0.4f);
    pager.OnEndDrag(event);
    EXPECT_EQ(pager.CurrentPageIndex(), 1);
    EXPECT_TRUE(made.At("Toggles/Dot1").Need<Toggle>().IsOn());
    Frames(70);
    EXPECT_NEAR(made.Need<ScrollView>().NormalizedPosition().x, 0.5f, 0.001f);
    EXPECT_TRUE(pager.IsStopped());

    // Here no toggleList is given, so the pager has to set itself up without toggles.
    Object& single = Build(R"(<SPageView content="Content" cellWidth="1000"/>)", 1);
    EXPECT_EQ(single.Need<SPageView>().Positions(), std::vector<float>{0});
}

}  // namespace
}  // namespace sol::game::test
