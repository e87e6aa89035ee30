// The game left alone on the board: ticks with nothing to do cost next to nothing.
#include <gtest/gtest.h>

#include "RunningForms.h"
#include "StartFixture.h"
#include "engine/scene/Scene.h"

namespace sol::game::test {
namespace {

// At rest on the board the 52 cards, the played-out skeletons, the idle dance, the clip
// players with no clip and home's pager on its page are passed by without being looked at:
// what a tick still looks at is the few that watch for news (the framework's entry, the
// board and its table, home's list and form under it). The hint icon's hop,
// which goes on meanwhile, is the tweens' work, not a component's.
TEST(Rest, ATickOnTheBoardAtRestLooksAtAHandfulOfComponents) {
    Start start;
    start.reachable = false;
    // The board is left until what its arrival started has played out.
    ASSERT_NO_FATAL_FAILURE(RunToFirstDeal(start, 6));
    constexpr int kTicks = 120;
    const Scene& scene = start.Drive().GetScene();
    const auto visits = scene.ComponentVisits();
    const auto timerCalls = start.Drive().GetScene().GetTimers().Calls();
    start.Drive().Step(kTicks);
    const auto perTick = (scene.ComponentVisits() - visits) / kTicks;
    EXPECT_LE(perTick, 5u) << "looked at " << perTick << " a tick";
    // Nor does a timer call back: the server commands' dispatch keeps its beat in silence
    // while no command waits.
    EXPECT_EQ(start.Drive().GetScene().GetTimers().Calls(), timerCalls);
}

}  // namespace
}  // namespace sol::game::test
