// The status bar rebuilt for a table of task sets on the real screen, stepped frame by frame:
// the counter shows for a limit, the task row stands under it or in the bar's middle, the
// limit's words lead only a task's text, the chips' ranks take their suit's colour, and the
// bar is laid out and put away at 0.2 s and shown in place at 0.3 s; brought in after a deal it
// fades in over half a second, waits a second and a half and rises to its place.
#include <cmath>

#include "ScreenFixture.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/board/TaskNode.h"
#include "game/match/GameSettings.h"

namespace sol::game::test {
namespace {

constexpr int kFps = 60;
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

struct TaskCase {
    const char* name;
    std::vector<int> kinds;
    const char* values;
    bool steps, time;
    const char* text;
    /// The rank colour of each chip: 'r' red, 'b' black.
    const char* colours;
};

TEST_F(ScreenTest, TheTaskBarStandsEachTaskSetWhereItBelongsAndShowsItInPlaceAfterItsLayout) {
    Open(DealA());
    const Color red{238 / 255.0f, 16 / 255.0f, 6 / 255.0f, 1}, black{0, 0, 0, 1};
    const TaskCase cases[] = {
        {"steps and cards", {1, 3}, "50|1,27,40", true, false, "Moves left 50 Turn up", "bbr"},
        {"time and the win", {2, 7}, "600", false, true, "Time left 600 Win the game", ""},
        {"steps alone", {1}, "50", true, false, "", ""},
        {"the win alone", {7}, "", false, false, "Win the game", ""},
        {"cards to collect", {4}, "14,13", false, false, "Collect", "rb"},
    };
    Object& bar = form->At("Top/StatusBar");
    Object& counter = form->At("Top/StatusBar/Task1");
    Object& row = form->At("Top/StatusBar/Task2");
    for (const TaskCase& k : cases) {
        SCOPED_TRACE(k.name);
        c.ChapterConditonInit(k.kinds, k.values);
        screen->Board().InitTask();
        screen->Board().ShowTopNoAni();
        const bool limit = k.steps || k.time;

        Step(Frames(0.2f) - 2);
        EXPECT_TRUE(bar.ActiveSelf()) << "shown while it is built";
        Step(4);
        EXPECT_FALSE(bar.ActiveSelf()) << "put away once laid out, at 0.2 s";
        Step(Frames(0.1f) - 4);
        EXPECT_FALSE(bar.ActiveSelf());
        Step(4);
        ASSERT_TRUE(bar.ActiveSelf()) << "shown in place at 0.3 s";
        EXPECT_FLOAT_EQ(bar.Need<CanvasGroup>().Alpha(), 1);
        EXPECT_NEAR(bar.WorldPosition().y, screen->TopBase().y, 0.5f);

        EXPECT_EQ(counter.ActiveSelf(), limit);
        EXPECT_EQ(counter.At("TaskStep").ActiveSelf(), k.steps);
        EXPECT_EQ(counter.At("TaskTime").ActiveSelf(), k.time);
        EXPECT_EQ(row.At("TextTask").Need<Text>().Value(), k.text);

        // Under a limit the row stands 60 below the bar's middle, alone in the middle itself,
        // centred across its text and chips.
        const auto chips = screen->TaskChips();
        ASSERT_EQ(chips.size(), std::string(k.colours).size());
        float rowEnd = 0;
        for (size_t i = 0; i < chips.size(); ++i) {
            const float width = chips[i]->Need<TaskNode>().GetWidth();
            EXPECT_FLOAT_EQ(chips[i]->LocalPosition().x, (width + 5) * static_cast<float>(i) + 10) << i;
            rowEnd = chips[i]->LocalPosition().x + width;
            const Color rank = chips[i]->At("realCard/Image/TextNum").Need<Text>().GetColor();
            EXPECT_EQ(rank, k.colours[i] == 'r' ? red : black) << i;
        }
        const float textWidth = row.At("TextTask").Need<LayoutRect>().Size().x;
        EXPECT_FLOAT_EQ(row.At("TaskParent").LocalPosition().x, textWidth);
        const Vec3 at = row.LocalPosition();
        EXPECT_NEAR(at.x, -(textWidth + rowEnd) * 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(at.y, limit ? -60.0f : 0.0f);
        EXPECT_FLOAT_EQ(at.z, 0);

        // The counter and the row's backing never cover each other.
        if (limit && row.At("Back").ActiveSelf()) {
            const float counterBottom = counter.Need<LayoutRect>().WorldCorners()[0].y;
            const float backTop = row.At("Back").Need<LayoutRect>().WorldCorners()[1].y;
            EXPECT_LE(backTop, counterBottom) << "the row runs into the counter";
        }
        ExpectOnScreen();
        Picture(std::string("task-row-") + k.name);
    }
}

TEST_F(ScreenTest, TheStatusBarFadesInThenRisesFromTheMiddleToItsPlaceWhenTheDealIsDown) {
    Open(DealA(), "1,3", "50|1,27,40");
    GameSettings::Instance().isAutoHintSet = false;
    Object& bar = form->At("Top/StatusBar");
    auto& group = bar.Need<CanvasGroup>();
    // Rebuilt, the bar waits at its hidden start, transparent, a little above the middle.
    screen->Board().InitTask();
    Step(Frames(0.2f) + 2);
    ASSERT_FALSE(bar.ActiveSelf());
    const float height = form->Need<LayoutRect>().Size().y;
    const float start = screen->TopBase().y - height / 2 + 90;
    EXPECT_NEAR(bar.WorldPosition().y, start, 0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);

    screen->Board().ShowTop();
    EXPECT_TRUE(bar.ActiveSelf()) << "shown at once";
    Step(Frames(0.25f));
    EXPECT_GT(group.Alpha(), 0.05f) << "fading in";
    EXPECT_LT(group.Alpha(), 0.95f);
    Step(Frames(0.25f) + 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "opaque after half a second";
    Step(Frames(1.0f) - 3);
    EXPECT_NEAR(bar.WorldPosition().y, start, 0.5f) << "still waiting just before 1.5 s";
    Step(Frames(0.5f));
    EXPECT_GT(bar.WorldPosition().y, start + 1) << "rising after 1.5 s";
    EXPECT_LT(bar.WorldPosition().y, screen->TopBase().y - 1);
    Step(Frames(0.99f) - Frames(0.5f) + 3);
    EXPECT_NEAR(bar.WorldPosition().y, screen->TopBase().y, 0.5f) << "in place 2.49 s after it was brought in";
}

}  // namespace
}  // namespace sol::game::test
