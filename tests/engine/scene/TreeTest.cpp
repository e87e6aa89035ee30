/*
 * Checks the object tree: the order of children, poses under a new parent, lookup by path and by
 * component type, cloning, layout rectangles and the record of what has moved. Each test builds a
 * small tree in a scene of its own and reads the results straight back, without stepping a frame.
 * The Mark component carries an id, references and a bound method, so that searches can be told
 * apart by number and a clone's references can be followed to the object they reach.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/LayoutRect.h"
#include "engine/scene/MethodCall.h"
#include "engine/scene/Scene.h"

namespace sol {
namespace {

// Gives the names in sibling order, so one comparison checks both which children there are and
// where they stand.
std::vector<std::string> Names(const Object& parent) {
    std::vector<std::string> out;
    for (Object* child : parent.Children())
        out.push_back(child->Name());
    return out;
}

// Compares within a thousandth, as poses that went through a rotation and a scale come back with
// rounding errors.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(Tree, ReparentingAppendsLastEvenUnderTheSameParent) {
    Scene scene;
    Object& pile = scene.Create("Pile");
    Object& a = pile.CreateChild("a");
    pile.CreateChild("b");
    pile.CreateChild("c");
    a.SetParent(pile);
    EXPECT_EQ(Names(pile), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(a.SiblingIndex(), 2);
    a.SetSiblingIndex(0);
    EXPECT_EQ(Names(pile), (std::vector<std::string>{"a", "b", "c"}));
    a.SetAsLastSibling();
    EXPECT_EQ(Names(pile), (std::vector<std::string>{"b", "c", "a"}));
    // pile is the parent of a, so this would close a loop in the tree; it is refused with an
    // exception. With three children the valid indices are 0 to 2.
    EXPECT_THROW(pile.SetParent(a), StateError);
    EXPECT_THROW(pile.Child(3), IndexError);
}

TEST(Tree, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Scene scene;
    Object& from = scene.Create("From");
    from.SetLocalPosition({100, 50, 0});
    Object& to = scene.Create("To");
    to.SetLocalPosition({-20, 10, 0});
    to.SetLocalScale({2, 2, 1});
    to.SetLocalRotation({0, 0, 90});
    Object& card = from.CreateChild("Card");
    card.SetLocalPosition({10, 0, 5});

    // Keeping the world pose means undoing the new parent's: its scale of 2 gives the card a local
    // scale of 0.5, and its turn of 90 degrees is countered so that the card's world rotation
    // stays 0.
    card.SetParent(to, true);
    ExpectNear(card.WorldPosition(), {110, 50, 5});
    EXPECT_NEAR(card.LocalScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(card.WorldRotationZ(), 0, 1e-4f);

    card.SetParent(from, false);
    // Taken while under From, so the next move shows that the same local numbers are kept and the
    // world position changes with the parent.
    Vec3 local = card.LocalPosition();
    card.SetParent(to, false);
    ExpectNear(card.LocalPosition(), local);
    ExpectNear(to.ToLocal(card.WorldPosition()), local);
}

TEST(Tree, PathLookupFindsInactiveChildrenAndOddNames) {
    Scene scene;
    Object& root = scene.Create("Form");
    Object& hidden = root.CreateChild("Bottom Bar");
    hidden.SetActive(false);
    Object& card = hidden.CreateChild("Card (1)");
    Object& face = card.CreateChild("[Face]");
    struct Case {
        const char* path;
        Object* found;
    };
    // A path is matched a whole name at a time and by case: "Card" does not find "Card (1)", and a
    // doubled or trailing slash finds nothing. Spaces, brackets and parentheses are plain
    // characters of a name.
    for (const Case& c : {Case{"Bottom Bar/Card (1)/[Face]", &face}, Case{"Bottom Bar", &hidden}, Case{"", &root},
                          Case{"Bottom Bar/Card", nullptr}, Case{"Bottom Bar//Card (1)", nullptr},
                          Case{"Bottom Bar/Card (1)/", nullptr}, Case{"bottom bar", nullptr}}) {
        EXPECT_EQ(root.Find(c.path), c.found) << c.path;
    }
    // From the scene a path starts with the top object's own name; from an object it starts with a
    // child's.
    EXPECT_EQ(scene.Find("Form/Bottom Bar/Card (1)"), &card);
    EXPECT_EQ(face.Path(), "Form/Bottom Bar/Card (1)/[Face]");
    try {
        root.At("Bottom Bar/Nothing");
        // Reached when At did not throw. FAIL returns from the test rather than throwing, so the
        // handler below does not catch it.
        FAIL();
    } catch (const KeyError& e) {
        // The message must hold the full path from the top object, not just the part that was
        // passed to At.
        EXPECT_NE(std::string(e.what()).find("Form/Bottom Bar/Nothing"), std::string::npos);
    }
}

class Mark : public Component {
public:
    int id = 0;
    Handle<Object> target;
    Handle<Mark> peer;
    MethodCall onClick;
    int hits = 0;
    void Hit() { ++hits; }
    // Pairs names with members. The names listed under Methods are what a MethodCall such as the
    // one with "Hit" in the clone test refers to; hits is a plain counter that is not listed here.
    static constexpr auto Fields() {
        return std::tuple{Field{"Id", &Mark::id}, Field{"Target", &Mark::target}, Field{"Peer", &Mark::peer},
                          Field{"OnClick", &Mark::onClick}};
    }
    static constexpr auto Methods() { return std::tuple{Method{"Hit", &Mark::Hit}}; }
};

TEST(Tree, ComponentSearchIsPreOrderActiveOnlyOrAll) {
    Scene scene;
    Object& root = scene.Create("Root");
    Object& a = root.CreateChild("a");
    Object& a1 = a.CreateChild("a1");
    Object& b = root.CreateChild("b");
    // The marks are added in another order than their ids, so a result of 0, 1, 2 must come from
    // the walk, parent before children, and not from the order of creation.
    a1.Add<Mark>().id = 1;
    b.Add<Mark>().id = 2;
    root.Add<Mark>().id = 0;
    auto ids = [](const std::vector<Mark*>& marks) {
        std::vector<int> out;
        for (auto* m : marks)
            out.push_back(m->id);
        return out;
    };
    EXPECT_EQ(ids(root.FindAllInChildren<Mark>()), (std::vector<int>{0, 1, 2}));
    // Switching a off hides a1 with it, though a1 itself was not touched, so id 1 drops out unless
    // inactive objects are asked for.
    a.SetActive(false);
    EXPECT_EQ(ids(root.FindAllInChildren<Mark>()), (std::vector<int>{0, 2}));
    EXPECT_EQ(ids(root.FindAllInChildren<Mark>(true)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a.FindInChildren<Mark>(), nullptr);
    EXPECT_EQ(a.FindInChildren<Mark>(true)->id, 1);
    // The search upward begins at the object itself: a1 finds its own mark, also while its parent
    // is off.
    EXPECT_EQ(a1.FindInParents<Mark>()->id, 1);
    // Need looks at the object's own components, not its children's, and throws where Get would
    // give null.
    EXPECT_THROW(a.Need<Mark>(), KeyError);
}

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
// Not a Component, so inside WithFace it is a second base at another address; a pointer to one
// must be cast to reach the other.
class Face {
public:
    virtual ~Face() = default;
    virtual int Which() const = 0;
};
class WithFace : public Component, public Face {
public:
    int Which() const override { return 7; }
};

// A component is found through any class it is, also an interface beside Component; once
// Get knows whether a type of component is the one asked for, it casts no more.
TEST(Tree, ComponentLookupFindsBasesAndInterfacesAndCastsOnlyOnceForEachType) {
    Scene scene;
    std::vector<Object*> cards;
    for (int i = 0; i < 4; ++i) {
        Object& card = scene.Create("Card");
        card.Add<LayoutRect>();
        card.Add<Other>();
        card.Add<Derived>();
        card.Add<WithFace>();
        cards.push_back(&card);
    }
    // The first call lets Get learn the answer for each type here, the missing Mark included; the
    // calls after it are the ones counted.
    auto lookAll = [&] {
        for (Object* card : cards) {
            EXPECT_EQ(card->Get<Base>(), card->Get<Derived>());
            EXPECT_NE(card->Get<Base>(), nullptr);
            EXPECT_EQ(card->Get<Mark>(), nullptr);
            ASSERT_NE(card->Get<Face>(), nullptr);
            EXPECT_EQ(card->Get<Face>()->Which(), 7);
            EXPECT_EQ(dynamic_cast<Component*>(card->Get<Face>()), card->Get<WithFace>());
        }
    };
    lookAll();
    const auto casts = Object::CastsMade();
    for (int frame = 0; frame < 10; ++frame)
        lookAll();
    // Only the interface, whose address the cast finds, is cast again: once for each look.
    EXPECT_EQ(Object::CastsMade() - casts, 10u * cards.size() * 3);
}

TEST(Tree, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    Scene scene;
    Object& outside = scene.Create("Outside");
    Object& prefab = scene.Create("Prefab");
    prefab.SetActive(false);
    Object& part = prefab.CreateChild("Part");
    auto& head = prefab.Add<Mark>();
    auto& tail = part.Add<Mark>();
    head.id = 7;
    head.target = Handle<Object>(part);
    head.peer = Handle<Mark>(tail);
    // Outside is not part of the prefab, so the clone must go on pointing at it, even though it
    // also becomes the clone's parent.
    tail.target = Handle<Object>(outside);
    tail.onClick = MethodCall{Handle<Object>(prefab), "Hit"};  // a button bound to its form's method

    Object& copy = prefab.Clone(&outside);
    EXPECT_EQ(copy.Parent(), &outside);
    EXPECT_FALSE(copy.ActiveSelf());
    auto& copyHead = copy.Need<Mark>();
    Object& copyPart = copy.At("Part");
    EXPECT_EQ(copyHead.id, 7);
    EXPECT_EQ(copyHead.target.Get(), &copyPart);
    EXPECT_EQ(copyHead.peer.Get(), copyPart.Get<Mark>());
    EXPECT_EQ(copyPart.Need<Mark>().target.Get(), &outside);
    // The binding was made to the prefab itself, the top of what is cloned, so it must be turned
    // to the copy as references to inner parts are.
    copyPart.Need<Mark>().onClick.Invoke();
    EXPECT_EQ(copyHead.hits, 1) << "the copy's binding calls the copy";
    EXPECT_EQ(head.hits, 0);
    EXPECT_EQ(head.target.Get(), &part) << "the original is untouched";
}

TEST(Tree, LayoutRectanglesResolveOnInactiveObjects) {
    Scene scene;
    Object& canvas = scene.Create("Canvas");
    auto& canvasRect = canvas.Add<LayoutRect>();
    canvasRect.SetSizeDelta({1080, 1920});
    Object& panel = canvas.CreateChild("Panel");
    panel.SetActive(false);
    auto& rect = panel.Add<LayoutRect>();
    // The anchors span the full width of 1080 but no height, so the size is 1080 - 40 by 0 + 200.
    // The pivot is at the top centre, which puts the position at 960 - 64 = 896 above the canvas's
    // centre.
    rect.SetAnchors({0, 1}, {1, 1});  // a bar along the top
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-40, 200});
    rect.SetAnchoredPosition({0, -64});
    EXPECT_EQ(rect.Size(), Vec2(1040, 200));
    EXPECT_EQ(panel.LocalPosition(), Vec3(0, 960 - 64, 0));
    // Offsets run from the anchors to the corners. With the pivot at half the width, -40 splits
    // into 20 on the left and -20 on the right; downward it is -64 - 200 = -264.
    EXPECT_EQ(rect.OffsetMin(), Vec2(20, -264));
    EXPECT_EQ(rect.OffsetMax(), Vec2(-20, -64));
    // Moving one corner changes size and position together: the size delta becomes (-20, 264), so
    // the width is 1060 and the left edge stays at -540 + 20 = -520.
    rect.SetOffsetMax({0, 0});
    EXPECT_EQ(rect.Size(), Vec2(1060, 264));
    EXPECT_EQ(rect.OffsetMin(), Vec2(20, -264)) << "the other corner stays";
    auto corners = rect.WorldCorners();
    EXPECT_EQ(corners[0], Vec3(-520, 960 - 264, 0));
    EXPECT_EQ(corners[2], Vec3(540, 960, 0));

    // Moving the object moves its anchored position; a new rectangle keeps the position.
    panel.SetLocalPosition({10, 900, 0});
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(10, 900 - 960));
    Object& loose = canvas.CreateChild("Loose");
    loose.SetLocalPosition({30, 40, 2});
    loose.Add<LayoutRect>();
    EXPECT_EQ(loose.LocalPosition(), Vec3(30, 40, 2));
}

TEST(Tree, AnObjectHasMovedSinceASerialWhenItOrAHolderMovedOrSomethingElseChanged) {
    Scene scene;
    Object& table = scene.Create("Table");
    Object& stock = table.CreateChild("Stock");
    stock.Add<LayoutRect>().SetSizeDelta({100, 140});
    Object& icon = scene.Create("Icon");
    Object& shelf = scene.Create("Shelf");
    shelf.CreateChild("Book");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moved;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"another object moved",
         [&] {
             icon.SetLocalPosition({0, 3, 0});
         },
         false},
        {"another holder and what it holds moved",
         [&] {
             shelf.SetLocalPosition({0, 3, 0});
         },
         false},
        {"it moved",
         [&] {
             stock.SetLocalPosition({5, 0, 0});
         },
         true},
        {"its holder turned",
         [&] {
             table.SetLocalRotation({0, 0, 90});
         },
         true},
        {"its rectangle moved",
         [&] {
             stock.Rect()->SetAnchoredPosition({7, 1});
         },
         true},
        {"a size changed, which may move it",
         [&] {
             stock.Rect()->SetSizeDelta({90, 130});
         },
         true},
        {"the tree changed", [&] { table.CreateChild("Card"); }, true},
    };
    for (const Case& c : cases) {
        // Read anew before each change, so that what earlier cases moved does not count in this
        // one.
        const std::uint64_t serial = scene.ChangeSerial();
        c.change();
        EXPECT_EQ(scene.MovedSince(stock, serial), c.moved) << c.what;
    }
}

}  // namespace
}  // namespace sol
