// The game left alone on the board: ticks with nothing to do cost next to nothing.
#include <gtest/gtest.h>

#include "StartFixture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameEntryBase.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game::test {
namespace {

// Home, Play, the first deal's how-to put away, and the board left until what its arrival
// started has played out.
void RunToBoardAtRest(Start& start) {
    ASSERT_TRUE(start.RunToHome());
    auto& ui = *GameEntryBase::UI;
    ASSERT_TRUE(start.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::HomeForm); }, 10));
    Object* play = UIExtension::GetUIForm(ui, UIFormId::HomeForm)->Owner().Find("Center/Buttom/BtnPlay");
    ASSERT_NE(play, nullptr);
    start.Run(1);
    start.Drive().Tap(play->Path());
    auto& controller = GameSolitaireService::Instance();
    ASSERT_TRUE(start.Until([&] { return controller.GameState == PlayState::Start; }, 20));
    ASSERT_TRUE(start.Until([&] { return UIExtension::HasUIForm(ui, UIFormId::GuiderForm); }, 3));
    start.Run(0.5f);
    start.Drive().Tap(UIExtension::GetUIForm(ui, UIFormId::GuiderForm)->Owner().At("Center/BtnClose").Path());
    ASSERT_TRUE(start.Until([&] { return !UIExtension::HasUIForm(ui, UIFormId::GuiderForm); }, 3));
    start.Run(6);
}

// At rest on the board the 52 cards, the played-out skeletons and every other component with
// nothing to do are passed by without being looked at: what a tick still looks at is the few
// that watch for news (the framework's entry, the board, home's lists under it). The hint
// icon's hop, which goes on meanwhile, is the tweens' work, not a component's.
TEST(Rest, ATickOnTheBoardAtRestLooksAtAHandfulOfComponents) {
    Start start;
    start.reachable = false;
    RunToBoardAtRest(start);
    constexpr int kTicks = 120;
    const Scene& scene = start.Drive().GetScene();
    const auto visits = scene.ComponentVisits();
    start.Drive().Step(kTicks);
    const auto perTick = (scene.ComponentVisits() - visits) / kTicks;
    EXPECT_LE(perTick, 12u) << "looked at " << perTick << " a tick";
}

}  // namespace
}  // namespace sol::game::test
