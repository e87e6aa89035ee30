/*
 * Tests the life of a form: its notch inset, rotation, closing and waiting, reuse, and its place
 * in a group. Forms are opened through UIExtension and observed through a probe, with frames
 * stepped by hand so that delays can be checked from both sides. A closed form is kept and the
 * next open takes the same instance, which is why the tests go on using one reference across
 * closes and can count its calls. The first open of a form needs a frame to load; a reopen happens
 * inside the call.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/Orientation.h"
#include "framework/ui/UGuiGroupHelper.h"
#include "framework/ui/UIScreen.h"
#include "game/forms/UIExtension.h"

namespace sol::game::test {
namespace {

// The order 4 is what OriginalDepth must report. The image is stretched over the form with zero
// offsets, so an offset read back later was put there by the form.
constexpr const char* kBackground =
    R"(<Canvas SortingOrder="4"/><Object name="bgImage"><LayoutRect AnchorMin="0,0" AnchorMax="1,1" SizeDelta="0,0"/></Object>)";

class GameForms : public FormsFixture {
protected:
    GameForms() { AddProbeLayout(UIFormId::GameMenuForm, kBackground); }
    // The frame between the request and the lookup lets the layout load; the probe can be found
    // only after that.
    ProbeForm& Open() {
        EXPECT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm).has_value());
        Frames(1);
        ProbeForm* form = Probe(UIFormId::GameMenuForm);
        EXPECT_NE(form, nullptr);
        return *form;
    }
    // The screen size changes before the event goes out, so a listener that reads the screen sees
    // the new shape. The frame afterwards lets the pushed event arrive.
    void Rotate(Orientation to) {
        UIScreen::SetSize(to == Orientation::PORTRAIT ? Vec2{1080, 1920} : Vec2{1920, 1080});
        QXNotification::Push(nullptr, 90000, "Orientation", Value(static_cast<int>(to)));
        Frames(1);
    }
};

TEST_F(GameForms, TheNotchInsetsTheFormOnceAndRaisesItsBackgroundTwice) {
    UIScreen::SetNotchQuery([] { return true; });
    ProbeForm& form = Open();
    EXPECT_EQ(form.Owner().Rect()->OffsetMax(), Vec2(0, -64));
    // The background hangs under a form whose top has come down by 64. Raising it by 2 * 64 = 128
    // carries it 64 beyond the form's original top edge.
    EXPECT_EQ(form.Owner().At("bgImage").Rect()->OffsetMax(), Vec2(0, 128));
    EXPECT_EQ(form.OriginalDepth(), 4);

    Rotate(Orientation::LANDSCAPE);
    EXPECT_EQ(form.Owner().Rect()->OffsetMax(), Vec2(0, 0));
    EXPECT_EQ(form.Owner().At("bgImage").Rect()->OffsetMax(), Vec2(0, 128)) << "the background stays";
    Rotate(Orientation::PORTRAIT);
    EXPECT_EQ(form.Owner().Rect()->OffsetMax(), Vec2(0, -64));
}

TEST_F(GameForms, WithoutANotchOrInLandscapeNothingMoves) {
    ProbeForm& plain = Open();
    EXPECT_EQ(plain.Owner().Rect()->OffsetMax(), Vec2(0, 0));
    EXPECT_EQ(plain.Owner().At("bgImage").Rect()->OffsetMax(), Vec2(0, 0));

    // Initialised in landscape on a notched device: no inset; turning upright insets the form
    // but leaves the background where it was laid out.
    UIScreen::SetNotchQuery([] { return true; });
    UIScreen::SetSize({1920, 1080});
    // A second form id is used because the first form has already been laid out without a notch,
    // and this case needs one initialised in landscape.
    AddProbeLayout(UIFormId::GameSettingForm, kBackground);
    UIExtension::OpenUIForm(ui, UIFormId::GameSettingForm);
    Frames(1);
    ProbeForm& turned = *Probe(UIFormId::GameSettingForm);
    EXPECT_EQ(turned.Owner().Rect()->OffsetMax(), Vec2(0, 0));
    Rotate(Orientation::PORTRAIT);
    EXPECT_EQ(turned.Owner().Rect()->OffsetMax(), Vec2(0, -64));
    EXPECT_EQ(turned.Owner().At("bgImage").Rect()->OffsetMax(), Vec2(0, 0));
}

// Covers the three roads to a close in turn, on one instance. The frame counts stand on either
// side of each delay: 50 and 62 frames around one second, 110 and 125 around two.
TEST_F(GameForms, ClosingAtOnceLaterOrAfterAWait) {
    ProbeForm& form = Open();
    form.Close(true);
    EXPECT_FALSE(form.IsOpen()) << "in the same frame";
    EXPECT_TRUE(form.IsLeave);

    // The closed instance opens again inside this call, so the flag can be checked without a
    // frame.
    UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm);
    EXPECT_FALSE(form.IsLeave) << "opening clears it";
    form.Close(false);
    Frames(50);
    EXPECT_TRUE(form.IsOpen());
    EXPECT_EQ(form.GetCanvasGroup()->Alpha(), 0) << "faded out first";
    Frames(12);
    EXPECT_FALSE(form.IsOpen()) << "closed one second after the call";

    UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm);
    int ran = 0;
    form.WaitClose(0, [&] { ++ran; });
    EXPECT_FALSE(form.IsOpen());
    EXPECT_EQ(ran, 0) << "a wait of 0 never runs the action";

    UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm);
    // Adds 1 when the form is still open and 100 when it is not, so a total of 1 proves both that
    // the action ran once and that it ran before the close.
    form.WaitClose(2, [&] { ran += form.IsOpen() ? 1 : 100; });
    Frames(110);
    EXPECT_TRUE(form.IsOpen());
    Frames(15);
    EXPECT_FALSE(form.IsOpen());
    EXPECT_EQ(ran, 1) << "the action runs just before the close";
}

TEST_F(GameForms, ACloseCancelsAPendingWaitAndTheFormClosesOnce) {
    ProbeForm& form = Open();
    int ran = 0;
    form.WaitClose(0.5f, [&] { ++ran; });
    form.Close(true);
    UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm);
    // Sixty frames outlast the wait of 0.5 s, so a wait that had survived the close would have
    // shut the reopened form by now.
    Frames(60);
    EXPECT_TRUE(form.IsOpen()) << "the cancelled wait does not close the reopened form";
    EXPECT_EQ(ran, 0);

    // OpenWait runs its action after the wait and leaves the form alone.
    form.StartRoutine(form.OpenWait(0.25f, [&] { ++ran; }));
    Frames(20);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(form.IsOpen());
}

TEST_F(GameForms, AClosedFormIsRecycledBeforeItOpensAgain) {
    ProbeForm& form = Open();
    form.Close(true);
    EXPECT_EQ(form.recycles, 0) << "closed, not yet taken again";
    UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm);
    // The recycle comes with the next open, not with the close, and a single init shows that no
    // second instance was made.
    EXPECT_EQ(form.calls, "open close recycle open ");
    EXPECT_EQ(form.inits, 1);
}

TEST_F(GameForms, AFormInTheGroupThirdFreesItWhenItClosesItself) {
    AddProbeLayout(UIFormId::FeatureUnlockForm);
    AddProbeLayout(kThirdProbe);
    UIExtension::OpenUIForm(ui, UIFormId::FeatureUnlockForm);
    Frames(1);
    // Without an action the wait simply ends in a close. Until then the form occupies the group,
    // so the request below is refused.
    Probe(UIFormId::FeatureUnlockForm)->WaitClose(0.1f);
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, kThirdProbe).has_value());
    // Ten frames are enough for the wait of 0.1 s to end, and the close must free the group by
    // itself.
    Frames(10);
    EXPECT_TRUE(UIExtension::OpenUIForm(ui, kThirdProbe).has_value());
    EXPECT_EQ(canvas.At("UI Group - Third").Need<Canvas>().SortingOrder(), 30000) << "the group's own band";
}

TEST_F(GameForms, AHotFixReadyFormIsAGameFormAndNothingMore) {
    AddLayout(UIFormId::DevForm, R"(<Layout><Object name="Dev"><QXHFUGuiForm/></Object></Layout>)");
    UIExtension::OpenUIForm(ui, UIFormId::DevForm);
    Frames(1);
    auto* form = dynamic_cast<QXHFUGuiForm*>(UIExtension::GetUIForm(ui, UIFormId::DevForm));
    ASSERT_NE(form, nullptr);
    // The call must leave the instance null, and the form must still close like any other.
    form->OnHotfixInit("Dev", Value());
    EXPECT_EQ(form->GetHotfixInstance(), nullptr);
    form->Close(true);
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::DevForm));
}

// Uses a UIComponent of its own, with a group that has no object under the root beforehand, to see
// what the component creates.
TEST_F(GameForms, TheFirstFormOfABareGroupMakesItCoverTheRootAndSortInItsBand) {
    Object& root = canvas.CreateChild("Bare Root");
    root.Add<LayoutRect>().Stretch();
    UIComponent bare(root, layouts, events);
    bare.AddUIGroup("Second", 2);
    UIExtension::OpenUIForm(bare, UIFormId::GameMenuForm);
    // This component belongs to the test, so it is updated by hand to let the load finish.
    bare.Update(kFrame, kFrame);
    Object& group = root.At("UI Group - Second");
    ASSERT_NE(group.Get<UGuiGroupHelper>(), nullptr);
    auto* form = dynamic_cast<ProbeForm*>(UIExtension::GetUIForm(bare, UIFormId::GameMenuForm));
    ASSERT_NE(form, nullptr);
    // Guards the comparison below, which two empty sizes would also pass.
    EXPECT_GT(root.Rect()->Size().x, 0);
    EXPECT_EQ(form->Owner().Rect()->Size(), root.Rect()->Size()) << "at once, in the frame it opens";
    // The size is checked before this frame and the sorting order after it; the order is only
    // expected once a frame has run.
    Frames(1);
    EXPECT_EQ(group.Need<Canvas>().SortingOrder(), 2 * UGuiGroupHelper::DepthFactor);
}

// An empty name must not wipe the font. The name is static, shared by the forms, so it outlasts
// this test.
TEST_F(GameForms, TheMainFontKeepsTheLastName) {
    UGuiForm::SetMainFont("Manrope");
    UGuiForm::SetMainFont("");
    EXPECT_EQ(UGuiFormBase::m_MainFont, "Manrope");
}

}  // namespace
}  // namespace sol::game::test
