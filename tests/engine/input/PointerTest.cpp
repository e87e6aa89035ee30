/*
 * Feeds presses, moves and releases at canvas positions into PointerInput and checks which object
 * is hit and which handlers hear of it, in what order. The handler components append short words
 * to one shared list, and the tests compare that list as a whole, so a missing, extra or misplaced
 * event fails alike. The fixture builds the canvas and empties the list before each test.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

// Shared by the handler components of the tests and alive for the whole run, so entries of an
// earlier test would remain if the fixture did not clear them.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Handles the whole range of pointer events, so the list shows the complete order. The tag tells
// several listeners apart.
class Listener : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler {
public:
    std::string tag = "l";
    void OnPointerDown(PointerEvent&) override { Heard().push_back(tag + " down"); }
    void OnPointerUp(PointerEvent&) override { Heard().push_back(tag + " up"); }
    void OnPointerClick(PointerEvent&) override { Heard().push_back(tag + " click"); }
    void OnBeginDrag(PointerEvent&) override { Heard().push_back(tag + " begin"); }
    // Writes the movement since the previous pointer position, cut to a whole number, and not the
    // distance from the press.
    void OnDrag(PointerEvent& e) override { Heard().push_back(tag + " drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(PointerEvent&) override { Heard().push_back(tag + " end"); }
    void OnDrop(PointerEvent&) override { Heard().push_back(tag + " drop"); }
};

// Records the click before it may throw, so a failing call is still counted.
class Clicks : public Component, public PointerClickHandler {
public:
    bool fail = false;
    void OnPointerClick(PointerEvent&) override {
        Heard().push_back("clicks");
        if (fail) throw StateError("click failed");
    }
};

// Takes drags but no presses, as a scrolling list does. With Tap on a child, press and drag end up
// on different objects.
class Scroller : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void OnBeginDrag(PointerEvent&) override { Heard().push_back("list begin"); }
    void OnDrag(PointerEvent&) override { Heard().push_back("list drag"); }
    void OnEndDrag(PointerEvent&) override { Heard().push_back("list end"); }
};

// The counterpart of Scroller: it takes presses, clicks and drops but has no drag handler, so a
// drag that starts on it goes on to a parent.
class Tap : public Component,
            public PointerDownHandler,
            public PointerUpHandler,
            public PointerClickHandler,
            public DropHandler {
public:
    void OnPointerDown(PointerEvent&) override { Heard().push_back("row down"); }
    void OnPointerUp(PointerEvent&) override { Heard().push_back("row up"); }
    void OnPointerClick(PointerEvent&) override { Heard().push_back("row click"); }
    void OnDrop(PointerEvent&) override { Heard().push_back("row drop"); }
};

class Pointer : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so scene must stay declared
    // before input and canvas, which are both made from it.
    Pointer() : input(PointerInput::Of(scene)) {
        Heard().clear();
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
    }
    // Positions are offsets from the middle of the parent: a box of size 100 at the default place
    // covers -50 to 50 on both axes. The comments below use such ranges.
    Object& Box(Object& parent, std::string name, Vec2 size, Vec2 at = {}) {
        Object& o = parent.CreateChild(std::move(name));
        auto& rect = o.Add<LayoutRect>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return o;
    }
    // Gives the object that owns the hit graphic, or null where nothing was hit.
    Object* HitAt(Vec2 p) {
        Graphic* g = input.Raycast(scene, p);
        return g ? &g->Owner() : nullptr;
    }
    Scene scene;
    PointerInput& input;
    Object& canvas = scene.Create("Canvas");
};

TEST_F(Pointer, TheTopmostGraphicWithInputOnIsHitEvenWhenInvisible) {
    Object& back = Box(canvas, "Back", {200, 200});
    back.Add<Image>();
    Object& glass = Box(canvas, "Glass", {100, 100});
    glass.Add<Image>().SetAlpha(0);
    Object& empty = Box(canvas, "Empty", {50, 50}, {60, 60});
    auto& emptyImage = empty.Add<Image>();
    emptyImage.SetType(ImageType::Filled);
    // Filled to nothing, the image draws no area, yet its rectangle still takes hits.
    emptyImage.SetFillAmount(0);
    Object& ghost = Box(canvas, "Ghost", {300, 300});
    // Ghost is larger than the boxes before it and lies above them, but with its raycast target
    // off it lets the pointer through.
    ghost.Add<Image>().SetRaycastTarget(false);
    Object& passThrough = Box(canvas, "Pass", {300, 300});
    // The setting on the group holds for the image inside it as well, which has its own raycast
    // target left on.
    passThrough.Add<CanvasGroup>().SetBlocksRaycasts(false);
    Box(passThrough, "Inside", {300, 300}).Add<Image>();

    EXPECT_EQ(HitAt({0, 0}), &glass);
    // Empty covers 35 to 85 on both axes, so (70, 70) is outside Glass and inside Empty.
    EXPECT_EQ(HitAt({70, 70}), &empty);
    EXPECT_EQ(HitAt({90, -90}), &back);
    // This point lies inside Ghost and Inside, which reach out to 150, but past the edge of Back
    // at 100. As the first two do not take hits, the result is null.
    EXPECT_EQ(HitAt({140, 140}), nullptr);

    // A hit filter narrows the glass to its left half.
    glass.Need<Image>().SetHitFilter([](Vec2 local) { return local.x < 0; });
    // Where the filter says no, the search goes on to the graphic below and does not end with a
    // miss.
    EXPECT_EQ(HitAt({20, 0}), &back);
    EXPECT_EQ(HitAt({-20, 0}), &glass);

    // A sorting override above wins over later siblings; a clip hides what lies outside it.
    Object& top = Box(canvas, "Top", {40, 40}, {-80, -80});
    auto& topCanvas = top.Add<Canvas>();
    topCanvas.SetOverrideSorting(true);
    topCanvas.SetSortingOrder(3);
    top.Add<Image>();
    Object& later = Box(canvas, "Later", {40, 40}, {-80, -80});
    later.Add<Image>();
    // Top and Later cover the same square. By sibling order Later would win, but sorting order 3
    // lifts Top above it.
    EXPECT_EQ(HitAt({-80, -80}), &top);
    top.Add<RectMask>();
    Object& outside = Box(top, "Outside", {20, 20}, {40, 0});
    outside.Add<Image>();
    // Outside is centred on (-40, -80) and covers x from -50 to -30, while the mask on Top ends at
    // x = -60. It is clipped there for hits too, so Back is found.
    EXPECT_EQ(HitAt({-40, -80}), &back);
}

TEST_F(Pointer, EventsBubbleToTheNearestHandlerAndReachAllItsComponents) {
    Object& card = Box(canvas, "Card", {100, 100});
    auto& first = card.Add<Listener>();
    auto& second = card.Add<Listener>();
    first.tag = "a";
    second.tag = "b";
    Object& face = Box(card, "Face", {100, 100});
    face.Add<Image>();
    // Corner is the graphic that gets hit. Neither it nor Face has a handler, so the events climb
    // two levels to Card, where both listeners hear them in the order they were added.
    Box(face, "Corner", {20, 20}).Add<Image>();
    input.Press(scene, {0, 0});
    input.Release(scene, {0, 0});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a down", "b down", "a up", "b up", "a click", "b click"}));
}

TEST_F(Pointer, ReleaseOrderIsUpClickDropEndDrag) {
    Object& card = Box(canvas, "Card", {100, 100});
    card.Add<Image>();
    card.Add<Listener>().tag = "card";
    Object& pile = Box(canvas, "Pile", {100, 100}, {300, 0});
    pile.Add<Image>();
    pile.Add<Listener>().tag = "pile";
    input.Press(scene, {0, 0});
    input.Move(scene, {5, 0});  // below the drag threshold
    // Now 20 away from the press, the pointer is past the threshold. The drag begins, and its
    // first delta is 15, counted from the last position at 5 and not from the press.
    input.Move(scene, {20, 0});
    input.Move(scene, {300, 0});
    input.Release(scene, {300, 0});
    // The up and the end of the drag go to the card, where the press and drag started; the drop
    // goes to the pile, which is under the pointer.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"card down", "card begin", "card drag 15", "card drag 280", "card up",
                                                 "pile drop", "card end"}))
        << "released over another object: no click";

    Heard().clear();
    input.Press(scene, {0, 0});
    input.Move(scene, {30, 0});
    input.Release(scene, {30, 0});
    // At x = 30 the pointer is still on the card, which reaches to 50. A click therefore comes in
    // spite of the drag, and the card also receives its own drop.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"card down", "card begin", "card drag 30", "card up", "card click",
                                                 "card drop", "card end"}));
}

TEST_F(Pointer, APressOnAnotherObjectThanTheDragEndsWhenTheDragBegins) {
    Object& list = Box(canvas, "List", {300, 300});
    list.Add<Image>();
    list.Add<Scroller>();
    Object& row = Box(list, "Row", {300, 100});
    row.Add<Image>();
    row.Add<Tap>();
    input.Press(scene, {0, 0});
    // The row hears the press, but the nearest drag handler is on the list. When that drag begins,
    // the row gets its up early, before the first drag event, and its press is over.
    input.Move(scene, {0, 40});
    input.Release(scene, {0, 40});
    // At y = 40 the release is still above the row, which reaches to 50. The row gets the drop but
    // no click, because its press ended when the drag began.
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"row down", "list begin", "row up", "list drag", "row drop", "list end"}))
        << "no click on the row";
}

TEST_F(Pointer, AHandlerThatThrowsIsLoggedAndInputGoesOn) {
    // The log line names the event and the path of the object from the canvas down, followed by
    // the exception's text.
    test::ExpectErrorLog("click of 'Canvas/Button': click failed");
    Object& button = Box(canvas, "Button", {100, 100});
    button.Add<Image>();
    button.Add<Clicks>().fail = true;
    input.Press(scene, {0, 0});
    input.Release(scene, {0, 0});
    // The second round shows that the exception left no press half finished: the click arrives
    // again, which makes two entries.
    input.Press(scene, {0, 0});
    input.Release(scene, {0, 0});
    EXPECT_EQ(Heard().size(), 2u);
}

}  // namespace
}  // namespace sol
