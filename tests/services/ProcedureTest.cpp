/*
 * Sends a ProcedureComponent back and forth between two states and checks in which order their
 * hooks run. Splash asks for Preload while it is still being entered, and Preload asks for Splash
 * on its second update. The enter and leave hooks write to the shared gTrace, so the test empties
 * it before StartProcedure.
 */
#include <gtest/gtest.h>

#include "services/procedure/ProcedureComponent.h"

namespace sol {
namespace {

std::vector<std::string> gTrace;
struct Preload;

struct Splash : ProcedureBase {
    int entries = 0;
    void OnEnter(ProcedureComponent& owner) override;
    void OnLeave(ProcedureComponent&, bool) override { gTrace.push_back("leave splash"); }
};

struct Preload : ProcedureBase {
    int updates = 0;
    void OnEnter(ProcedureComponent&) override { gTrace.push_back("enter preload"); }
    void OnUpdate(ProcedureComponent& owner, float, float) override {
        if (++updates == 2) owner.ChangeState<Splash>();
    }
    void OnLeave(ProcedureComponent&, bool shutdown) override {
        gTrace.push_back(shutdown ? "shutdown preload" : "leave preload");
    }
};

void Splash::OnEnter(ProcedureComponent& owner) {
    ++entries;
    gTrace.push_back("enter splash");
    owner.ChangeState<Preload>();  // straight on, from inside OnEnter
    gTrace.push_back("splash enter done");
}

TEST(Procedures, ChangesFromInsideEnterWaitForTheEnterToFinishAndStatePersists) {
    gTrace.clear();
    ProcedureComponent procedures;
    auto& splash = procedures.Add<Splash>();
    auto& preload = procedures.Add<Preload>();
    procedures.StartProcedure<Splash>();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"enter splash", "splash enter done", "leave splash", "enter preload"}));
    EXPECT_TRUE(procedures.IsCurrent<Preload>());
    procedures.Update(0.5f, 0.5f);
    procedures.Update(0.5f, 0.5f);
    // Preload's second update switches to Splash, which at once switches back, so entries goes
    // from 1 to 2. The updates count stays 2 because Add made one object per state and entering it
    // again does not reset it.
    EXPECT_EQ(splash.entries, 2);
    EXPECT_EQ(preload.updates, 2);
    EXPECT_TRUE(procedures.IsCurrent<Preload>());
    procedures.SetData("NextSceneId", 1);
    EXPECT_EQ(procedures.GetData("NextSceneId")->AsInt(), 1);
    struct Unknown : ProcedureBase {};
    EXPECT_THROW(procedures.ChangeState<Unknown>(), KeyError);
    procedures.Shutdown();
    EXPECT_EQ(gTrace.back(), "shutdown preload");
}

}  // namespace
}  // namespace sol
