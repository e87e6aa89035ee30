/*
 * Builds object trees from small XML layouts held in memory and compares the result with what the
 * text asked for. SetUp registers the components under their tag names and stores two shared
 * layouts, "styles" and "button", which the dialog test pulls in by name. A test then adds its own
 * layout and instantiates it under a parent in the scene. The last test goes the other way: it
 * feeds in broken layouts and checks the error text and that the scene stays empty.
 */
#include <gtest/gtest.h>

#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/MethodCall.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"

namespace sol {
namespace {

// The default size of 10 differs from the sizes set by the styles (20 and 48), so a style that was
// not applied shows up in the checks.
class Label : public Component {
public:
    std::string text;
    int size = 10;
    Color color;
    static constexpr auto Fields() {
        return std::tuple{Field{"Text", &Label::text}, Field{"Size", &Label::size}, Field{"Color", &Label::color}};
    }
};

class Clicker : public Component {
public:
    std::vector<MethodCall> onClick;
    void Click() { InvokeAll(onClick); }
    static constexpr auto Fields() { return std::tuple{Field{"OnClick", &Clicker::onClick}}; }
};

enum class Mood { Calm, Wild };
// The unnamed Mood argument just selects the overload. A name outside the table is an error:
// Mood='Sad' gives "Mood: unknown name: Sad".
constexpr auto EnumNames(Mood) { return std::array{std::pair{"Calm", Mood::Calm}, std::pair{"Wild", Mood::Wild}}; }

class Panel : public Component {
public:
    std::string title;
    Handle<Label> okLabel;
    Handle<Object> buttons;
    Mood mood = Mood::Calm;
    std::string titleAtAwake;
    int oks = 0;
    void OnOk() { ++oks; }
    // Keeps the title as it stood on waking. If components woke before their fields were set, this
    // copy would be empty while title itself still looked right later.
    void Awake() override { titleAtAwake = title; }
    static constexpr auto Fields() {
        return std::tuple{Field{"Title", &Panel::title}, Field{"OkLabel", &Panel::okLabel},
                          Field{"Buttons", &Panel::buttons}, Field{"Mood", &Panel::mood}};
    }
    // Lets a layout refer to OnOk by its text name, as OnClick="OnOk" does.
    static constexpr auto Methods() { return std::tuple{Method{"OnOk", &Panel::OnOk}}; }
};

class Layouts : public ::testing::Test {
protected:
    // Runs before each test on a fresh scene and library, so the same component names are
    // registered again for every test in the process.
    void SetUp() override {
        RegisterSceneComponents();
        RegisterComponent<Label>("Label");
        RegisterComponent<Clicker>("Clicker");
        RegisterComponent<Panel>("Panel");
        library.Add("styles", R"(<Layout>
  <Style name="base" Size="20" Color="#fffaf0"/>
</Layout>)");
        library.Add("button", R"(<Layout>
  <Styles src="styles"/>
  <Object name="Button">
    <Clicker/>
    <Object name="Label"><Label Text="?" style="base"/></Object>
  </Object>
</Layout>)");
    }
    Scene scene;
    LayoutLibrary library;
};

TEST_F(Layouts, PiecesStylesReferencesAndMethodsByName) {
    // The Panel names "Buttons/Ok/Label" before that object appears in the text, and "Ok" is the
    // name given to the piece's root, so paths have to be resolved against the finished tree.
    library.Add("dialog", R"(<Layout>
  <Styles src="styles"/>
  <Style name="title" style="base" Size="48"/>
  <Object name="Dialog">
    <Panel Title="Wild places" OkLabel="Buttons/Ok/Label" Buttons="Buttons" Mood="Wild"/>
    <LayoutRect SizeDelta="800,600"/>
    <Object name="Heading"><Label Text="Hello" style="title" Color="#cf2f3c"/></Object>
    <Object name="Buttons" position="0,-200">
      <Piece src="button" name="Ok">
        <Clicker OnClick="OnOk"/>
        <Set path="Label"><Label Text="OK"/></Set>
      </Piece>
      <Piece src="button" name="Cancel" active="false"/>
    </Object>
  </Object>
</Layout>)");
    Object& dialog = library.Instantiate("dialog", scene.Root());
    auto& panel = dialog.Need<Panel>();
    EXPECT_EQ(panel.titleAtAwake, "Wild places") << "fields are set before anything wakes";
    EXPECT_EQ(panel.mood, Mood::Wild);
    EXPECT_EQ(panel.buttons.Get(), &dialog.At("Buttons"));
    EXPECT_EQ(panel.okLabel->text, "OK");
    EXPECT_EQ(panel.okLabel->size, 20) << "the piece's style";
    // The Set inside Ok changes that copy alone; Cancel keeps the "?" written in the piece.
    EXPECT_EQ(dialog.At("Buttons/Cancel/Label").Need<Label>().text, "?");
    EXPECT_FALSE(dialog.At("Buttons/Cancel").ActiveSelf());
    EXPECT_EQ(dialog.At("Buttons").LocalPosition(), Vec3(0, -200, 0));
    auto& heading = dialog.At("Heading").Need<Label>();
    // Size comes from "title", which overrides the 20 of its parent style "base". The colour
    // written on the label itself beats the #fffaf0 inherited through the style.
    EXPECT_EQ(heading.size, 48);
    EXPECT_EQ(heading.color, Color::Hex(0xcf2f3c));
    EXPECT_EQ(dialog.Rect()->Size(), Vec2(800, 600));
    EXPECT_EQ(dialog.At("Buttons/Ok").ComponentCount(), 1u) << "a piece's component is set, not added twice";

    // OnClick gives a method name and no target; the call reaches the Panel on Dialog, two levels
    // above the button.
    dialog.At("Buttons/Ok").Need<Clicker>().Click();
    EXPECT_EQ(panel.oks, 1);
    // The second copy of a piece is a copy of its own.
    EXPECT_NE(&dialog.At("Buttons/Ok/Label"), &dialog.At("Buttons/Cancel/Label"));
}

TEST_F(Layouts, ARectangleWithNoAnchoredPositionSitsOnItsAnchorsWhateverTheParentsPivot) {
    library.Add("corner", R"(<Layout>
  <Object name="Bar">
    <LayoutRect AnchorMin="0,0" AnchorMax="1,0" SizeDelta="0,176" Pivot="0.5,0"/>
    <Object name="Fill"><LayoutRect AnchorMin="0,0" AnchorMax="1,1" SizeDelta="0,0"/></Object>
    <Object name="Tag"><LayoutRect SizeDelta="40,40" Pivot="0,1"/></Object>
    <Object name="Placed" position="5,6,0"><LayoutRect SizeDelta="10,10"/></Object>
  </Object>
</Layout>)");
    Object& canvas = scene.Create("Canvas");
    canvas.Add<LayoutRect>().SetSizeDelta({1080, 1920});
    Object& bar = library.Instantiate("corner", canvas);
    // The bar is 176 high with its pivot on its bottom edge, at y = -960. A local position left at
    // 0 would put the fill's pivot on that edge instead of on its anchors, and the fill would miss
    // the range -960 to -784.
    auto corners = bar.At("Fill").Rect()->WorldCorners();
    EXPECT_EQ(corners[0].y, -960) << "the fill covers its parent";
    EXPECT_EQ(corners[1].y, -960 + 176);
    EXPECT_EQ(bar.At("Tag").Rect()->AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(bar.At("Placed").LocalPosition().XY(), Vec2(5, 6)) << "a written position stands";
}

TEST_F(Layouts, ABadLayoutNamesItsFileLineAndFaultAndLeavesNothingBehind) {
    // The message is searched for as a substring, so a case may give just the part that matters,
    // as the unclosed <Label> does with "bad.xml:3: ".
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"<Layout>\n<Object name='A'>\n<Lable/>\n</Object></Layout>", "bad.xml:3: unknown component <Lable>"},
        {"<Layout>\n<Object>\n\n<Label Txt='x'/></Object></Layout>", "bad.xml:4: Label has no field 'Txt'"},
        {"<Layout>\n<Object>\n<Label Size='big'/></Object></Layout>", "bad.xml:3: Size: not a whole number: 'big'"},
        {"<Layout>\n<Object>\n<Panel\n OkLabel='Nope'/></Object></Layout>", "bad.xml:3: no object at path 'Nope'"},
        {"<Layout>\n<Object>\n<Label style='loud'/></Object></Layout>", "bad.xml:3: unknown style 'loud'"},
        {"<Layout>\n<Object>\n<Label></Object></Layout>", "bad.xml:3: "},
        {"<Layout>\n<Object>\n<Piece src='missing'/></Object></Layout>", "bad.xml:3: layout 'missing' not found"},
        {"<Layout>\n<Object>\n<Piece src='../secret'/></Object></Layout>", "bad layout name '../secret'"},
        {"<Layout>\n<Object>\n<Panel Mood='Sad'/></Object></Layout>", "bad.xml:3: Mood: unknown name: Sad"},
        {"<Layout>\n<Object/>\n<Object/></Layout>", "bad.xml:3: a layout has one root object"},
        {"<Layout>\n<Piece src='loop'/></Layout>", "pieces nest too deep"},
    };
    // Includes itself, so instantiating it ends only through the limit on nesting depth.
    library.Add("loop", "<Layout><Piece src='loop'/></Layout>");
    for (const auto& c : cases) {
        try {
            // The same name is added again on each pass and must replace the earlier text, or
            // later cases would report an old fault. Either this call or Instantiate may throw, so
            // both stand inside the try.
            library.Add("bad", c.xml);
            library.Instantiate("bad", scene.Root());
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const ParseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Destruction waits for the end of a frame, so one step is run before counting what is left
    // under the root.
    scene.Step(0.016f);
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

}  // namespace
}  // namespace sol
