/*
 * Tests the helpers that open, find, count and close forms by id, and the routines that animate UI
 * values. An id is looked up in a table row, which supplies the layout and the group. The first
 * open only starts a load and the form appears frames later, while a closed form that is kept
 * opens within the call; most checks depend on which of the two applies. The group "Third" holds
 * one form at a time, so each way a request can end there must free it again.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "base/Log.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/PlatformSeam.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/util/AwaitableExtension.h"
#include "game/forms/UIExtension.h"

namespace sol::game::test {
namespace {

class OpeningForms : public FormsFixture {
protected:
    // Layouts are registered before any open. An id whose layout is left out can still be
    // requested, and fails while loading.
    OpeningForms() {
        AddProbeLayout(UIFormId::HomeForm);
        AddProbeLayout(UIFormId::GameMenuForm);
        // Two forms of the group "Third"; a third one of that group has no layout.
        AddProbeLayout(UIFormId::FeatureUnlockForm);
        AddProbeLayout(kThirdProbe);
    }
};

TEST_F(OpeningForms, AnIdOpensItsRowsLayoutInItsGroupWithTheUserData) {
    auto id = UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm, Value("board"));
    // The id is handed out before the form exists. Until the frame below has run, the form counts
    // as loading, and that is enough to refuse a second request.
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(UIExtension::IsLoadingUIForm(ui, UIFormId::GameMenuForm));
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm).has_value()) << "single instance, loading";
    Frames(1);
    ProbeForm* form = Probe(UIFormId::GameMenuForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SerialId(), *id);
    EXPECT_EQ(form->UIGroupName(), "Second");
    EXPECT_EQ(form->lastUserData, Value("board"));
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm).has_value()) << "single instance, open";

    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::GameMenuForm));
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::GameMenuForm, "Second"));
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::GameMenuForm, "First")) << "open, but in another group";
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::GameMenuForm, "Nowhere"));
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::GameMenuForm, "First"), nullptr);
    EXPECT_EQ(UIExtension::GetUIForms(ui, UIFormId::GameMenuForm).size(), 1u);

    UIExtension::OpenUIForm(ui, UIFormId::HomeForm);
    UIExtension::OpenUIForm(ui, UIFormId::FeatureUnlockForm);
    Frames(1);
    // Without a name the forms of "Second" and "Third" are added up: the menu and the unlock form
    // make 2. HomeForm sits in "First" and is not counted.
    EXPECT_EQ(UIExtension::GetIUIGroup(ui), 2) << "Second and Third together";
    EXPECT_EQ(UIExtension::GetIUIGroup(ui, "First"), 1);
    EXPECT_EQ(UIExtension::GetIUIGroup(ui, ""), 0);
    EXPECT_EQ(UIExtension::GetIUICount(ui, "Nowhere"), 0);
    Object& bare = scene.Create("Bare");
    UIComponent groupless(bare, layouts, events);
    EXPECT_EQ(UIExtension::GetIUIGroup(groupless), 0) << "no groups Second and Third";

    UIExtension::CloseUIForm(ui, UIFormId::GameMenuForm);
    EXPECT_FALSE(form->IsOpen());
    UIExtension::CloseUIForm(ui, UIFormId::GameMenuForm);  // nothing open: nothing happens
    // The pooled instance opens inside the call, initialised once.
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::GameMenuForm, Value(7)).has_value());
    // No frame has run since the request. The counters show one instance, initialised once and
    // opened twice, with the new user data in place of the old.
    EXPECT_TRUE(form->IsOpen());
    EXPECT_EQ(form->inits, 1);
    EXPECT_EQ(form->opens, 2);
    EXPECT_EQ(form->lastUserData, Value(7));
}

/// A debug device: the gated log lines are written while it lives.
class DebugDevice : public PlatformSeam {
public:
    // Publishes the device and its config through globals, which point into this object. It must
    // therefore be a local that outlives the code being logged.
    DebugDevice() {
        GameEntryBase::QXConfig = &mConfig;
        GameEntryBase::Platform = this;
    }
    // Sets the globals to null and does not restore earlier values, so two of these must not
    // overlap.
    ~DebugDevice() override {
        GameEntryBase::QXConfig = nullptr;
        GameEntryBase::Platform = nullptr;
    }
    bool IsDebug() override { return true; }
    void RecordCustomException(const std::string&, const std::string&, const std::string&) override {}

private:
    QXConfigComponent mConfig;
};

// An id without a row is turned down by the open and by the lookups alike, with no load started.
TEST_F(OpeningForms, IdsWithoutARowOpenNothing) {
    for (int id : {0, 10002, 99999}) {
        EXPECT_FALSE(UIExtension::OpenUIForm(ui, id).has_value()) << id;
        EXPECT_FALSE(UIExtension::HasUIForm(ui, id)) << id;
        EXPECT_EQ(UIExtension::GetUIForm(ui, id), nullptr) << id;
    }
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::Undefined).has_value());
    EXPECT_TRUE(UIExtension::GetUIForms(ui, UIFormId::Undefined).empty());
    EXPECT_FALSE(UIExtension::IsShowForm()) << "a missing row does not touch the group";

    // With debug logging on, the refusal names the id.
    DebugDevice debug;
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so it is removed before the assertions: a
    // failing ASSERT leaves the test early and would otherwise leave the sink behind.
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    UIExtension::OpenUIForm(ui, 99999);
    Log::RemoveSink(sink);
    // One refusal writes exactly one line, which also makes the index below valid.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Can not load UI form '99999' from data table."), std::string::npos) << lines[0];
}

TEST_F(OpeningForms, TheGroupThirdShowsOneFormAndARefusedRequestIsLost) {
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::FeatureUnlockForm).has_value());
    // No frame has run yet, so the group is taken from the moment of the request, not from when
    // the form shows.
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, kThirdProbe).has_value());
    Frames(2);
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::FeatureUnlockForm, "Third"));
    Probe(UIFormId::FeatureUnlockForm)->Close(true);
    EXPECT_FALSE(UIExtension::IsShowForm());
    // Gives a request that had been queued the time to open.
    Frames(2);
    EXPECT_FALSE(UIExtension::HasUIForm(ui, kThirdProbe)) << "the refused request was not kept";

    // Closing by id frees the group as well.
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, kThirdProbe).has_value());
    Frames(1);
    UIExtension::CloseUIForm(ui, static_cast<UIFormId>(kThirdProbe));
    EXPECT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::FeatureUnlockForm).has_value());
}

TEST_F(OpeningForms, AFailedOpenInTheGroupThirdFreesTheGroup) {
    // A load that fails later: the framework's failure report frees the group.
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, kThirdMissing).has_value());
    // The load has not failed yet, so the open returned an id and the group is taken. If the later
    // failure did not free it, no form could open there again.
    EXPECT_TRUE(UIExtension::IsShowForm());
    Frames(2);
    EXPECT_FALSE(UIExtension::IsShowForm());
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::FeatureUnlockForm).has_value());
    Frames(2);
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::FeatureUnlockForm));

    // A refusal at once (the form is open by another road, the group looks free).
    UIExtension::Init();
    // Init cleared the mark although the form is still open. The request therefore gets past the
    // group check and is refused as a second instance; the mark it set on the way must be taken
    // back.
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::FeatureUnlockForm).has_value());
    EXPECT_FALSE(UIExtension::IsShowForm());
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, kThirdProbe).has_value());
    Frames(2);
    EXPECT_TRUE(UIExtension::HasUIForm(ui, kThirdProbe));
}

// Follows the awaited open through its four ends: loaded later, refused at once, failed while
// loading, and reopened at once.
TEST_F(OpeningForms, AnAwaitedOpenCompletesWithTheFormOrFails) {
    auto task = UIExtension::AwaitOpenUIForm(ui, UIFormId::GameMenuForm, Value("x"));
    EXPECT_FALSE(task.IsCompleted());
    Frames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().Get(), Probe(UIFormId::GameMenuForm));

    auto refused = UIExtension::AwaitOpenUIForm(ui, UIFormId::GameMenuForm);
    // Checked without a frame in between, since no later event would come to complete a request
    // that never started.
    EXPECT_TRUE(refused.IsFaulted()) << "a refused open does not leave the task pending";

    auto failed = UIExtension::AwaitOpenUIForm(ui, kThirdMissing);
    Frames(2);
    EXPECT_TRUE(failed.IsFaulted());
    // The failure is kept in the task and thrown to whoever asks for the result.
    EXPECT_THROW(failed.Result(), FrameworkError);

    // A pooled form opens inside the call; the task completes at once.
    UIExtension::CloseUIForm(ui, UIFormId::GameMenuForm);
    auto pooled = UIExtension::AwaitOpenUIForm(ui, UIFormId::GameMenuForm);
    EXPECT_TRUE(pooled.IsCompleted());
    EXPECT_FALSE(pooled.IsFaulted());
}

/// Starts the routines the way a form does, on a component of the scene.
class Stepping : public FormsFixture {
protected:
    // Parent of the elements under test. Routines are started on a component, so each element
    // needs an object in the scene.
    Object& host = scene.Create("Host");
};

TEST_F(Stepping, RoutinesStepOnceAFrameAndLandOnTheTarget) {
    auto& image = host.CreateChild("Image").Add<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    // No frame follows before the check: with a duration of 0 the routine has to finish inside
    // StartRoutine.
    image.StartRoutine(UIExtension::ImageFadeToAlpha(image, 0, 0));
    EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0})) << "duration 0: at once, colour kept";

    auto& group = host.CreateChild("Group").Add<CanvasGroup>();
    group.Owner().SetLocalScale({0.5f, 0.5f, 0.5f});
    group.SetAlpha(0.3f);
    group.StartRoutine(UIExtension::SclaeTo(group, 1, 0.2f));
    // Begins at the scale set above, so the loop also catches a first step that goes backwards.
    float last = 0.5f;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        float now = group.Owner().LocalScale().x;
        EXPECT_GE(now, last);
        last = now;
    }
    // Six frames are short of the 0.2 s, so the scale must still be on its way; the ten that
    // follow take it past the end, where it must be exactly 1.
    EXPECT_LT(last, 1);
    Frames(10);
    EXPECT_EQ(group.Owner().LocalScale(), Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.3f) << "the alpha is not the scale";

    // The first step is taken in the frame the routine starts in.
    Object& view = host.CreateChild("Scroll");
    view.Add<LayoutRect>().SetSizeDelta({100, 100});
    Object& content = view.CreateChild("Content");
    // The content has to be larger than the view, or there would be no distance to scroll and the
    // normalized position would mean nothing.
    content.Add<LayoutRect>().SetSizeDelta({400, 400});
    auto& scroll = view.Add<ScrollView>();
    scroll.SetContent(&content);
    scroll.SetNormalizedPosition({0.5f, 1});
    Frames(1);
    scroll.StartRoutine(UIExtension::ScrollVerticalPositon(scroll, 0, 0.5f));
    // Read right after the start: below 1 shows that a step was taken, above 0.9 that it was one
    // small step and not the whole way.
    EXPECT_LT(scroll.NormalizedPosition().y, 1);
    EXPECT_GT(scroll.NormalizedPosition().y, 0.9f);
    Frames(40);
    EXPECT_EQ(scroll.NormalizedPosition(), Vec2(0.5f, 0)) << "only the vertical position moves";

    auto& text = host.CreateChild("Text").Add<Text>();
    text.StartRoutine(UIExtension::TextFadeToAlpha(text, 0.25f, 0.1f));
    auto& slider = host.CreateChild("Slider").Add<Slider>();
    slider.StartRoutine(UIExtension::SmoothValue(slider, 0.75f, 0.1f));
    // Both routines last 0.1 s and run side by side, so the same twelve frames finish them.
    Frames(12);
    EXPECT_FLOAT_EQ(text.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.75f);
}

}  // namespace
}  // namespace sol::game::test
