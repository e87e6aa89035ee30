/*
 * Drives a form through opening, orientation switches, group depth changes, closing, language
 * changes and hot-fix initialisation, and checks the poses, sorting orders, texts and clicks that
 * result. The fixture wires a scene, a canvas, the event, localization and UI components and two
 * groups together through static entry points, so a test acts on one live form. A test usually
 * opens the form, changes some global state, pushes a notification, steps frames so that the
 * change arrives, and then looks at the objects. Tests of the group helper alone build a bare
 * scene and register the components themselves.
 */
#include <gtest/gtest.h>

#include "SwitchRecord.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/Register.h"
#include "framework/ui/UGuiFormBase.h"
#include "framework/ui/UGuiFormHBase.h"
#include "framework/ui/UGuiGroupHelper.h"
#include "framework/ui/UIExtensionBase.h"
#include "framework/ui/UILocalization.h"
#include "framework/ui/UIOrientation.h"
#include "framework/ui/UIScreen.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "support/LogWatch.h"

namespace sol {
namespace {

// Seconds in one simulated frame. The timing checks count in it: 20 frames are a third of a second
// and 60 are one second.
constexpr float kFrame = 1.0f / 60;

/// A screen as the game writes one: it follows orientation changes through its layout switch.
class SwitchForm : public UGuiFormBase {
public:
    int orientations = 0;
    int clicks = 0;
    // The base initialisation runs first, then the click counter is wired to the control at path
    // "Menu". The listener captures this, so the counts belong to this one form object, which the
    // tests keep using after it has been closed and reopened.
    void OnInit(const Value& userData) override {
        UGuiFormBase::OnInit(userData);
        AddButtonListener("Menu", [this] { ++clicks; });
    }
    // The orientation arrives as the integer that was pushed with the notification. Any value
    // other than LANDSCAPE takes the portrait branch. The switch is started as a routine, so
    // callers step a few frames before they check positions.
    void OnOrientationChanged(int orientation) override {
        ++orientations;
        auto& switcher = Need<UIOrientation>();
        StartRoutine(orientation == static_cast<int>(Orientation::LANDSCAPE) ? switcher.OnLandscape()
                                                                             : switcher.OnPortrait());
    }
};

// The numbers let a wrong choice show up. The second LANDSCAPE "Menu" is 10 by 10 at the origin,
// so picking it instead of the first gives a different pose. The "Menu" under LANDSCAPE/LEFT is
// also 10 by 10, so a hand switch that copied sizes would shrink the control. "Inner" sorts at 15
// against the form's 5, a distance of 10 that has to survive depth changes.
constexpr const char* kSwitchLayout = R"(<Layout><Object name="Switch"><SwitchForm/><UIOrientation/>
  <Canvas SortingOrder="5"/>
  <Object name="BgImage"><LayoutRect AnchorMin="0,0" AnchorMax="1,1" SizeDelta="0,0"/><Image/></Object>
  <Object name="Menu"><LayoutRect SizeDelta="120,120" AnchoredPosition="-300,800"/><Image/><Button/></Object>
  <Object name="Inner"><Canvas OverrideSorting="true" SortingOrder="15"/></Object>
  <Object name="Title"><LayoutRect/><Text/><UILocalization Key="title"/></Object>
  <Object name="PORTRAIT">
    <Object name="Menu"><LayoutRect SizeDelta="120,120" AnchoredPosition="-300,800"/></Object>
    <Object name="LEFT"><Object name="Menu"><LayoutRect SizeDelta="120,120" AnchoredPosition="300,800"/></Object></Object>
  </Object>
  <Object name="LANDSCAPE">
    <Object name="Menu"><LayoutRect SizeDelta="200,150" AnchoredPosition="-800,400"/></Object>
    <Object name="Menu"><LayoutRect SizeDelta="10,10" AnchoredPosition="0,0"/></Object>
    <Object name="LEFT"><Object name="Menu"><LayoutRect SizeDelta="10,10" AnchoredPosition="800,400"/></Object></Object>
  </Object>
</Object></Layout>)";

class Forms : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, so the scene exists before the
    // pointer input is taken from it.
    Forms() : input(PointerInput::Of(scene)) {
        // The layout text names its components by tag, so the types have to be registered before a
        // form is built from it. The tag SwitchForm matches the name given here.
        RegisterSceneComponents();
        RegisterUiComponents();
        RegisterFrameworkUiComponents();
        RegisterComponent<SwitchForm>("SwitchForm");
        canvas.Add<Canvas>();
        canvas.Add<CanvasScaler>();
        // The entry points are static while the test framework builds a new fixture for each test,
        // so they are pointed at this fixture's own components every time.
        GameEntryBase::Event = &events;
        GameEntryBase::UI = &ui;
        GameEntryBase::Localization = &localization;
        localization.SetLanguage(Language::English);
        Say("Wild places");
        UIScreen::SetSize({1080, 1920});
        // The query reads the member when it is asked, so a test can change the answer by
        // assigning notch.
        UIScreen::SetNotchQuery([this] { return notch; });
        layouts.Add(UIComponent::LayoutNameOf(SwitchAsset()), kSwitchLayout);
        ui.AddUIGroup("Default", 2);
        ui.AddUIGroup("Third", 3);
        // The group's helper hears its depth as the UI component sets it.
        for (auto* group : canvas.Children()) {
            // A group object is named with a prefix, so "UI Group - Third" gives "Third", which is
            // the name the depth is looked up by. The loop relies on the canvas having no children
            // but the groups at this point, since substr throws on a name shorter than the prefix.
            std::string name = group->Name().substr(std::string("UI Group - ").size());
            group->Add<UGuiGroupHelper>().SetDepth(ui.GroupDepth(name));
        }
    }
    // The body runs before the members are destroyed, so the UI and localization pointers are
    // cleared while their targets still exist.
    ~Forms() override {
        GameEntryBase::UI = nullptr;
        GameEntryBase::Localization = nullptr;
        UIExtensionBase::Init();
    }
    // Advances the UI, the events and the scene by the same number of frames. Notifications,
    // routines, fades and waits progress only through this call, so a test chooses the count to
    // land before or after a moment it wants to check.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ui.Update(kFrame, kFrame);
            events.Update();
            scene.Step(kFrame);
        }
    }
    // Replaces the text behind the key "title". It tells no form about the change; a test pushes
    // the "Language" notification, reopens the form or calls its Localization afterwards.
    void Say(std::string_view title) {
        localization.RemoveAllRawStrings();  // the fixture's only string
        localization.AddRawString("title", title);
    }
    // Presses and releases at one point with no frame in between, so the click counters can be
    // checked straight after it.
    void Tap(Vec2 at) {
        input.Press(scene, at);
        input.Release(scene, at);
    }
    // Opens the form for the first time and returns it once it has loaded. The second request
    // comes before any frame has run, while the first is still loading, and two frames then finish
    // the load. Later openings in a test call OpenSwitchRecord directly, because the pooled form
    // opens without waiting.
    SwitchForm& OpenSwitch() {
        auto id = OpenSwitchRecord(ui);
        EXPECT_TRUE(id.has_value());
        EXPECT_FALSE(OpenSwitchRecord(ui).has_value()) << "a loading single form is refused";
        Frames(2);
        auto* form = dynamic_cast<SwitchForm*>(ui.GetUIForm(*id));
        EXPECT_NE(form, nullptr);
        return *form;
    }

    // The declaration order matters: the canvas is created in the scene, localization takes the
    // events and resources, and the UI takes the canvas, layouts and events. Destruction runs the
    // other way, so the UI goes before the things it was given.
    Scene scene;
    PointerInput& input;
    Object& canvas = scene.Create("Canvas");
    LayoutLibrary layouts;
    EventComponent events;
    ResourceComponent resources{events};
    LocalizationComponent localization{events, resources};
    UIComponent ui{canvas, layouts, events};
    bool notch = true;
};

TEST_F(Forms, NotchedPortraitInsetsTheFormAndTheBackgroundReachesBack) {
    SwitchForm& form = OpenSwitch();
    EXPECT_TRUE(form.IsIphoneXDevice());
    // The form's top edge is drawn in by 64 and the background's is pushed out by 64 relative to
    // the form. The two cancel out, so the background's top meets the canvas's top.
    EXPECT_EQ(form.Owner().Rect()->OffsetMax(), Vec2(0, -64));
    auto& bg = *form.Owner().At("BgImage").Rect();
    EXPECT_EQ(bg.OffsetMax(), Vec2(0, 64));
    EXPECT_FLOAT_EQ(bg.WorldCorners()[2].y, canvas.Rect()->WorldCorners()[2].y) << "the background reaches the edge";
    EXPECT_EQ(form.Owner().At("Title").Need<Text>().Value(), "Wild places");

    // In landscape the notch is not asked and the last answer stays.
    notch = false;
    // The notch answer is now false, so a fresh query would turn the flag off. The flag staying
    // true shows that the query was not made.
    UIScreen::SetSize({1920, 1080});
    form.OpeniPhoneX(*form.Owner().Rect());
    EXPECT_TRUE(form.IsIphoneXDevice());
    // Nor in portrait turned upside down, where the notch is at the bottom.
    UIScreen::SetSize({1080, 1920});
    // The size is portrait again, so only the upside-down flag can be what keeps the old answer.
    UIScreen::SetUpsideDown(true);
    form.OpeniPhoneX(*form.Owner().Rect());
    EXPECT_TRUE(form.IsIphoneXDevice());
    UIScreen::SetUpsideDown(false);
    form.OpeniPhoneX(*form.Owner().Rect());
    EXPECT_FALSE(form.IsIphoneXDevice()) << "upright again, the notch is asked";
}

TEST_F(Forms, TheFormSwitchesTemplatesAndHandsAndTapsLandOnTheMovedControl) {
    SwitchForm& form = OpenSwitch();
    Object& menu = form.Owner().At("Menu");
    // Kept as a value, because the control moves away and this point is tapped again later to show
    // that nothing is there.
    Vec2 portrait = menu.WorldPosition().XY();
    Tap(portrait);
    EXPECT_EQ(form.clicks, 1);

    // The screen size and the canvas scaler are set separately, so both have to change before the
    // notification is pushed. The three frames afterwards cover its delivery and the routine that
    // the form starts.
    UIScreen::SetSize({1920, 1080});
    canvas.Need<CanvasScaler>().SetScreenSize({1920, 1080});
    QXNotification::Push(nullptr, 90000, "Orientation", Value(static_cast<int>(Orientation::LANDSCAPE)));
    Frames(3);
    EXPECT_EQ(form.orientations, 1);
    auto& switcher = form.Need<UIOrientation>();
    EXPECT_EQ(switcher.GetOrientation(), Orientation::LANDSCAPE);
    Vec2 landscape = form.Owner().At("LANDSCAPE/Menu").WorldPosition().XY();
    EXPECT_EQ(menu.WorldPosition().XY(), landscape) << "the first template node of a path wins";
    EXPECT_EQ(menu.Rect()->SizeDelta(), Vec2(200, 150));
    Tap(portrait);
    EXPECT_EQ(form.clicks, 1) << "nothing is left where the control was";
    Tap(landscape);
    EXPECT_EQ(form.clicks, 2);

    // Works within the call, with no frames needed. The template puts the control at x 800 instead
    // of -800, and the size stays 200 by 150 although the LEFT node says 10 by 10.
    switcher.DoLeft();
    Vec2 left = form.Owner().At("LANDSCAPE/LEFT/Menu").WorldPosition().XY();
    EXPECT_EQ(menu.WorldPosition().XY(), left);
    EXPECT_EQ(menu.Rect()->SizeDelta(), Vec2(200, 150)) << "a hand moves positions only";
    Tap(left);
    EXPECT_EQ(form.clicks, 3);

    // Back to portrait: the orientation's pose again, the hand to be applied anew.
    UIScreen::SetSize({1080, 1920});
    canvas.Need<CanvasScaler>().SetScreenSize({1080, 1920});
    QXNotification::Push(nullptr, 90000, "Orientation", Value(static_cast<int>(Orientation::PORTRAIT)));
    Frames(3);
    // The control is at x -300 again and not at the 300 of PORTRAIT/LEFT, so the earlier left hand
    // did not carry over. The next call applies it from the portrait templates.
    EXPECT_EQ(menu.WorldPosition().XY(), form.Owner().At("PORTRAIT/Menu").WorldPosition().XY());
    switcher.DoLeft();
    Tap(form.Owner().At("PORTRAIT/LEFT/Menu").WorldPosition().XY());
    EXPECT_EQ(form.clicks, 4);
}

TEST(GroupCanvas, TheGroupRootCoversItsParentAndSortsInTheBandOfItsDepth) {
    RegisterSceneComponents();
    RegisterUiComponents();
    Scene scene;
    Object& root = scene.Create("Forms");
    root.Add<Canvas>();
    Object& group = root.CreateChild("UI Group - Third");
    auto& rect = group.Add<LayoutRect>();
    // The anchors, position, size and z are set to values that differ from the expected ones, so
    // the checks after the step prove that the helper's start resets them.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({300, 400});
    group.SetWorldPosition({0, 0, 7});
    auto& helper = group.Add<UGuiGroupHelper>();
    Canvas* canvas = group.Get<Canvas>();
    ASSERT_NE(canvas, nullptr) << "the group root gets a canvas of its own";
    EXPECT_EQ(helper.CachedCanvas(), canvas);
    EXPECT_EQ(canvas->SortingOrder(), 0) << "depth 0 sorts at 0";
    // Takes effect inside the call: depth 3 gives 3 * 10000 = 30000, before any frame has run.
    helper.SetDepth(3);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 3 * 10000);
    canvas->SetSortingOrder(1);  // whatever happened between, the start applies the depth again
    scene.Step(1.0f / 60);
    EXPECT_EQ(canvas->SortingOrder(), 3 * 10000);
    EXPECT_EQ(rect.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(rect.SizeDelta(), Vec2(0, 0));
    EXPECT_EQ(group.WorldPosition().z, 0);
    helper.SetDepth(1);
    EXPECT_EQ(canvas->SortingOrder(), 10000) << "a later depth applies at once";
}

/// The band, not the order of the groups in the tree, decides which form is on top.
TEST(GroupCanvas, ADeeperGroupTakesThePointerAboveAShallowerOneWhateverTheTreeOrder) {
    RegisterSceneComponents();
    RegisterUiComponents();
    Scene scene;
    Object& root = scene.Create("Forms");
    root.Add<Canvas>();
    root.Add<LayoutRect>().SetSizeDelta({1080, 1920});
    // The deeper group is created first, so tree order alone would put the shallow one in front.
    // Depths 2 and 1 give bands 20000 and 10000, which reverses that.
    Object& deep = root.CreateChild("UI Group - Deep");
    Object& shallow = root.CreateChild("UI Group - Shallow");
    deep.Add<UGuiGroupHelper>().SetDepth(2);
    shallow.Add<UGuiGroupHelper>().SetDepth(1);
    Object& deepForm = deep.CreateChild("Form");
    deepForm.Add<LayoutRect>().Stretch();
    auto& deepImage = deepForm.Add<Image>();
    Object& shallowForm = shallow.CreateChild("Form");
    shallowForm.Add<LayoutRect>().Stretch();
    shallowForm.Add<Image>();
    // Runs the helpers' start, which stretches the group roots over their parent, so that both
    // stretched images lie under the point being tested.
    scene.Step(kFrame);
    EXPECT_EQ(PointerInput::Of(scene).Raycast(scene, {0, 0}), &deepImage);
}

TEST_F(Forms, AGroupGivenANewDepthMovesItsCanvasAndItsFormsToTheNewBand) {
    SwitchForm& form = OpenSwitch();
    // Adding a group under a name that already exists changes its depth. The form moves from 20005
    // to 50005 within the call, keeping its own 5.
    ui.AddUIGroup("Default", 5);
    EXPECT_EQ(canvas.At("UI Group - Default").Need<Canvas>().SortingOrder(), 5 * UGuiGroupHelper::DepthFactor);
    EXPECT_EQ(form.Depth(), 5 + 5 * 10000);
    ui.AddUIGroup("Default", 5);  // the same depth again: nothing moves
    EXPECT_EQ(form.Depth(), 5 + 5 * 10000);
}

TEST_F(Forms, SortingOrdersFollowGroupAndPlaceAndNestedCanvasesKeepTheirDistance) {
    SwitchForm& form = OpenSwitch();
    EXPECT_EQ(form.OriginalDepth(), 5);
    EXPECT_EQ(form.Depth(), 5 + 2 * 10000);
    auto& inner = form.Owner().At("Inner").Need<Canvas>();
    EXPECT_EQ(inner.SortingOrder(), 15 + 2 * 10000);
    // The place adds 100 per step: 5 + 20000 + 300 = 20305. The next call gives 20405 and not
    // 20705, so the order is worked out from the original depth rather than added to the last
    // result.
    form.OnDepthChanged(2, 3);
    EXPECT_EQ(form.Depth(), 5 + 2 * 10000 + 3 * 100);
    form.OnDepthChanged(2, 4);
    EXPECT_EQ(form.Depth(), 5 + 2 * 10000 + 4 * 100);
    EXPECT_EQ(inner.SortingOrder(), form.Depth() + 10);
    Frames(1);
    EXPECT_EQ(canvas.At("UI Group - Third").Need<Canvas>().SortingOrder(), 3 * UGuiGroupHelper::DepthFactor);
}

TEST_F(Forms, ClosingAtOnceAfterAWaitOrWithAFade) {
    SwitchForm& form = OpenSwitch();
    int ran = 0;
    // With no wait the form closes inside the call. The reference stays usable because a closed
    // form is pooled, and the next opening brings back the same object.
    form.WaitClose(0, [&] { ++ran; });
    EXPECT_FALSE(form.IsOpen());
    EXPECT_EQ(ran, 0) << "a wait of 0 skips the action";

    ASSERT_TRUE(OpenSwitchRecord(ui).has_value());
    EXPECT_TRUE(form.IsOpen()) << "the pooled form opens inside the call";
    // Adds 1 if the form is still open and 100 if it is not, so a final count of 1 proves both
    // that the action ran once and that it ran before the close. The wait of 0.5 seconds ends
    // between the checks at 20 frames (0.33 s) and 40 frames (0.67 s).
    form.WaitClose(0.5f, [&] { ran += form.IsOpen() ? 1 : 100; });
    Frames(20);
    EXPECT_TRUE(form.IsOpen());
    Frames(20);
    EXPECT_FALSE(form.IsOpen());
    EXPECT_EQ(ran, 1) << "the action runs just before the form closes";

    OpenSwitchRecord(ui);
    EXPECT_EQ(form.GetCanvasGroup()->Alpha(), 1);
    // The leaving flag is set at once while the fade takes frames. At 12 frames (0.2 s) the alpha
    // is partway, at 32 (0.53 s) it is 0 with the form still open, and by 62 (1.03 s) the form has
    // closed.
    form.Close(false);
    EXPECT_TRUE(form.IsLeave);
    Frames(12);
    EXPECT_GT(form.GetCanvasGroup()->Alpha(), 0);
    EXPECT_LT(form.GetCanvasGroup()->Alpha(), 1);
    Frames(20);
    EXPECT_EQ(form.GetCanvasGroup()->Alpha(), 0);
    EXPECT_TRUE(form.IsOpen()) << "it closes one second after the call";
    Frames(30);
    EXPECT_FALSE(form.IsOpen());
    UIExtensionBase::CloseUIForm(ui, form);  // closing a closed form does nothing
}

TEST_F(Forms, TextsFollowLanguagesHeardWhileOpenAndCaughtUpAtTheNextOpening) {
    SwitchForm& form = OpenSwitch();
    Text& title = form.Owner().At("Title").Need<Text>();
    localization.SetLanguage(Language::French);
    Say("Lieux sauvages");
    QXNotification::Push(nullptr, 90000, "Language");
    Frames(1);
    EXPECT_EQ(title.Value(), "Lieux sauvages");

    form.Close(true);
    localization.SetLanguage(Language::German);
    Say("Wildnis");
    QXNotification::Push(nullptr, 90000, "Language");
    Frames(1);
    EXPECT_EQ(title.Value(), "Lieux sauvages") << "a closed form hears nothing";
    // No frame runs between this call and the check, so the text is brought up to date during the
    // opening itself.
    OpenSwitchRecord(ui);
    EXPECT_EQ(title.Value(), "Wildnis");

    // A text made later is followed only once registered.
    Object& late = form.Owner().CreateChild("Late");
    late.Add<LayoutRect>();
    late.Add<Text>();
    late.Add<UILocalization>().SetKey("title");
    localization.SetLanguage(Language::English);
    Say("Wild places");
    // Refreshes the texts the form has registered. The late one keeps "Wildnis" although the
    // language is now English, until ReLocalization registers it and updates it in the same call.
    form.Localization();
    EXPECT_EQ(late.Need<Text>().Value(), "Wildnis");
    form.ReLocalization(late.Need<UILocalization>());
    EXPECT_EQ(late.Need<Text>().Value(), "Wild places");

    test::ExpectErrorLog("Key is null or empty!");
    late.Need<UILocalization>().SetKey("");
}

TEST_F(Forms, WiringFindsControlsByPathAndAddsPlainButtons) {
    SwitchForm& form = OpenSwitch();
    // The last argument asks for a button to be added where there is none, but it cannot help when
    // the path finds no object. "Title" exists and has no button, and without that argument the
    // result is null too.
    EXPECT_EQ(form.AddButtonListener(
                  "Nowhere", [] {}, true),
              nullptr);
    EXPECT_EQ(form.AddButtonListener("Title", [] {}), nullptr);
    int taps = 0;
    Button* added = form.AddButtonListener(
        "BgImage", [&] { ++taps; }, true);
    ASSERT_NE(added, nullptr);
    Image& bg = form.Owner().At("BgImage").Need<Image>();
    // The point lies on the background and well away from "Menu", which is centred at (-300, 800).
    // Press and release are separate here, so the tint can be read while the button is held down.
    input.Press(scene, {0, -500});
    EXPECT_EQ(bg.Tint(), Color()) << "an added button does not change its look when pressed";
    input.Release(scene, {0, -500});
    EXPECT_EQ(taps, 1);
}

TEST_F(Forms, AnIdWithoutARecordOpensFindsAndClosesNothing) {
    // The framework's own table of base records is never filled, so its ids name no form.
    SwitchForm& form = OpenSwitch();
    constexpr int kUnknown = 7;
    EXPECT_FALSE(UIExtensionBase::OpenUIForm(ui, kUnknown).has_value());
    EXPECT_FALSE(UIExtensionBase::HasUIForm(ui, kUnknown));
    EXPECT_EQ(UIExtensionBase::GetUIFormBase(ui, kUnknown), nullptr);
    // Closing an id that names no form must leave the open one alone, which the next check
    // confirms.
    UIExtensionBase::CloseUIForm(ui, kUnknown);
    EXPECT_TRUE(form.IsOpen());
    EXPECT_FALSE(UIExtensionBase::IsShowForm());
}

TEST_F(Forms, HotFixFormsInitOnceFromTheirNameAndComeToTheFront) {
    SwitchForm& below = OpenSwitch();
    Object& object = canvas.At("UI Group - Default").CreateChild("Hot");
    // The form is added by hand under the group instead of being loaded from a layout, so its
    // initialisation is called directly.
    auto& hot = object.Add<UGuiFormHBase>();
    (void)below;
    hot.OnHotfixInit("ShopForm", Value(3));
    EXPECT_EQ(hot.HotfixName(), "ShopForm");
    // The type name is the form name with a dot in front. The repeated call below must not replace
    // either of them.
    EXPECT_EQ(hot.HotfixTypeName(), ".ShopForm");
    EXPECT_EQ(hot.GetHotfixInstance(), nullptr);
    EXPECT_EQ(hot.GetCanvasGroup()->Alpha(), 1);
    hot.OnHotfixInit("Other", Value(4));
    EXPECT_EQ(hot.HotfixName(), "ShopForm") << "a second call does nothing";
}

}  // namespace
}  // namespace sol
