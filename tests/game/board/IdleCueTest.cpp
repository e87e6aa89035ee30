// The idle player's cues on the real screen, frame by frame at 60 a second: the hint icon's
// hop every HintTimer seconds after the last release and the hint played every HintFlyTimer
// seconds, while the cards, skeletons and clip players of a board at rest sit out the ticks.
#include <cmath>

#include "ScreenFixture.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSettings.h"

namespace sol::game::test {
namespace {

/// The frames after which an idle time counted from 0 in steps of 1/60 s reaches its limit, as
/// the board adds them up.
int FramesToReach(int seconds) {
    float idle = 0;
    int frames = 0;
    while (idle < static_cast<float>(seconds)) {
        idle += 1.0f / 60;
        ++frames;
    }
    return frames;
}

class IdleCues : public ScreenTest {
protected:
    /// A point of the window where a press lands on the table's background, which takes it
    /// (the menu shows or hides) and moves no card.
    Vec2 BackgroundPixel() {
        auto& app = driver->GetApp();
        Scene& scene = driver->GetScene();
        const auto frame = canvas->Rect()->WorldCorners();
        Object& background = form->At("BgImage");
        for (float fy = 0.30f; fy < 0.95f; fy += 0.05f)
            for (float fx = 0.05f; fx < 1.0f; fx += 0.1f) {
                const Vec2 at{frame[0].x + (frame[2].x - frame[0].x) * fx, frame[0].y + (frame[2].y - frame[0].y) * fy};
                const Graphic* hit = PointerInput::Of(scene).Raycast(scene, at);
                if (hit && &hit->Owner() == &background) return app.CanvasToScreen(at);
            }
        ADD_FAILURE() << "no bare background on the board";
        return {};
    }
    /// Whether the hint shows: its ghost cards or a blinking card.
    bool HintShown() const {
        for (CardItem* ghost : table->HintCardItems())
            if (ghost->Owner().ActiveInHierarchy()) return true;
        return c.IsHiting;
    }
};

TEST_F(IdleCues, TheHintIconHopsEveryHintTimerSecondsAndTheHintPlaysEveryHintFlyTimerSecondsAfterTheLastRelease) {
    Open(DealW());
    GameSettings::Instance().isAutoHintSet = true;
    const auto& scores = GameDataManager::Instance();
    ASSERT_GT(scores.HintTimer, 0);
    ASSERT_GT(scores.HintFlyTimer, scores.HintTimer);
    Object& icon = form->At("Bottom/Buttons/BtnHint/Image");
    const float rest = icon.LocalPosition().y;

    // Two taps on the background: the menu goes and comes back, and the second release starts
    // both idle times from nothing.
    const Vec2 bare = BackgroundPixel();
    driver->TapAt(bare);
    Step(60);
    driver->TapAt(bare);
    ASSERT_FALSE(screen->Board().IsTouch());
    ASSERT_FALSE(HintShown());

    // Frame by frame from the release: the first hop starts on the frame its idle time
    // reaches HintTimer, each later one HintTimer seconds on, and the hint plays on the frame
    // its own idle time reaches HintFlyTimer (its ghosts are set going by the timed command
    // list within ten frames).
    const int hopEvery = FramesToReach(scores.HintTimer);
    const int playEvery = FramesToReach(scores.HintFlyTimer);
    std::vector<int> hopStarts, hintStarts;
    bool upLastFrame = false, shownLastFrame = false;
    for (int frame = 1; frame <= 2 * playEvery + 12; ++frame) {
        Step();
        const bool up = icon.LocalPosition().y > rest + 1e-3f;
        // A hop starts where the icon leaves its rest, three hops of a second each to a cue.
        if (up && !upLastFrame && (hopStarts.empty() || frame - hopStarts.back() > 60 * 3)) hopStarts.push_back(frame);
        upLastFrame = up;
        const bool shown = HintShown();
        if (shown && !shownLastFrame) hintStarts.push_back(frame);
        shownLastFrame = shown;
    }
    ASSERT_FALSE(hopStarts.empty()) << "the icon never hopped";
    EXPECT_EQ(hopStarts.front(), hopEvery) << "the first hop, on the frame HintTimer is reached";
    for (std::size_t i = 1; i < hopStarts.size(); ++i)
        EXPECT_NEAR(hopStarts[i] - hopStarts[i - 1], hopEvery, 1) << "hop " << i;
    EXPECT_EQ(static_cast<int>(hopStarts.size()), 2 * scores.HintFlyTimer / scores.HintTimer);
    // The hint's idle time starts again from nothing when it plays: the second comes one
    // HintFlyTimer after the first.
    ASSERT_EQ(hintStarts.size(), 2u);
    EXPECT_GE(hintStarts[0], playEvery) << "no hint before HintFlyTimer";
    EXPECT_LE(hintStarts[0], playEvery + 10) << "the hint plays once HintFlyTimer is reached";
    EXPECT_GE(hintStarts[1], 2 * playEvery - 1);
    EXPECT_LE(hintStarts[1], 2 * playEvery + 10);
}

TEST_F(IdleCues, ATapThatGoesDownAndUpWithinOneFrameRestartsTheIdleTimesToo) {
    Open(DealW());
    GameSettings::Instance().isAutoHintSet = true;
    const auto& scores = GameDataManager::Instance();
    Object& icon = form->At("Bottom/Buttons/BtnHint/Image");
    const float rest = icon.LocalPosition().y;
    const Vec2 bare = BackgroundPixel();
    auto post = [&](std::initializer_list<HostEventKind> kinds) {
        for (HostEventKind kind : kinds)
            driver->PostPointer(kind, bare);
    };
    driver->TapAt(bare);
    // Most of an idle time later a quick tap comes and goes between two frames.
    const int hopEvery = FramesToReach(scores.HintTimer);
    Step(hopEvery - 60);
    ASSERT_NEAR(icon.LocalPosition().y, rest, 1e-3f);
    post({HostEventKind::PointerDown, HostEventKind::PointerUp});
    Step();
    EXPECT_FALSE(screen->Board().IsTouch());
    int hopAt = -1;
    for (int frame = 1; frame <= hopEvery + 5 && hopAt < 0; ++frame) {
        Step();
        if (icon.LocalPosition().y > rest + 1e-3f) hopAt = frame;
    }
    EXPECT_EQ(hopAt, hopEvery) << "the hop waits a whole HintTimer from the quick tap";

    // A finger lifted and put down again between two frames ends touching, and the idle
    // times wait for it.
    Step(190);  // the hop's three bounces end
    ASSERT_NEAR(icon.LocalPosition().y, rest, 1e-3f);
    post({HostEventKind::PointerDown});
    Step();
    ASSERT_TRUE(screen->Board().IsTouch());
    post({HostEventKind::PointerUp, HostEventKind::PointerDown});
    Step(2);
    EXPECT_TRUE(screen->Board().IsTouch());
    Step(hopEvery + 5);
    EXPECT_NEAR(icon.LocalPosition().y, rest, 1e-3f) << "no hop while the finger is down";
    post({HostEventKind::PointerUp});
    Step();
    EXPECT_FALSE(screen->Board().IsTouch());
}

}  // namespace
}  // namespace sol::game::test
