#pragma once
/// A UI root with the game's groups "First", "Second" and "Third", the shipped UI form table,
/// and a stepped frame: what every form test stands on.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutLibrary.h"
#include "engine/scene/Scene.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIFormId.h"
#include "services/datatable/DataTableComponent.h"
#include "services/event/EventComponent.h"
#include "services/localization/LocalizationComponent.h"
#include "services/resource/ResourceComponent.h"
#include "services/ui/UIComponent.h"

namespace sol::game::test {

constexpr float kFrame = 1.0f / 60;
/// Rows of the group "Third" that only the tests have: one with a layout, one whose layout is
/// missing (its load fails). The shipped table keeps one form of that group.
constexpr int kThirdProbe = 29001;
constexpr int kThirdMissing = 29002;

/// A plain game form that counts what reaches it.
class ProbeForm : public UGuiForm {
public:
    int inits = 0, opens = 0, recycles = 0;
    /// The order in which the life-cycle calls came.
    std::string calls;
    Value lastUserData;
    void OnInit(const Value& userData) override {
        UGuiForm::OnInit(userData);
        ++inits;
    }
    void OnOpen(const Value& userData) override {
        UGuiForm::OnOpen(userData);
        ++opens;
        calls += "open ";
        lastUserData = userData;
    }
    void OnClose(bool isShutdown, const Value& userData) override {
        UGuiForm::OnClose(isShutdown, userData);
        calls += "close ";
    }
    void OnRecycle() override {
        UGuiForm::OnRecycle();
        ++recycles;
        calls += "recycle ";
    }
    using UGuiForm::OpenWait;
};

class FormsFixture : public ::testing::Test {
protected:
    FormsFixture();
    ~FormsFixture() override;

    /// Gives the form of that id a layout whose root carries a ProbeForm.
    void AddProbeLayout(UIFormId id, const std::string& children = {}) {
        AddProbeLayout(static_cast<int>(id), children);
    }
    void AddProbeLayout(int id, const std::string& children = {});
    /// Adds a layout under the name the form of that id opens.
    void AddLayout(UIFormId id, const std::string& xml) { AddLayout(static_cast<int>(id), xml); }
    void AddLayout(int id, const std::string& xml);
    std::string LayoutName(UIFormId id) const { return LayoutName(static_cast<int>(id)); }
    std::string LayoutName(int id) const;
    void Frames(int count);
    void Tap(Vec2 at);
    ProbeForm* Probe(UIFormId id) { return Probe(static_cast<int>(id)); }
    ProbeForm* Probe(int id);

    Scene scene;
    PointerInput& input;
    Object& canvas;
    LayoutLibrary layouts;
    EventComponent events;
    ResourceComponent resources{events};
    LocalizationComponent localization{events, resources};
    DataTableComponent tables{events, resources};
    UIComponent ui;
};

}  // namespace sol::game::test
