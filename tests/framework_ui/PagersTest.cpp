// The page view, the card carousel and the simple layout lists, driven through real pointer
// events and the frame clock.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <type_traits>

#include "base/Error.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/ScrollView.h"
#include "framework/widgets/PageView.h"
#include "framework/widgets/QXCardView.h"
#include "framework/widgets/QXPageView.h"
#include "framework/widgets/Register.h"
#include "framework/widgets/SimpleLayoutList.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kPage = 400;  // the page view's width: one page step

class Pagers : public ::testing::Test {
protected:
    Pagers() : input(PointerInput::Of(scene)) {
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterFrameworkWidgetComponents();
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
    }
    // Each step advances the scene by one fixed frame, so timings in the tests depend on the frame
    // count and not on how fast the machine runs.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(kFrame);
    }
    // One frame more than the time needs, so that rounding in the summed frame times cannot leave
    // a glide just short of its end. For 0.25 s that is 15 frames plus one.
    void Wait(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }
    /// A drag by dx in steps of at most 20 units, a frame each.
    void DragBy(Vec2 from, float dx) {
        // Leaves the pointer pressed: the caller reads the positions while the drag is held and
        // then calls Release. A dx of -120 takes 6 moves of 20; a dx of 0 would press without
        // moving.
        input.Press(scene, from);
        int steps = static_cast<int>(std::ceil(std::abs(dx) / 20));
        for (int i = 1; i <= steps; ++i) {
            input.Move(scene, {from.x + dx * static_cast<float>(i) / static_cast<float>(steps), from.y});
            scene.Step(kFrame);
        }
    }
    void Release(Vec2 at) { input.Release(scene, at); }
    /// A page view of three holders over a number of pages.
    QXPageView& MakePages(int pages, float width = kPage) {
        // The holders, page count and callbacks must all be in place before the single frame at
        // the end, because that frame runs the view's start-up, which the init counter hears.
        // Every size is set from the same width, so one holder fills the view.
        Object& view = canvas.CreateChild("Pages");
        view.Add<LayoutRect>().SetSizeDelta({width, 300});
        auto& pager = view.Add<QXPageView>();
        for (int i = 0; i < 3; ++i) {
            Object& holder = view.CreateChild("Holder" + std::to_string(i));
            holder.Add<LayoutRect>().SetSizeDelta({width, 300});
            pager.m_Items.emplace_back(&holder);
            // Holder i starts on page i. Recording it here gives each holder an entry even before
            // the view renders a page into it.
            shown[&holder] = i;
        }
        pager.TotalPageNum = pages;
        pager.onItemRender = [this](int page, Object& holder) { shown[&holder] = page; };
        pager.onInitViewPage = [this] { ++inits; };
        Frames(1);
        return pager;
    }
    // Takes the holder's index in m_Items, which stays with the object when it is recycled to
    // another page. An x of 0 is the centre of the view.
    float X(const QXPageView& pager, int holder) const { return pager.m_Items[holder]->LocalPosition().x; }

    // Must be declared before input and canvas: members are built in declaration order, and both
    // of those are obtained from the scene.
    Scene scene;
    PointerInput& input;
    Object& canvas = scene.Create("Canvas");
    // The page last rendered into each holder, keyed by the holder's address, so a test can tell
    // which page a recycled holder now carries.
    std::map<const Object*, int> shown;
    int inits = 0;
};

TEST_F(Pagers, PagesFollowTheDragSettleAtTheCentreAndRecycleHoldersWithTheirNewPages) {
    QXPageView& pager = MakePages(5);
    EXPECT_EQ(inits, 1);
    EXPECT_NE(pager.Owner().Get<Graphic>(), nullptr) << "the whole rectangle takes the pointer";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(X(pager, i), kPage * static_cast<float>(i));

    DragBy({0, 0}, 60);
    EXPECT_EQ(X(pager, 0), 0) << "on page 0 a drag to the right is ignored";
    Release({60, 0});
    Frames(1);
    EXPECT_FALSE(pager.AutoMoving()) << "a release at the centre ends at once";
    EXPECT_EQ(X(pager, 0), 0);

    // 0.4 of a page to the left is still page 0: it glides back over 0.12 s.
    DragBy({0, 0}, -0.4f * kPage);
    EXPECT_NEAR(X(pager, 0), -0.4f * kPage, 25) << "moved by the pointer, less the drag threshold";
    float left = X(pager, 0);
    Release({-0.4f * kPage, 0});
    // Four frames are about 0.067 s of the 0.12 s glide, which catches the row between its start
    // and the centre.
    Frames(4);
    EXPECT_TRUE(pager.AutoMoving());
    EXPECT_GT(X(pager, 0), left);
    EXPECT_LT(X(pager, 0), 0);
    Wait(0.12f);
    EXPECT_FALSE(pager.AutoMoving());
    EXPECT_EQ(X(pager, 0), 0);
    EXPECT_EQ(pager.PageIndex(), 0);

    // Past half a page the next page takes the centre and the row settles on it.
    DragBy({0, 0}, -0.7f * kPage);
    Release({-0.7f * kPage, 0});
    Wait(0.3f);
    EXPECT_EQ(pager.PageIndex(), 1);
    EXPECT_EQ(pager.CenterPageId(), 1);
    EXPECT_FLOAT_EQ(X(pager, 1), 0);
    EXPECT_EQ(shown[pager.m_Items[1].Get()], 1);

    // Two more pages: holder 0 leaves on the left and comes back on the right with page 3.
    for (int page = 2; page <= 3; ++page) {
        // With three holders, page p sits in holder p % 3, so page 3 lands in holder 0. Each pass
        // drags 280 of 400 units, past the half-page mark at 200.
        DragBy({0, 0}, -0.7f * kPage);
        Release({-0.7f * kPage, 0});
        Wait(0.3f);
        EXPECT_EQ(pager.PageIndex(), page);
    }
    EXPECT_EQ(pager.LeftPageIndex(), 2);
    EXPECT_EQ(shown[pager.m_Items[0].Get()], 3);
    EXPECT_FLOAT_EQ(X(pager, 0), 0) << "the recycled holder is at the centre";
    for (int i = 0; i < 3; ++i) {
        float x = X(pager, i);
        // std::remainder gives the signed distance to the nearest multiple of the page step, so a
        // tiny error on either side of -400, 0 or 400 passes. A plain modulo would turn a small
        // shortfall into nearly a full page.
        EXPECT_NEAR(std::remainder(x, kPage), 0, 0.01f) << "evenly spaced by a page";
    }

    // The last page blocks a drag on to the left.
    DragBy({0, 0}, -0.7f * kPage);
    Release({-0.7f * kPage, 0});
    Wait(0.3f);
    EXPECT_EQ(pager.PageIndex(), 4);
    // Read once the row is at rest on page 4, so the exact comparison after the next drag shows
    // that not even a small movement got through.
    float at = X(pager, 0);
    DragBy({0, 0}, -100);
    EXPECT_EQ(X(pager, 0), at);
    Release({-100, 0});
}

TEST_F(Pagers, PageButtonsWrapPastTheEndsAndWorkWithOnePage) {
    // 692.7 units a press: between half a page and one and a half pages of this view.
    QXPageView& pager = MakePages(5, 600);
    pager.OnDownPage();
    Wait(0.5f);
    EXPECT_EQ(pager.PageIndex(), 4) << "back from page 0 wraps to the last page";
    pager.OnUpPage();
    Wait(0.5f);
    EXPECT_EQ(pager.PageIndex(), 0);

    // The first pager still covers the origin, from -300 to 300 across. Moving the second one 2000
    // units aside makes sure that the pointer at x 2000 meets only this view.
    Object& other = canvas.CreateChild("Other");
    other.SetLocalPosition({2000, 0, 0});
    QXPageView& single = MakePages(1);
    single.Owner().SetParent(other, false);
    float before = X(single, 0);
    DragBy({2000, 0}, -200);
    Release({1800, 0});
    Frames(2);
    EXPECT_EQ(X(single, 0), before) << "with one page the pointer does nothing";
    // No frame runs between this call and the check, so the button must have moved the row within
    // the call itself, without any pointer event.
    single.OnUpPage();
    EXPECT_NE(X(single, 0), before) << "the buttons still move the row";

    // A rectangle of no width gives a page step of 0, and moving by such steps would never reach
    // another page. The call has to report that as an error.
    Object& empty = canvas.CreateChild("Empty");
    empty.Add<LayoutRect>().SetSizeDelta({0, 0});
    auto& broken = empty.Add<QXPageView>();
    broken.m_Items.emplace_back(&empty.CreateChild("Holder"));
    broken.TotalPageNum = 3;
    Frames(1);
    EXPECT_THROW(broken.OnUpPage(), ArgumentError) << "no page step: the call ends, never loops";
}

/// Hears the drags that reach its object.
class DragCatcher : public Component, public PointerDownHandler, public BeginDragHandler, public DragHandler {
public:
    // Together these tell apart a press that arrived from a drag that kept arriving; the drag
    // count is what shows who owns the gesture.
    int presses = 0, drags = 0;
    void OnPointerDown(PointerEvent&) override { ++presses; }
    void OnBeginDrag(PointerEvent&) override {}
    void OnDrag(PointerEvent&) override { ++drags; }
};

// A page view told not to take the pointer leaves it to what lies around it, such as a list
// it sits in; one that takes it keeps it.
TEST_F(Pagers, APageViewThatTakesNoDragLetsThePointerThrough) {
    for (bool takes : {false, true}) {
        Object& list = canvas.CreateChild(takes ? "Taking" : "Passing");
        list.Add<LayoutRect>().SetSizeDelta({kPage, 300});
        auto& catcher = list.Add<DragCatcher>();
        Object& view = list.CreateChild("Pages");
        view.Add<LayoutRect>().SetSizeDelta({kPage, 300});
        // Asleep while its fields are filled, so that on waking the view already sees the drag
        // flag, the holder and the page count.
        view.SetActive(false);
        auto& pager = view.Add<QXPageView>();
        // With this flag true the view takes the drag and follows it; with false the pointer
        // passes through to the list. Read it by that effect rather than by its name.
        pager.m_DisableDrag = takes;
        Object& holder = view.CreateChild("Holder");
        holder.Add<LayoutRect>().SetSizeDelta({kPage, 300});
        pager.m_Items.emplace_back(&holder);
        pager.TotalPageNum = 3;
        view.SetActive(true);
        Frames(1);
        DragBy({0, 0}, -120);
        // Taken while the pointer is still down, since after the release the row may glide back to
        // 0 and hide that it had moved.
        const float dragged = X(pager, 0);
        Release({-120, 0});
        Frames(1);
        if (takes) {
            EXPECT_EQ(catcher.drags, 0) << "the page view keeps the drag it takes";
            EXPECT_LT(dragged, 0) << "and follows it";
        } else {
            EXPECT_EQ(catcher.presses, 1);
            EXPECT_GT(catcher.drags, 0) << "the drag reaches the list around the page view";
            EXPECT_EQ(dragged, 0) << "the page view does not move";
        }
        // Both passes press the same point, so the old list goes, and a frame runs, before the
        // next one is made there.
        list.Destroy();
        Frames(1);
    }
}

class Cards : public Pagers {
protected:
    // Builds a view whose cards are named from "1" while their indices start at 0, so card "2" has
    // index 1. The three cards the view makes for itself on waking are checked and then cleared,
    // which leaves exactly the cards asked for.
    QXCardView& MakeView(int count) {
        Object& view = canvas.CreateChild("Cards");
        view.Add<LayoutRect>().SetSizeDelta({600, 400});
        Object& card = canvas.CreateChild("Card");
        card.Add<LayoutRect>().SetSizeDelta({80, 120});
        card.Add<Image>();
        card.CreateChild("Open").Add<Button>();
        // Set up before it wakes, as a layout would.
        view.SetActive(false);
        auto& cards = view.Add<QXCardView>();
        cards.template_ = Handle<Object>(&card);
        cards.m_AutoChangeTop = true;
        view.SetActive(true);
        Frames(1);
        EXPECT_EQ(cards.Cards().size(), 3u) << "three test cards at start";
        // The template is an ordinary object on the canvas, and the view switches it off so that
        // it does not stand there as an extra card.
        EXPECT_FALSE(card.ActiveSelf());
        cards.Clear();
        Frames(1);
        for (int i = 1; i <= count; ++i)
            cards.Spawn(std::to_string(i));
        // Hooked up after the spawns, so the record holds only the front-card changes that the
        // test itself causes.
        cards.onTopChanged().Add([this](Object& top, int index) { tops.emplace_back(top.Name(), index); });
        return cards;
    }
    // The index counts in the order of Cards(), not in child order: the view reorders the children
    // so that the front card draws last.
    float XOf(const QXCardView& cards, int index) const {
        return cards.Cards()[static_cast<std::size_t>(index)].root->Rect()->AnchoredPosition().x;
    }
    // The template carries no CanvasGroup, so the one read here was put on the card by the view.
    float AlphaOf(const QXCardView& cards, int index) const {
        return cards.Cards()[static_cast<std::size_t>(index)].root->Get<CanvasGroup>()->Alpha();
    }
    std::vector<std::pair<std::string, int>> tops;
};

TEST_F(Cards, TheRowLaysOutAroundTheFrontCardFadingAndLoopingByDistance) {
    QXCardView& cards = MakeView(5);
    cards.SetCurrent(1);
    cards.Refresh(false, true);
    EXPECT_EQ(cards.GetTop()->Name(), "2");
    EXPECT_EQ(tops.back(), (std::pair<std::string, int>{"2", 1}));
    struct Case {
        int card;
        float x, alpha;
    };
    // A card stands at 100 times its index less the current position: card 3 with current 1 is at
    // (3 - 1) * 100 = 200. Alpha drops with the distance, 1 in front, 0.7 one step away and 0.5
    // two steps away, the same on both sides.
    for (auto [card, x, alpha] : {Case{0, -100, 0.7f}, Case{1, 0, 1}, Case{2, 100, 0.7f}, Case{3, 200, 0.5f}}) {
        EXPECT_EQ(XOf(cards, card), x) << card;
        EXPECT_FLOAT_EQ(AlphaOf(cards, card), alpha) << card;
    }
    EXPECT_EQ(cards.Owner().Child(4).Name(), "2") << "the front card draws last";
    auto* open = cards.Cards()[1].root->FindInChildren<Button>(true);
    EXPECT_TRUE(open->Enabled());
    EXPECT_FALSE(cards.Cards()[0].root->FindInChildren<Button>(true)->Enabled()) << "only the front card's buttons";

    // Cards 0 and 1 are both exactly half a step from 0.5, and exactly half does not count as near
    // enough to take the front.
    cards.SetCurrent(0.5f);
    cards.Refresh(false, false);
    EXPECT_EQ(cards.GetTop()->Name(), "2") << "no card within half a step: the front card stays";

    cards.IfLoop = true;
    cards.SetCurrent(0);
    cards.Refresh(false, false);
    // In a looping row of five, card 4 is one step to the left (4 - 5 = -1), card 3 two and card 2
    // three. Only card 1 stays on the right, so card 2 is at -300 and not at 200.
    for (auto [card, x] : {std::pair{1, 100.0f}, {4, -100.0f}, {3, -200.0f}, {2, -300.0f}})
        EXPECT_EQ(XOf(cards, card), x) << card;

    cards.IfLoop = false;
    cards.m_IsScale = true;
    // The last index of five cards is 4, so a position of 9 is held there. Card 2 is then two
    // steps from the front, where the scale is 0.6.
    cards.SetCurrent(9);
    cards.Refresh(false, false);
    EXPECT_EQ(cards.Current(), 4) << "without looping the end card holds";
    EXPECT_FLOAT_EQ(cards.Cards()[2].root->LocalScale().x, 0.6f);
}

TEST_F(Cards, ASmallLoopingRowKeepsACardEachSideAndItsFrontCardInPlaceWhileItMoves) {
    QXCardView& cards = MakeView(3);
    cards.IfLoop = true;
    struct Case {
        float current, x0, x1, x2;
    };
    // Card 2 wraps by the row's length of three while card 0 is in front: at 0.25 it stands at (2
    // - 0.25 - 3) * 100 = -125. At 1 it is a plain right-hand neighbour again, at 100.
    for (auto [current, x0, x1, x2] : {Case{0, 0, 100, -100}, Case{0.25f, -25, 75, -125}, Case{1, -100, 0, 100}}) {
        cards.SetCurrent(current);
        cards.Refresh(false, false);
        EXPECT_FLOAT_EQ(XOf(cards, 0), x0) << current;
        EXPECT_FLOAT_EQ(XOf(cards, 1), x1) << current;
        EXPECT_FLOAT_EQ(XOf(cards, 2), x2) << current;
    }
    EXPECT_EQ(cards.GetTop()->Name(), "2");

    cards.Clear();
    Frames(1);
    // A row of one wraps by a single step, so the lone card could be taken for its own neighbour.
    // It has to stay at 0 and still count as the front card.
    cards.Spawn("1");
    cards.Refresh(false, false);
    EXPECT_EQ(XOf(cards, 0), 0) << "a looping row of one shows it in front";
    ASSERT_NE(cards.GetTop(), nullptr);
    EXPECT_EQ(cards.GetTop()->Name(), "1");
}

TEST_F(Cards, DragsRoundToEvenTapsBringCardsUpAndAutoAdvanceBounces) {
    QXCardView& cards = MakeView(4);
    cards.BringUp("3");
    EXPECT_EQ(cards.GetTop()->Name(), "3");
    // A drag ends on the nearest card, halves going to the even one.
    for (auto [from, to] : {std::pair{2.5f, 2.0f}, {1.5f, 2.0f}, {0.5f, 0.0f}, {1.2f, 1.0f}}) {
        cards.SetCurrent(from);
        PointerEvent event;
        cards.OnEndDrag(event);
        Wait(0.25f);
        EXPECT_EQ(cards.Current(), to) << from;
    }

    // A drag moves the row by the pointer; a tap on a side card brings it to the front.
    cards.BringUp("1");
    // Cards stand 100 apart and are 80 wide, so the centre of the second card is not covered by
    // the front one and the tap reaches it.
    Vec2 second = cards.Cards()[1].root->WorldPosition().XY();
    input.Press(scene, second);
    input.Release(scene, second);
    Wait(0.25f);
    EXPECT_EQ(cards.GetTop()->Name(), "2");
    EXPECT_EQ(tops.back().first, "2");

    // Auto-advance after 5 s of real time walks to "4", then turns back to "3".
    cards.BringUp("4");
    // Restarts the count, so that the time already spent in this test does not shorten the 5 s.
    cards.ResetAutoChangeTime();
    // This runs about 4.92 s of frames and the next wait passes the 5 s mark by less than half a
    // second, so exactly one advance falls between the two checks.
    Wait(4.9f);
    EXPECT_EQ(cards.GetTop()->Name(), "4");
    Wait(0.5f);
    EXPECT_EQ(cards.GetTop()->Name(), "3") << "four children: the end turns the walk left";

    // Flown out: the others hide and dragging waits until the card is back.
    cards.Move({0, 300}, 2, 0.2f);
    Wait(0.25f);
    EXPECT_TRUE(cards.FlownOut());
    EXPECT_FLOAT_EQ(cards.GetTop()->LocalScale().x, 2);
    EXPECT_FALSE(cards.Cards()[0].root->ActiveSelf());
    float current = cards.Current();
    PointerEvent drag;
    // The same event is sent twice, once while the card is out and once when it is back, so the
    // only difference is the view's state.
    drag.delta = {-50, 0};
    cards.OnDrag(drag);
    EXPECT_EQ(cards.Current(), current);
    cards.MoveBack(0.2f);
    Wait(0.25f);
    EXPECT_FALSE(cards.FlownOut());
    EXPECT_TRUE(cards.Cards()[0].root->ActiveSelf());
    cards.OnDrag(drag);
    // 50 units to the left are half of the 100 between cards, and a leftward drag raises the
    // position, hence + 0.5.
    EXPECT_FLOAT_EQ(cards.Current(), current + 0.5f);

    // Removed cards wait in the cache and come back on the next spawn.
    std::string front = cards.GetTop()->Name();
    cards.Remove(front);
    EXPECT_EQ(cards.CacheSize(), 1u);
    EXPECT_NE(cards.GetTop(), nullptr) << "a new front card after the layout";
    Object& again = cards.Spawn("5");
    EXPECT_EQ(cards.CacheSize(), 0u);
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(cards.GetCardByName("5"), &again);
    // The row holds four cards, so index 9 names none of them; the call answers with null and does
    // not throw.
    EXPECT_EQ(cards.SetCardName(9, "x"), nullptr);
}

TEST_F(Cards, ClearingToTheCacheKeepsTheFrontCardAndTheNextSpawnReusesTheLastCard) {
    QXCardView& cards = MakeView(4);
    cards.BringUp("2");
    // The addresses are noted first because the row is empty after the clearing, and the later
    // checks are about which object comes back, not about its name.
    std::vector<Object*> objects;
    for (const auto& card : cards.Cards())
        objects.push_back(card.root.Get());
    cards.ClearToCache();
    EXPECT_TRUE(cards.Cards().empty());
    EXPECT_EQ(cards.CacheSize(), 4u);
    // The front card now waits in the cache with the others, so a non-null GetTop does not mean
    // that the row has cards.
    EXPECT_EQ(cards.GetTop(), objects[1]) << "the front card is not forgotten";
    EXPECT_FALSE(objects[3]->ActiveSelf());
    // The cards went out in their order, so the last one in the row is the first back.
    EXPECT_EQ(&cards.Spawn("again"), objects[3]);
    EXPECT_EQ(&cards.Spawn("more"), objects[2]);
}

// A 330 x 200 window of 100 x 50 items with gaps of 10 between columns and 20 between rows.
constexpr const char* kGridLayout = R"(<Layout><Object name="Grid">
  <LayoutRect SizeDelta="330,200"/><Image/>
  <ScrollView Content="Viewport/Content" MovementType="Unrestricted" Inertia="false"/>
  <UIVertical ItemWidth="100" ItemHeight="50" ColumnCount="3" RowCount="3"/>
  <Object name="Viewport"><LayoutRect AnchorMin="0,0" AnchorMax="1,1" SizeDelta="0,0"/><RectMask/>
    <Object name="Content"><LayoutRect AnchorMin="0,1" AnchorMax="0,1"/></Object>
    <Object name="item"><LayoutRect SizeDelta="100,50"/><Image/></Object>
  </Object>
</Object></Layout>)";

TEST_F(Pagers, SimpleListsPlaceTheirGridAndRebindOnlyTheLinesThatScrollIn) {
    LayoutLibrary layouts;
    layouts.Add("grid", kGridLayout);
    Object& root = layouts.Instantiate("grid", canvas);
    auto& grid = root.Need<UIVertical>();
    grid.Init(100, 50, 3, 4);
    // Two spare lines are added along the scroll direction, rows for this list and columns for the
    // sideways one. They give the scroll views to move, so the count is 3 * 6 = 18.
    EXPECT_EQ(grid.CreateCount(), 18) << "3 columns and 4 rows grow to 6 rows";
    grid.SetOffset(10, 20);
    std::map<int, int> binds;
    auto fill = [&](Object&, int index) { ++binds[index]; };
    grid.InitList(100, fill);
    // Index 4 with three columns is row 1, column 1. Each step is an item plus its gap: 100 + 10
    // across and 50 + 20 down, with y falling.
    EXPECT_EQ(grid.PositionOf(4), Vec2(110, -70));
    EXPECT_EQ(grid.Shown().at(4)->Rect()->AnchoredPosition(), Vec2(110, -70));
    // 100 items in lines of three need 34 rows, the last one holding a single item. The height is
    // 34 items and the 33 gaps between them, 2360.
    EXPECT_EQ(grid.RowSum(), 34);
    EXPECT_EQ(grid.ContentSize(), Vec2(220, 50 * 34 + 20 * 33));
    EXPECT_EQ(binds.size(), 18u);

    // Scrolling down three rows moves the views of the top rows to the rows that come in.
    Object& content = root.At("Viewport/Content");
    // A row step is 70, so 215 units put three whole rows above the window. The first index
    // becomes 3 * 3 = 9 and the last 9 + 18 - 1 = 26.
    content.SetLocalPosition({0, 3 * 70 + 5, 0});
    root.Need<ScrollView>().OnValueChanged().Invoke({0, 0.5f});
    EXPECT_EQ(grid.StartIndex(), 9);
    EXPECT_EQ(grid.EndIndex(), 26);
    EXPECT_EQ(binds[18], 1) << "row 6 came in";
    EXPECT_EQ(binds[0], 1) << "row 0 was not bound again";
    EXPECT_EQ(grid.Shown().size(), 18u);
    EXPECT_EQ(grid.Shown().count(0), 0u);
    EXPECT_EQ(content.ChildCount(), 18u) << "no views beyond the grid";

    // A new list starts at the top; a jump straight back to the same rows still brings
    // their views in.
    grid.InitList(100, fill);
    // Cleared after the new list has bound its own rows, so the counts below come from the scroll
    // alone. A start index left over from the old list would make this jump look like no change,
    // and row 6 would stay unbound.
    binds.clear();
    content.SetLocalPosition({0, 3 * 70 + 5, 0});
    root.Need<ScrollView>().OnValueChanged().Invoke({0, 0.5f});
    EXPECT_EQ(grid.StartIndex(), 9);
    EXPECT_EQ(binds[18], 1) << "row 6 came in after the new list";
    EXPECT_EQ(grid.Shown().count(0), 0u);

    // A list no longer than the views never rebinds on scroll.
    binds.clear();
    grid.Refresh(10, fill);
    EXPECT_EQ(binds.size(), 10u);
    root.Need<ScrollView>().OnValueChanged().Invoke({0, 0});
    EXPECT_EQ(binds.size(), 10u);
    int active = 0;
    for (auto* child : content.Children())
        active += child->ActiveSelf() ? 1 : 0;
    // The grid still owns 18 views; the eight without an item are switched off rather than
    // destroyed.
    EXPECT_EQ(active, 10);

    auto& sideways = canvas.CreateChild("Side").Add<UIHorizontal>();
    sideways.Owner().Add<LayoutRect>();
    auto& viewport = sideways.Owner().CreateChild("Viewport");
    viewport.CreateChild("Content");
    viewport.CreateChild("item");
    sideways.Init(100, 50, 4, 3);
    sideways.SetOffset(10, 20);
    EXPECT_EQ(sideways.CreateCount(), 18) << "the columns grow here";
    // A sideways list fills downwards first. With three rows, index 4 is column 1, row 1, which
    // gives the same place as in the upright list.
    EXPECT_EQ(sideways.PositionOf(4), Vec2(110, -70));

    // The expectation is set before the call that logs. Zero rows and columns are reported in the
    // log and do not throw.
    test::ExpectErrorLog("横纵不能为0！");
    canvas.CreateChild("Zero").Add<UIVertical>().Init(10, 10, 0, 0);
}

TEST_F(Pagers, ASidewaysListTakesItsWindowFromTheContentsLeftwardShift) {
    LayoutLibrary layouts;
    std::string layout = kGridLayout;
    // The eleven characters are the opening bracket and the tag name. The element closes itself,
    // so there is no end tag to change with it.
    layout.replace(layout.find("<UIVertical"), 11, "<UIHorizontal");
    layouts.Add("side", layout);
    Object& root = layouts.Instantiate("side", canvas);
    auto& list = root.Need<UIHorizontal>();
    list.Init(100, 50, 3, 2);
    ASSERT_EQ(list.CreateCount(), 10) << "the 3 columns grow to 5";
    list.SetOffset(10, 0);
    std::map<int, int> binds;
    list.InitList(30, [&](Object&, int index) { ++binds[index]; });
    EXPECT_EQ(list.ColumnSum(), 15);
    EXPECT_EQ(list.ContentSize(), Vec2(100 * 15 + 10 * 14, 50));

    Object& content = root.At("Viewport/Content");
    auto scrollTo = [&](float x) {
        content.SetLocalPosition({x, 0, 0});
        // The value sent is the same for each position tried, yet the window differs, so the list
        // must read its content's position and not the event's argument.
        root.Need<ScrollView>().OnValueChanged().Invoke({0.5f, 0});
    };
    struct Case {
        float x;
        int start;
    };
    // Exactly two columns in still counts as one; the last window is clamped to the end.
    for (Case c : {Case{-220, 2}, Case{-225, 4}, Case{-90, 0}, Case{-1310, 20}, Case{-2000, 20}}) {
        scrollTo(c.x);
        EXPECT_EQ(list.StartIndex(), c.start) << c.x;
        EXPECT_EQ(list.EndIndex(), c.start + 9) << c.x;
        EXPECT_EQ(list.Shown().size(), 10u) << c.x;
        EXPECT_EQ(list.Shown().begin()->first, c.start) << c.x;
    }
    // With two rows, index 25 is column 12, row 1. The last case leaves the window at 20 to 29, so
    // the view is there to look up.
    EXPECT_EQ(list.Shown().at(25)->Rect()->AnchoredPosition(), Vec2(110 * 12, -50));
}

/// A pooled row item that forgets its node when the pool takes it back.
class RowItem : public ItemBase {
public:
    using ItemBase::ItemBase;
    void Hold(Object& node) { SetTransform(&node); }
    // Runs when the pool takes the item back. A node kept here would still be attached for whoever
    // acquires the item next.
    void Clear() override { SetTransform(nullptr); }
};

TEST_F(Pagers, ViewItemsWrapANodeAndAreResetWhenThePoolTakesThemBack) {
    static_assert(std::is_abstract_v<ItemBase>, "only derived items exist");
    Object& node = canvas.CreateChild("Row");
    EXPECT_EQ(RowItem(node).transform(), &node);
    auto item = ReferencePool::Acquire<RowItem>();
    item->Hold(node);
    EXPECT_EQ(item->Transform(), &node);
    // Release takes the item over by move, so the address is saved beforehand. It is only compared
    // afterwards, to show that the pool handed out the same object.
    RowItem* kept = item.get();
    ReferencePool::Release(std::move(item));
    auto again = ReferencePool::Acquire<RowItem>();
    EXPECT_EQ(again.get(), kept) << "recycled";
    EXPECT_EQ(again->Transform(), nullptr) << "reset by the pool";
}

}  // namespace
}  // namespace sol
