/*
 * Drives the widgets through a real scene: pointer, wheel and key input go in through
 * PointerInput, and the tests read back values, tints, positions and listener calls. The Widgets
 * fixture supplies the scene, its input and a root canvas, on which each test builds its own
 * objects. Most checks follow the input directly, while the scroll views also need scene steps,
 * because flinging and springing take time.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Register.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace sol {
namespace {

constexpr float kFrame = 1.0f / 60;

class Form : public Component {
public:
    int oks = 0;
    std::vector<bool> sounds;
    void OnOk() { ++oks; }
    void OnSound(bool on) { sounds.push_back(on); }
    // Pairs each method with the name a layout uses for it, which is how OnClick="OnOk" can reach
    // this component.
    static constexpr auto Methods() {
        return std::tuple{Method{"OnOk", &Form::OnOk}, Method{"OnSound", &Form::OnSound}};
    }
};

class Widgets : public ::testing::Test {
protected:
    Widgets() : input(PointerInput::Of(scene)) {
        // Registration comes before any test instantiates a layout, since the markup refers to
        // components, Form included, by name.
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterComponent<Form>("Form");
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
    }
    // Without a position the box sits in the middle of its parent. For a child of the canvas that
    // is where the pointer position {0, 0} lands, so tests can tap it there.
    Object& Box(Object& parent, std::string name, Vec2 size, Vec2 at = {}) {
        Object& o = parent.CreateChild(std::move(name));
        auto& rect = o.Add<LayoutRect>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        o.Add<Image>();
        return o;
    }
    void Tap(Vec2 at) {
        input.Press(scene, at);
        input.Release(scene, at);
    }
    // Must stay the first member: input and canvas are both initialised from it, and members are
    // built in the order they are declared.
    Scene scene;
    PointerInput& input;
    Object& canvas = scene.Create("Canvas");
};

TEST_F(Widgets, ButtonsCallTheirBoundMethodAndListenersAndShowThePress) {
    LayoutLibrary library;
    // The button gives only a method name. The component that has the method sits on the parent
    // object, not on the button's own.
    library.Add("form", R"(<Layout><Object name="Form"><Form/><LayoutRect SizeDelta="400,400"/>
        <Object name="Ok"><LayoutRect SizeDelta="200,100"/><Image/><Button OnClick="OnOk"/></Object>
      </Object></Layout>)");
    Object& form = library.Instantiate("form", canvas);
    auto& button = form.At("Ok").Need<Button>();
    int heard = 0;
    button.OnClick().Add([&] { ++heard; });
    input.Press(scene, {0, 0});
    EXPECT_EQ(form.At("Ok").Need<Image>().Tint(), (Color{0.78f, 0.78f, 0.78f, 1}));
    input.Release(scene, {0, 0});
    EXPECT_EQ(form.Need<Form>().oks, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(form.At("Ok").Need<Image>().Tint(), Color());

    form.Add<CanvasGroup>().SetInteractable(false);
    Tap({0, 0});
    // A press made by code must be held back just as the tap is, so heard stays at 1 after both.
    button.Press();
    EXPECT_EQ(heard, 1) << "a group that is not interactable holds its buttons";
}

// A dialog kept between openings holds its buttons through a group while it closes, and shows
// again with the group open: the buttons must look as they answer, not as they did when the
// dialog was hidden.
TEST_F(Widgets, ButtonsLookAsTheirGroupsAllow) {
    LayoutLibrary library;
    library.Add("form", R"(<Layout><Object name="Form"><CanvasGroup/><LayoutRect SizeDelta="400,400"/>
        <Object name="Ok"><LayoutRect SizeDelta="200,100"/><Image/><Button/></Object>
      </Object></Layout>)");
    Object& form = library.Instantiate("form", canvas);
    auto& group = form.Need<CanvasGroup>();
    const Image& image = form.At("Ok").Need<Image>();
    // The disabled look shares its grey with the pressed one and differs by its half alpha.
    const Color normal{}, disabled{0.78f, 0.78f, 0.78f, 0.5f};
    // The tint is read with no scene step in between, so the button has to follow its group at
    // once.
    group.SetInteractable(false);
    EXPECT_EQ(image.Tint(), disabled) << "held by its group";
    group.SetInteractable(true);
    EXPECT_EQ(image.Tint(), normal) << "free again";

    // The group is freed only after the form has been hidden and shown again, so the button must
    // still hear of the change after being inactive.
    group.SetInteractable(false);
    form.SetActive(false);
    form.SetActive(true);
    group.SetInteractable(true);
    EXPECT_EQ(image.Tint(), normal) << "hidden while held, shown, then freed";
}

TEST_F(Widgets, TogglesAndGroupsReportOnlyRealChanges) {
    Object& group = canvas.CreateChild("Group");
    auto& toggles = group.Add<ToggleGroup>();
    std::vector<std::string> heard;
    auto make = [&](std::string name, Vec2 at) -> Toggle& {
        auto& toggle = Box(group, name, {100, 100}, at).Add<Toggle>();
        toggle.SetGroup(&toggles);
        // The name is captured by value because the listener outlives this call; heard belongs to
        // the test and can be held by reference.
        toggle.OnValueChanged().Add([&heard, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
        return toggle;
    };
    Toggle& a = make("a", {-200, 0});
    Toggle& b = make("b", {200, 0});
    a.SetIsOn(true);
    a.SetIsOn(true);
    Tap({200, 0});
    // The second SetIsOn(true) adds no entry, and the tap on b switches a off before b reports
    // that it is on.
    EXPECT_EQ(heard, (std::vector<std::string>{"a on", "a off", "b on"}));
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    heard.clear();
    Tap({200, 0});
    EXPECT_TRUE(b.IsOn()) << "the last one on stays on";
    EXPECT_TRUE(heard.empty());
    toggles.SetAllowSwitchOff(true);
    Tap({200, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"b off"}));
    // The value changes but heard keeps its single "b off" entry.
    b.SetIsOnWithoutNotify(true);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Widgets, SlidersFollowThePointerAndMoveTheirFill) {
    Object& slider = Box(canvas, "Slider", {400, 40});
    Object& fill = Box(slider, "Fill", {0, 0});
    // The fill is stretched over the slider so that its anchors alone decide how much of the bar
    // it covers.
    fill.Rect()->Stretch();
    auto& bar = slider.Add<Slider>();
    std::vector<float> values;
    bar.OnValueChanged().Add([&](float v) { values.push_back(v); });
    // Set as a layout would: through the field list, then awake.
    struct Refs : FieldContext {
        Object* fill;
        Object* Resolve(std::string_view) override { return fill; }
        // Deferred steps can run at once, because the objects they refer to already exist.
        void Defer(std::function<void()> step) override { step(); }
    } refs;
    refs.fill = &fill;
    bar.Type().FindField("Fill")->parse(bar, "Fill", refs);
    bar.Type().FindField("Max")->parse(bar, "10", refs);
    bar.Type().FindField("WholeNumbers")->parse(bar, "true", refs);
    input.Press(scene, {100, 0});  // three quarters along
    // The bar spans -200 to 200, so 105 gives 305 / 400 of 10, about 7.6, and 120 gives exactly 8.
    // Both round to the 8 already reported, while 160 gives 360 / 400, which is 9.
    input.Move(scene, {105, 0});
    input.Move(scene, {120, 0});
    input.Move(scene, {160, 0});
    input.Release(scene, {160, 0});
    EXPECT_EQ(values, (std::vector<float>{8, 9})) << "7.5 rounds to 8, 8 is no change, then 9";
    // The fill's right anchor is the value's share of the range: 9 / 10, from the rounded value.
    EXPECT_FLOAT_EQ(fill.Rect()->AnchorMax().x, 0.9f);
    // Setting the value it already has must not notify.
    bar.SetValue(9);
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(Widgets, InputFieldsTakeUtf8TextAndEditWholeCharacters) {
    Object& field = Box(canvas, "Field", {600, 80});
    Object& label = field.CreateChild("Text");
    auto& text = label.Add<Text>();
    Object& hint = field.CreateChild("Hint");
    auto& placeholder = hint.Add<Text>();
    auto& edit = field.Add<InputField>();
    struct Refs : FieldContext {
        Object* text;
        Object* hint;
        // Only two paths are asked for here, so anything other than "Text" is taken as the hint.
        Object* Resolve(std::string_view path) override { return path == "Text" ? text : hint; }
        void Defer(std::function<void()> step) override { step(); }
    } refs;
    refs.text = &label;
    refs.hint = &hint;
    edit.Type().FindField("TextComponent")->parse(edit, "Text", refs);
    edit.Type().FindField("Placeholder")->parse(edit, "Hint", refs);
    (void)placeholder;
    std::vector<std::string> ended;
    edit.OnEndEdit().Add([&](const std::string& s) { ended.push_back(s); });

    input.TypeText("ignored");  // nothing has focus
    Tap({0, 0});
    EXPECT_TRUE(edit.IsFocused());
    input.TypeText("Привет ");
    input.TypeText("日本");
    input.TypeText("\xff\xfe");  // not UTF-8
    input.TypeText("\xc0\xaf");  // an overlong slash
    // Both malformed inputs are dropped whole and leave no replacement characters behind.
    EXPECT_EQ(edit.GetText(), "Привет 日本");
    EXPECT_EQ(text.Value(), "Привет 日本");
    EXPECT_FALSE(hint.ActiveSelf());
    // Backspace at the end removes 本, three bytes long, and Delete at the start removes П, two
    // bytes long. A cut by single bytes would leave broken text.
    input.PressKey(InputKey::Backspace);
    input.PressKey(InputKey::Home);
    input.PressKey(InputKey::Delete);
    EXPECT_EQ(edit.GetText(), "ривет 日");
    // The limit counts characters, not bytes: "ривет 日" has 7, so 9 leaves room for "ab" and the
    // rest of the typed text is cut off.
    edit.SetCharacterLimit(9);
    input.PressKey(InputKey::End);
    input.TypeText("abcdef");
    EXPECT_EQ(edit.GetText(), "ривет 日ab");
    input.PressKey(InputKey::Return);
    EXPECT_EQ(ended, (std::vector<std::string>{"ривет 日ab"}));
    EXPECT_FALSE(edit.IsFocused());
}

TEST_F(Widgets, ScrollViewsDragFlingSettleAndTakeTheWheel) {
    Object& view = Box(canvas, "View", {400, 400});
    Object& content = Box(view, "Content", {400, 1200});
    // Anchored and pivoted at its top edge, the content stands at y 0 when its start is in view,
    // and y grows as it scrolls on. The end is at 1200 - 400 = 800.
    content.Rect()->SetAnchors({0, 1}, {1, 1});
    content.Rect()->SetPivot({0.5f, 1});
    content.Rect()->SetSizeDelta({0, 1200});
    content.Rect()->SetAnchoredPosition({0, 0});
    auto& scroll = view.Add<ScrollView>();
    scroll.SetContent(&content);
    scene.Step(kFrame);

    input.Press(scene, {0, 0});
    for (int i = 1; i <= 5; ++i) {
        // Each frame moves 40 units, or 2400 a second, which leaves the fling well above the 1000
        // expected below. The first move is used up in starting the drag, so 200 units of pointer
        // travel shift the content by 160.
        input.Move(scene, {0, 40.0f * i});
        scene.Step(kFrame);
    }
    // The drag counts from where it began, past the threshold.
    EXPECT_EQ(content.Rect()->AnchoredPosition().y, 160);
    input.Release(scene, {0, 200});
    float speed = scroll.Velocity().y;
    EXPECT_GT(speed, 1000) << "a fling keeps going";
    scene.Step(kFrame);
    float after = content.Rect()->AnchoredPosition().y;
    EXPECT_GT(after, 160);
    EXPECT_LT(scroll.Velocity().y, speed) << "and slows";
    // Ten seconds of frames, enough for the fling to die down and for any overshoot to spring
    // back.
    for (int i = 0; i < 600; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(scroll.Velocity(), Vec2());
    EXPECT_LE(content.Rect()->AnchoredPosition().y, 800.5f) << "settled within the content's end";

    scroll.SetNormalizedPosition({0, 1});
    EXPECT_NEAR(content.Rect()->AnchoredPosition().y, 0, 1e-3f);
    input.Wheel(scene, {0, 0}, {0, 2});
    EXPECT_NEAR(content.Rect()->AnchoredPosition().y, 100, 1e-3f);
    // The normalized position runs from 1 at the top to 0 at the end, so 100 of 800 units gives 1
    // - 0.125 = 0.875.
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.875f, 1e-4f);
}

// A list at rest works out where its content stands only after the content or the view
// moved or changed size: a hidden list under an open screen costs its ticks nothing. Moved by
// its owner, the content is still held inside the view and heard of.
TEST_F(Widgets, AScrollViewAtRestLooksAtItsBoundsOnlyAfterItsContentOrViewChanged) {
    Object& view = Box(canvas, "View", {400, 400});
    Object& content = Box(view, "Content", {400, 1200});
    content.Rect()->SetAnchors({0, 1}, {1, 1});
    content.Rect()->SetPivot({0.5f, 1});
    content.Rect()->SetSizeDelta({0, 1200});
    auto& scroll = view.Add<ScrollView>();
    scroll.SetContent(&content);
    std::vector<float> heard;
    // Records where the content stands at the moment of each notice, not the value passed in.
    scroll.OnValueChanged().Add([&](Vec2) { heard.push_back(content.Rect()->AnchoredPosition().y); });
    for (int i = 0; i < 10; ++i)
        scene.Step(kFrame);
    // The first ten frames let the view take in its new content, so the baseline is read only once
    // it is at rest.
    int looks = scroll.BoundsLooks();
    for (int i = 0; i < 60; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(scroll.BoundsLooks(), looks) << "nothing moved";

    // Past the content's end, put there by code: it is heard and springs back.
    content.Rect()->SetAnchoredPosition({0, 1000});
    for (int i = 0; i < 120; ++i)
        scene.Step(kFrame);
    EXPECT_FALSE(heard.empty());
    // The content was put 200 units past its end, and two seconds of frames bring it back to 1200
    // - 400 = 800.
    EXPECT_NEAR(content.Rect()->AnchoredPosition().y, 800, 0.5f);
    EXPECT_EQ(scroll.Velocity(), Vec2());

    // Once the spring has come to rest, so does the list; a taller view then shows more of the
    // content, and it springs back to the new end.
    scene.Step(kFrame);
    looks = scroll.BoundsLooks();
    for (int i = 0; i < 30; ++i)
        scene.Step(kFrame);
    EXPECT_EQ(scroll.BoundsLooks(), looks) << "at rest again";
    view.Rect()->SetSizeDelta({400, 600});
    for (int i = 0; i < 120; ++i)
        scene.Step(kFrame);
    EXPECT_GT(scroll.BoundsLooks(), looks);
    // With the view 600 high the end moves to 1200 - 600 = 600, so content resting at 800 is out
    // of bounds though nobody moved it.
    EXPECT_NEAR(content.Rect()->AnchoredPosition().y, 600, 0.5f);
}

}  // namespace
}  // namespace sol
