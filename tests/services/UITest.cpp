/*
 * Checks how forms and scenes are loaded, reused and reported, and how an asset path is turned
 * into a layout name. The fixture joins the components to a real scene, layout library and event
 * queue but runs no frame loop, so a test moves time on itself: a component's Update carries out
 * the pending loads, and the event component's Update then delivers what they reported.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentType.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Scene.h"
#include "services/event/EventComponent.h"
#include "services/ui/UIComponent.h"

namespace sol {
namespace {

// Counts its callbacks, with inits apart from opens, so that a reused form (opens grow, inits do
// not) can be told from a new one.
struct TestForm : UIFormLogic {
    int inits = 0, opens = 0, closes = 0, pauses = 0;
    Value lastUserData;
    void OnInit(const Value&) override { ++inits; }
    void OnOpen(const Value& userData) override {
        ++opens;
        lastUserData = userData;
    }
    void OnClose(bool, const Value&) override { ++closes; }
    void OnPause() override { ++pauses; }
};

// The UI component is built from the scene, layouts and events, so it is declared after them: it
// is constructed last and destroyed first.
struct Forms : ::testing::Test {
    Scene scene;
    LayoutLibrary layouts;
    EventComponent events;
    UIComponent ui{scene.Root(), layouts, events};
    void SetUp() override {
        // The registered name is the element name that the layouts below use to attach the form
        // logic, so it comes before any of them is built.
        RegisterComponent<TestForm>("TestForm");
        layouts.Add("Menu", R"(<Layout><Object name="Menu"><TestForm/></Object></Layout>)");
        layouts.Add("Plain", R"(<Layout><Object name="Plain"/></Layout>)");
        ui.AddUIGroup("Default", 1);
        ui.AddUIGroup("Third", 3);
    }
};

TEST_F(Forms, NewFormsOpenAfterTheirLoadPooledOnesInsideTheCall) {
    Value data = Value::Parse(R"({"level":3})");
    // The id is given out at once, but until the next Update it names only a load in progress.
    int first = ui.OpenUIForm("Menu", "Default", 0, false, data);
    EXPECT_TRUE(ui.IsLoadingUIForm(first));
    EXPECT_FALSE(ui.HasUIForm(first));
    ui.Update(0, 0);
    auto* form = static_cast<TestForm*>(ui.GetUIForm(first));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->inits, 1);
    EXPECT_EQ(form->opens, 1);
    EXPECT_EQ(form->lastUserData, data);
    // Closing by id twice and then by reference must reach OnClose once; repeated closes are
    // harmless.
    ui.CloseUIForm(first);
    ui.CloseUIForm(first);
    ui.CloseUIForm(*form);
    EXPECT_EQ(form->closes, 1);
    // Closing only deactivates the object, which is why the pointer can still be used here and the
    // form can be opened again.
    EXPECT_FALSE(form->Owner().ActiveSelf());
    // No Update follows this call: the closed form is taken from the pool, even for another group,
    // under a new id and with new user data.
    int second = ui.OpenUIForm("Menu", "Third", 0, false, Value(7));
    EXPECT_NE(second, first);
    EXPECT_EQ(ui.GetUIForm(second), form);  // the pooled instance, open at once
    EXPECT_EQ(form->inits, 1);
    EXPECT_EQ(form->opens, 2);
    EXPECT_EQ(form->lastUserData, Value(7));
    EXPECT_EQ(ui.UIFormCount("Third"), 1);
}

TEST_F(Forms, CoveredFormsPauseAndBadLayoutsFailWithAnEvent) {
    std::string failure;
    events.Subscribe(OpenUIFormFailureEventArgs::EventId(),
                     EventHandler::Named(this, "fail", [&](const void*, GameEventArgs& e) {
                         // Each failure overwrites the last, so the string ends with the final one
                         // delivered, and it stays empty until the events are updated.
                         failure = static_cast<OpenUIFormFailureEventArgs&>(e).UIFormAssetName;
                     }));
    int a = ui.OpenUIForm("Menu", "Default", 0, false);
    ui.Update(0, 0);
    layouts.Add("Menu2", R"(<Layout><Object name="Menu2"><TestForm/></Object></Layout>)");
    // The true flag makes this form pause the ones it covers; the other calls pass false, so the
    // first form counts exactly one pause.
    ui.OpenUIForm("Menu2", "Default", 0, true);
    ui.OpenUIForm("Plain", "Default", 0, false);
    ui.OpenUIForm("Missing", "Default", 0, false);
    ui.Update(0, 0);
    events.Update();
    EXPECT_EQ(static_cast<TestForm*>(ui.GetUIForm(a))->pauses, 1);
    // Only Menu and Menu2 count: the object in Plain carries no form logic, and Missing has no
    // layout.
    EXPECT_EQ(ui.UIFormCount("Default"), 2);
    EXPECT_EQ(failure, "Missing");
    // An unknown group is refused inside the call, not through a failure event later.
    EXPECT_THROW(ui.OpenUIForm("Menu", "NoGroup", 0, false), KeyError);
}

}  // namespace
}  // namespace sol

#include "services/scene/SceneComponent.h"

namespace sol {
namespace {

// Both requests wait for the same Update, and their outcomes arrive in the order they were asked
// for. Unloading needs no Update: the scene is gone when the call returns.
TEST_F(Forms, ScenesLoadAtALaterUpdateAndUnload) {
    SceneComponent scenes(scene.Root(), layouts, events);
    std::vector<std::string> seen;
    events.Subscribe(LoadSceneSuccessEventArgs::EventId(),
                     EventHandler::Named(this, "ok", [&](const void*, GameEventArgs& e) {
                         seen.push_back("ok " + static_cast<LoadSceneSuccessEventArgs&>(e).SceneAssetName);
                     }));
    events.Subscribe(LoadSceneFailureEventArgs::EventId(),
                     EventHandler::Named(this, "no", [&](const void*, GameEventArgs& e) {
                         seen.push_back("no " + static_cast<LoadSceneFailureEventArgs&>(e).SceneAssetName);
                     }));
    scenes.LoadScene("Plain");
    scenes.LoadScene("Nowhere");
    EXPECT_TRUE(scenes.SceneIsLoading("Plain"));
    scenes.Update();
    events.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"ok Plain", "no Nowhere"}));
    EXPECT_TRUE(scenes.SceneIsLoaded("Plain"));
    EXPECT_TRUE(scenes.UnloadScene("Plain"));
    EXPECT_FALSE(scenes.SceneIsLoaded("Plain"));
}

}  // namespace
}  // namespace sol

namespace sol {
namespace {

// A path below Assets/GameMain/ loses that prefix, its resource folder and the extension:
// Assets/GameMain/Other/UI/Loading.xml drops Assets/GameMain/Other/ and .xml, leaving UI/Loading.
// Names without the prefix, and the prefix with nothing after it, come back unchanged.
TEST(FormLayouts, AnAssetPathNamesTheLayoutBelowItsResourceFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"Assets/GameMain/QXResources/Modules/Home/Templates/HomeForm.xml", "Modules/Home/Templates/HomeForm"},
        {"Assets/GameMain/Other/UI/Loading.xml", "UI/Loading"},
        {"Plain", "Plain"},
        {"dialogs/message", "dialogs/message"},
        {"Assets/GameMain/", "Assets/GameMain/"},
    };
    for (const auto& [asset, layout] : cases)
        EXPECT_EQ(UIComponent::LayoutNameOf(asset), layout) << asset;
}

}  // namespace
}  // namespace sol
