/*
 * Sets up the scene, canvas, services and form table that the form tests share, and supplies the
 * helpers that step time, tap and find forms. The constructor publishes its members through
 * GameEntryBase and the destructor resets that. Layouts are added by form id, with the name taken
 * from the table.
 */
#include "FormsFixture.h"

#include "base/File.h"
#include "engine/anim/Register.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Register.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/Register.h"
#include "framework/ui/UGuiGroupHelper.h"
#include "framework/ui/UIScreen.h"
#include "game/data/CFUIFormInfo.h"
#include "game/forms/Register.h"
#include "game/forms/UIExtension.h"

namespace sol::game::test {

FormsFixture::FormsFixture()
    : input(PointerInput::Of(scene)), canvas(scene.Create("Canvas")), ui(canvas, layouts, events) {
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterFrameworkUiComponents();
    RegisterFormComponents();
    RegisterComponent<ProbeForm>("ProbeForm");
    canvas.Add<Canvas>();
    canvas.Add<CanvasScaler>();
    GameEntryBase::Event = &events;
    GameEntryBase::UI = &ui;
    GameEntryBase::DataTable = &tables;
    GameEntryBase::Localization = &localization;
    UIScreen::SetSize({1080, 1920});
    UIScreen::SetNotchQuery([] { return false; });
    tables.CreateDataTable<CFUIFormInfo>().ParseText(File::Read(std::string(SOLITAIRE_TABLES) + "/UIFormInfo.txt"),
                                                     nullptr);
    // Adds to the shipped rows, which LayoutName still needs. The second row gets no layout here,
    // so opening it fails to load.
    tables.GetDataTable<CFUIFormInfo>()->ParseText(
        "probe\t29001\t\tModules\tTest\tThirdProbe\tThird\tFalse\tFalse\n"
        "missing\t29002\t\tModules\tTest\tThirdMissing\tThird\tFalse\tFalse\n",
        nullptr);
    ui.AddUIGroup("First", 1);
    ui.AddUIGroup("Second", 2);
    ui.AddUIGroup("Third", 3);
    // Expects only UI groups under the canvas at this point. "UI Group - Third" is cut to "Third"
    // to ask for its depth.
    for (auto* group : canvas.Children()) {
        std::string name = group->Name().substr(std::string("UI Group - ").size());
        group->Add<UGuiGroupHelper>().SetDepth(ui.GroupDepth(name));
    }
}

FormsFixture::~FormsFixture() {
    // Runs before the members are destroyed, so the globals do not outlive what they point to.
    UIExtension::Init();
    GameEntryBase::Init();
}

std::string FormsFixture::LayoutName(int id) const {
    // The id must have a row in the table.
    auto* row = tables.GetDataTable<CFUIFormInfo>()->GetDataRow(id);
    return UIComponent::LayoutNameOf(row->AssetPath());
}

void FormsFixture::AddLayout(int id, const std::string& xml) { layouts.Add(LayoutName(id), xml); }

void FormsFixture::AddProbeLayout(int id, const std::string& children) {
    AddLayout(id, "<Layout><Object name=\"Probe\"><ProbeForm/>" + children + "</Object></Layout>");
}

void FormsFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        ui.Update(kFrame, kFrame);
        events.Update();
        scene.Step(kFrame);
    }
}

void FormsFixture::Tap(Vec2 at) {
    // Press and release share one point, with no frame between them.
    input.Press(scene, at);
    input.Release(scene, at);
}

// Null when the form is not found or is not a ProbeForm.
ProbeForm* FormsFixture::Probe(int id) { return dynamic_cast<ProbeForm*>(UIExtension::GetUIForm(ui, id)); }

}  // namespace sol::game::test
