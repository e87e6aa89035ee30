// The board's motion cues, stepped frame by frame on the real screen: the deal's flights and
// turns, the magic wand's skeleton, the wand badges' bounce, the complete and skip buttons,
// the hint icon's idle hops, the bottom menu's slide and fade, the banner asked for when the
// screen stands upright, the screen's close and open clips, the next role's pack fetched a
// while after opening, and a card drawn from the stock.
#include <cmath>
#include <map>
#include <set>

#include "ScreenFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "game/board/TaskNode.h"
#include "game/forms/ClipAnimation.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "rules/Ids.h"
#include "services/resource/ResourceComponent.h"

namespace sol::game::test {
namespace {

constexpr int kFps = 60;
/// Frames of a span of seconds.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

std::string TextOf(Object& at) { return at.Need<Text>().Value(); }

struct BadgeCase {
    const char* container;
    bool magic;
    float growth;
};

class WandBadge : public ScreenTest, public testing::WithParamInterface<BadgeCase> {};

TEST_P(WandBadge, AChangedBadgeHopsGrowsAndShowsItsNewCountWhenTheBounceEnds) {
    const BadgeCase& k = GetParam();
    Open(DealW());
    Object& badge = form->At(std::string(k.container) + "/Btn/RedPoint");
    Object& text = badge.At("Text");
    const std::string other = k.magic ? "Bottom/RefreshWand/Btn/RedPoint" : "Bottom/MagicWand/Btn/RedPoint";
    Object& otherBadge = form->At(other);
    ASSERT_EQ(TextOf(text), "2");
    const Vec3 rest = badge.LocalPosition(), size = badge.LocalScale(), otherRest = otherBadge.LocalPosition();

    (k.magic ? services.magicWands : services.refreshWands) = 1;
    screen->Board().UpdateSkillNum(true);
    Step(Frames(0.1f));
    EXPECT_NEAR(badge.LocalPosition().y, rest.y + 20, 1.5f) << "up 20 in a tenth of a second";
    EXPECT_EQ(TextOf(text), "2") << "the count waits for the bounce";
    Step(Frames(0.1f));
    EXPECT_NEAR(badge.LocalPosition().y, rest.y, 1.5f);
    Step(Frames(0.1f));
    EXPECT_NEAR(badge.LocalScale().x, size.x + k.growth, 0.03f);
    EXPECT_NEAR(badge.LocalScale().y, size.y + k.growth, 0.03f);
    EXPECT_EQ(TextOf(text), "2");
    Step(Frames(0.1f) - 2);
    EXPECT_EQ(TextOf(text), "2") << "still bouncing just before 0.4 s";
    Step(3);
    EXPECT_EQ(TextOf(text), "1") << "the new count once the bounce ends";
    EXPECT_NEAR(badge.LocalScale().x, size.x, 1e-3f);
    EXPECT_NEAR(badge.LocalPosition().y, rest.y, 1e-3f);
    EXPECT_NEAR(otherBadge.LocalPosition().y, otherRest.y, 1e-3f) << "an unchanged badge stays still";
    EXPECT_EQ(TextOf(otherBadge.At("Text")), "2");

    // The same count again does not bounce; none left shows "+" at once without animation.
    screen->Board().UpdateSkillNum(true);
    Step(Frames(0.1f));
    EXPECT_NEAR(badge.LocalPosition().y, rest.y, 1e-3f);
    (k.magic ? services.magicWands : services.refreshWands) = 0;
    screen->Board().UpdateSkillNum(false);
    EXPECT_EQ(TextOf(text), "+");
}

INSTANTIATE_TEST_SUITE_P(Board, WandBadge,
                         testing::Values(BadgeCase{"Bottom/MagicWand", true, 0.2f},
                                         BadgeCase{"Bottom/RefreshWand", false, 0.3f}),
                         [](const auto& info) { return info.param.magic ? "Magic" : "Refresh"; });

/// The magic wand over its card, in a tall and a wide window.
class WandSkeleton : public ScreenTest, public testing::WithParamInterface<PixelSize> {
protected:
    WandSkeleton() : ScreenTest({.size = GetParam()}) {}
};

TEST_P(WandSkeleton, PlaysWait1OnceOverItsCardAndItsEndMakesTheMagicMove) {
    Open(DealA());
    GameSettings::Instance().isAutoHintSet = false;
    Tap(1);
    Settle();
    const int column = PileOf(14);
    TapControl("Bottom/MagicWand/Btn");
    Object& effect = form->At("Center/SafeArea/EffSpin");
    ASSERT_TRUE(driver->StepUntil([&] { return effect.ActiveSelf(); }, 30));
    auto* skeleton = effect.At("Wand").Get<SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr) << "the wand is a skeleton of its own";
    const TrackEntry* entry = skeleton->Current(0);
    ASSERT_NE(entry, nullptr) << "it plays on track 0";
    EXPECT_EQ(entry->animation, "wait_1");
    EXPECT_FALSE(entry->loop) << "once";
    const float duration = skeleton->Data()->animations.at("wait_1").duration;
    EXPECT_TRUE(table->Item(14)->IsHintEffectShown()) << "the card is framed while the wand works";

    // Frame by frame: the wand swings and sheds its sparks while the card waits in its
    // column; the animation's end hides the wand and makes the move.
    std::set<std::pair<int, int>> tips;
    int frames = 0;
    for (; effect.ActiveSelf() && frames < Frames(duration) + 30; ++frames) {
        ASSERT_EQ(PileOf(14), column) << "moved before the wand was done, frame " << frames;
        const Vec3 tip = skeleton->BoneMatrix("tip").Translation();
        tips.emplace(static_cast<int>(std::lround(tip.x)), static_cast<int>(std::lround(tip.y)));
        if (frames % 6 == 0) Picture("wand-" + std::to_string(GetParam().width) + "-" + std::to_string(frames));
        Step();
    }
    EXPECT_NEAR(frames, Frames(duration), 2) << "the wand goes when wait_1 has played once";
    EXPECT_GT(tips.size(), 10u) << "its tip moves";
    EXPECT_FALSE(table->Item(14)->IsHintEffectShown());
    EXPECT_TRUE(driver->StepUntil([&] { return PileOf(14) == rules::THRON_PIVOT_IDS[1]; }, 120))
        << "the magic move follows";
    Settle();
    EXPECT_FALSE(c.mUsingSkill);
    EXPECT_EQ(services.magicWands, 1);
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Board, WandSkeleton, testing::Values(PixelSize{540, 960}, PixelSize{960, 540}),
                         [](const auto& info) { return info.param.width < info.param.height ? "Tall" : "Wide"; });

TEST_F(ScreenTest, TheCompleteButtonFadesInAndOutStayingForASecondAndTheSkipButtonGrowsFromNothing) {
    Open(DealW());
    Object& button = form->At("Bottom/BtnAutoComplete");
    auto& group = button.Need<CanvasGroup>();
    screen->Board().VisibleButtonComplete(true);
    EXPECT_TRUE(button.ActiveSelf());
    Step(Frames(0.15f));
    EXPECT_GT(group.Alpha(), 0.3f);
    EXPECT_LT(group.Alpha(), 0.7f) << "half way through its 0.297 s fade";
    Step(Frames(0.15f) + 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    Picture("complete-shown");

    screen->Board().VisibleButtonComplete(false);
    Step(Frames(0.15f));
    EXPECT_GT(group.Alpha(), 0.3f);
    EXPECT_LT(group.Alpha(), 0.7f);
    Step(Frames(0.15f) + 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    Step(Frames(0.6f));
    EXPECT_TRUE(button.ActiveInHierarchy()) << "it stays, and takes a tap, for a second";
    EXPECT_TRUE(button.Need<Button>().Interactable());
    Step(Frames(0.1f) + 1);
    EXPECT_FALSE(button.ActiveSelf()) << "and then goes";

    // Shown again before the second is up, it stays.
    screen->Board().VisibleButtonComplete(true);
    screen->Board().VisibleButtonComplete(false);
    screen->Board().VisibleButtonComplete(true);
    Step(Frames(1.2f));
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 1);

    Object& skip = form->At("Center/SafeArea/Dance Container/BtnSkip");
    screen->Board().ShowAutoMask(true);
    screen->Board().ShowBtnSkip(true);
    EXPECT_TRUE(skip.ActiveSelf());
    EXPECT_FALSE(form->At("AutoMask").ActiveSelf()) << "the player may tap again";
    EXPECT_NEAR(skip.LocalScale().x, 0, 1e-3f);
    Step(Frames(0.2f));
    EXPECT_GT(skip.LocalScale().x, 0.3f);
    EXPECT_LT(skip.LocalScale().x, 1.2f);
    Step(Frames(0.2f) + 1);
    EXPECT_NEAR(skip.LocalScale().x, 1, 1e-3f) << "full size after 0.4 s";
    EXPECT_FLOAT_EQ(skip.Need<CanvasGroup>().Alpha(), 1);
    screen->Board().ShowBtnSkip(false);
    EXPECT_FALSE(skip.ActiveSelf()) << "it hides at once";
}

TEST_F(ScreenTest, TheActivityCountRisesGrowsFadesAndGoesTwoAndAHalfSecondsLater) {
    Open(DealW());
    Object& base = form->At("Top/ActivityBase");
    auto flying = [&] {
        std::vector<Object*> shown;
        for (Object* child : base.Children())
            if (child->ActiveSelf()) shown.push_back(child);
        return shown;
    };
    screen->Board().UpdateActivityFlyNum(3);
    ASSERT_EQ(flying().size(), 1u);
    Object& text = *flying()[0];
    EXPECT_EQ(TextOf(text), "+3");
    EXPECT_FALSE(form->At("Top/ActivityBase/ActivityFlyText").ActiveSelf()) << "the template stays hidden";
    Step(Frames(0.5f) + 1);
    EXPECT_NEAR(text.LocalPosition().y, 150, 0.5f) << "risen in half a second";
    EXPECT_NEAR(text.LocalScale().x, 1.5f, 1e-3f);
    Step(Frames(0.5f));
    EXPECT_NEAR(text.Need<CanvasGroup>().Alpha(), 0, 1e-3f) << "faded in the next half";
    // The fade starts after the rise and the wait runs beside it: gone 2.5 s after the start.
    Step(Frames(1.4f));
    EXPECT_EQ(flying().size(), 1u) << "at 2.4 s";
    Step(Frames(0.2f));
    EXPECT_TRUE(flying().empty()) << "at 2.6 s";
}

// The deal on the board, frame by frame: every card leaves and every column's top turns on
// the very frame its time comes, play begins and the deal ends on theirs, a new deal after its
// cards have rested on the stock, a restart as soon as it has gathered them, 13 a frame.
TEST_F(ScreenTest, ADealAndARestartSendAndTurnEachCardOnTheFrameItsTimeComes) {
    Open(DealA());
    const int column0 = rules::COMMUNITY_PIVOT_IDS[0];
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "a restart" : "a new deal");
        if (restart)
            c.OnRestartGame();
        else
            c.OnNewGame();
        std::map<int, int> flies, turns;  // card -> the first frame it flew or turned
        std::vector<std::size_t> stock;   // the stock's size at each frame before the deal
        int start = -1, play = -1, done = -1;
        for (int frame = 0; frame < 300 && done < 0; ++frame) {
            Step();
            if (start < 0 && !Pile(column0).empty()) start = frame;
            if (start < 0) stock.push_back(table->Holder(rules::DECK_PIVOT) ? Pile(rules::DECK_PIVOT).size() : 0);
            for (int id = 1; id <= 28; ++id)
                if (const CardItem* card = table->Item(id)) {
                    if (card->IsMoving()) flies.emplace(id, frame);
                    if (card->IsFlipping()) turns.emplace(id, frame);
                }
            if (play < 0 && c.GameState == PlayState::Start) play = frame;
            if (start >= 0 && done < 0 && !table->IsDealing()) done = frame;
        }
        ASSERT_GE(start, 0);
        ASSERT_GE(done, 0);
        if (restart) {
            // 13 in the frame of the restart, 13 in each of the next three, the deal in the one after.
            EXPECT_EQ(stock, (std::vector<std::size_t>{26, 39, 52})) << ::testing::PrintToString(stock);
        }
        // The frames from the deal's start to a time: the first frame at or after it.
        auto on = [](float seconds) { return static_cast<int>(std::ceil(seconds * kFps - 1e-3f)); };
        int id = 1;
        for (int col = 0; col < 7; ++col)
            for (int row = 0; row <= col; ++row, ++id) {
                ASSERT_TRUE(flies.count(id)) << id;
                EXPECT_EQ(flies[id] - start, on(col * c.DealInterval + row * CardTable::kDealRowInterval))
                    << "card " << id;
                EXPECT_EQ(turns.count(id) > 0, row == col) << "card " << id;
                if (row == col) {
                    EXPECT_EQ(turns[id] - start, on(col * c.DealInterval + CardTable::kDealFlipDelay)) << id;
                }
            }
        EXPECT_EQ(play - start, on(c.DealCardComplatedInterval));
        EXPECT_EQ(done - start, on(2 * c.DealCardComplatedInterval));
        Settle();
        ExpectConsistent();
        EXPECT_EQ(Pile(rules::DECK_PIVOT).size(), 24u);
    }
}

TEST_F(ScreenTest, TheHintIconHopsThreeTimesAndRestsWhereItWas) {
    Open(DealW());
    // Only the cues asked for here: the idle player's own would join in.
    GameSettings::Instance().isAutoHintSet = false;
    Object& icon = form->At("Bottom/Buttons/BtnHint/Image");
    const float rest = icon.LocalPosition().y;
    screen->BounceHintButton();
    for (int hop = 0; hop < 3; ++hop) {
        Step(Frames(0.5f));
        EXPECT_NEAR(icon.LocalPosition().y, rest + 10, 0.5f) << "up, hop " << hop;
        Step(Frames(0.5f));
        EXPECT_NEAR(icon.LocalPosition().y, rest, 0.5f) << "down, hop " << hop;
    }
    Step(Frames(0.25f));
    EXPECT_NEAR(icon.LocalPosition().y, rest, 1e-3f) << "three hops and no more";
    // A second cue finds the same resting place.
    screen->BounceHintButton();
    Step(Frames(3.1f));
    EXPECT_NEAR(icon.LocalPosition().y, rest, 1e-3f);
}

/// The bottom menu in either hand: the wands leave towards their own edge.
class BottomSlide : public ScreenTest, public testing::WithParamInterface<bool> {
protected:
    BottomSlide() : ScreenTest({.leftHand = GetParam()}) {}
};

TEST_P(BottomSlide, TheMenuAndTheWandsSlideAndFadeOutThenBackIn) {
    Open(DealW());
    Object& menu = form->At("Bottom/Buttons");
    Object& magic = form->At("Bottom/MagicWand");
    Object& refresh = form->At("Bottom/RefreshWand");
    const Vec3 menuBase = screen->BottomBase(), magicBase = screen->MagicBase(), refreshBase = screen->RefreshBase();
    ASSERT_NEAR(menu.WorldPosition().y, menuBase.y, 0.5f) << "at rest after opening";
    ASSERT_FALSE(screen->IsBottomAni());
    const float aside = GetParam() ? -800.0f : 800.0f;

    screen->Board().VisibleButtonsAction(false);
    EXPECT_TRUE(screen->IsBottomAni());
    Step(Frames(0.33f));
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_LT(menu.WorldPosition().y, menuBase.y - 1) << "on its way down";
    EXPECT_GT(menu.WorldPosition().y, menuBase.y - 499);
    EXPECT_FLOAT_EQ(menu.Need<CanvasGroup>().Alpha(), 0) << "the menu has faded in 0.297 s";
    EXPECT_GT(magic.Need<CanvasGroup>().Alpha(), 0) << "the wands fade over 0.36 s";
    Picture(GetParam() ? "bottom-hiding-left" : "bottom-hiding-right");
    Step(Frames(0.33f) + 1);
    EXPECT_FALSE(screen->IsBottomAni());
    EXPECT_FALSE(menu.ActiveSelf()) << "hidden once the menu's 0.66 s move ends";
    EXPECT_FALSE(magic.ActiveSelf());
    EXPECT_FALSE(refresh.ActiveSelf());
    EXPECT_NEAR(menu.WorldPosition().y, menuBase.y - 500, 0.5f);
    Step(Frames(0.2f));
    EXPECT_NEAR(magic.WorldPosition().x, magicBase.x + aside, 0.5f);
    EXPECT_NEAR(refresh.WorldPosition().x, refreshBase.x + aside, 0.5f);

    screen->Board().VisibleButtonsAction(true);
    EXPECT_TRUE(screen->IsBottomAni());
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_TRUE(magic.ActiveSelf());
    EXPECT_FLOAT_EQ(menu.Need<CanvasGroup>().Alpha(), 0);
    Step(Frames(0.2f));
    EXPECT_GT(std::abs(magic.WorldPosition().x - magicBase.x), 1) << "the wands still on their way";
    Picture(GetParam() ? "bottom-showing-left" : "bottom-showing-right");
    Step(Frames(0.13f) + 1);
    EXPECT_NEAR(menu.WorldPosition().y, menuBase.y, 0.5f) << "the menu in place after 0.33 s";
    EXPECT_FALSE(screen->IsBottomAni());
    Step(Frames(0.07f) + 1);
    EXPECT_NEAR(magic.WorldPosition().x, magicBase.x, 0.5f) << "the wands in place after 0.4 s";
    EXPECT_NEAR(refresh.WorldPosition().x, refreshBase.x, 0.5f);
    EXPECT_FLOAT_EQ(magic.Need<CanvasGroup>().Alpha(), 1);
    EXPECT_FLOAT_EQ(menu.Need<CanvasGroup>().Alpha(), 1);
}

INSTANTIATE_TEST_SUITE_P(Board, BottomSlide, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LeftHand" : "RightHand"; });

TEST_F(ScreenTest, TheBannerIsAskedForUprightAndOnEveryTurnUprightAndTheHintGroupOnceWhenBuilt) {
    Open(DealW());
    EXPECT_GE(services.banners, 1) << "opened upright";
    EXPECT_EQ(services.hintAsks, std::vector<bool>{true}) << "asked once, logged";
    Resize({960, 540});
    Settle();
    const int wide = services.banners;
    Step(Frames(1.0f));
    EXPECT_EQ(services.banners, wide) << "nothing more while wide";
    Resize({540, 960});
    Settle();
    EXPECT_GT(services.banners, wide) << "turned upright again";
    EXPECT_EQ(services.hintAsks.size(), 1u);
}

TEST_F(ScreenTest, AMetTaskBurstsForAWhileAndATaskCardFlashesUnderItsHighlightThenLetsGo) {
    // Three aces to turn up.
    Open(DealA(), "3", "1,27,40");
    GameSettings::Instance().isAutoHintSet = false;
    Object& burst = form->At("Top/E_win");
    auto& particles = burst.Need<ParticleSystem>();
    driver->Wait(2.5f);  // past the burst of an ace met as it was dealt
    EXPECT_FALSE(burst.ActiveSelf());
    const int key = screen->TaskChips()[1]->Need<TaskNode>().GetRealKeyId();
    screen->Board().IsCompleteSingleTask(key, false);
    screen->Board().IsCompleteSingleTask(key, true);
    EXPECT_TRUE(burst.ActiveSelf());
    Step(6);
    EXPECT_GT(particles.ParticleCount(), 0u) << "stars fly";
    EXPECT_EQ(screen->TaskChips()[1]->LocalScale(), (Vec3{1, 1, 1})) << "the chip is covered by its masks, in place";
    Picture("task-burst");
    Step(Frames(2.2f) - 8);
    EXPECT_TRUE(burst.ActiveSelf());
    Step(3);
    EXPECT_FALSE(burst.ActiveSelf()) << "gone 2.2 s after the task was met";

    // Met again (a card collected once more after an undo), and a key with no chip: each
    // marking of a chip bursts and holds the table for a moment; no chip, nothing.
    struct Again {
        const char* name;
        int key;
        bool bursts;
    };
    for (const Again& k : {Again{"met again", key, true}, Again{"no such chip", 99, false}}) {
        SCOPED_TRACE(k.name);
        driver->Wait(2.5f);
        ASSERT_FALSE(burst.ActiveSelf());
        ASSERT_FALSE(form->At("AutoMask").ActiveSelf());
        screen->Board().IsCompleteSingleTask(k.key, true);
        EXPECT_EQ(burst.ActiveSelf(), k.bursts);
        EXPECT_EQ(form->At("AutoMask").ActiveSelf(), k.bursts) << "the table holds its aids";
        EXPECT_TRUE(screen->TaskChips()[1]->Need<TaskNode>().IsMasked());
    }

    // A card highlight shows only while the deal has task cards waiting for it.
    auto highlights = [&](int id) {
        int n = 0;
        for (Object* child : table->CardObject(id)->Children())
            n += child->Get<SkeletonAnimation>() != nullptr;
        return n;
    };
    const int card = Pile(rules::COMMUNITY_PIVOT_IDS[6]).back();
    c.mTaskCardsIdList.clear();
    screen->Board().AddTaskCardsAnimation(card);
    EXPECT_EQ(highlights(card), 0);
    c.mTaskCardsIdList.push_back(card);
    screen->Board().AddTaskCardsAnimation(card);
    ASSERT_EQ(highlights(card), 1);
    Step(Frames(0.4f));
    Picture("task-card-highlight");
    Step(Frames(2.1f) - 3);
    EXPECT_EQ(highlights(card), 1);
    Step(4);
    EXPECT_EQ(highlights(card), 0) << "the pooled card view lets its highlight go after 2.5 s";
    // The won deal's task cards flash the same way.
    screen->Board().PlayTaskCompleteAnimation(card);
    EXPECT_EQ(highlights(card), 1);
    c.mTaskCardsIdList.clear();
}

}  // namespace
}  // namespace sol::game::test

namespace sol::game::test {
namespace {

TEST_F(ScreenTest, ClosingFadesTheBoardOverItsClipAndOnlyThenClosesAndTheNextOpeningFadesIn) {
    Open(DealW());
    Object& menu = form->At("Bottom/Buttons");
    Object& magic = form->At("Bottom/MagicWand");
    Object& refresh = form->At("Bottom/RefreshWand");
    auto& group = form->Need<CanvasGroup>();
    ASSERT_NE(form->Get<ClipAnimation>(), nullptr) << "the screen's clips come from its layout";
    auto& clip = form->Need<ClipAnimation>();
    const Vec3 menuBase = screen->BottomBase(), magicBase = screen->MagicBase(), refreshBase = screen->RefreshBase();
    ASSERT_NEAR(menu.WorldPosition().y, menuBase.y, 0.5f);
    ASSERT_FLOAT_EQ(group.Alpha(), 1);

    // Asked twice, as two screens may ask: the clip plays once.
    for (int i = 0; i < 2; ++i)
        QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI,
                             Constant::Notification::GameSolitaireFormClose, Value());
    Step();  // the notifications arrive in the next frame
    float last = group.Alpha();
    for (int frame = 1; frame < Frames(0.2f) - 1; ++frame) {
        Step();
        ASSERT_TRUE(screen->IsOpen()) << "closed before the clip's end, frame " << frame;
        EXPECT_TRUE(clip.IsClosePlaying());
        EXPECT_LT(group.Alpha(), last) << "frame " << frame;
        last = group.Alpha();
        EXPECT_NEAR(menu.WorldPosition().y, menuBase.y, 0.5f) << "the menu stays while the board fades";
    }
    Picture("board-closing");
    Step(3);
    EXPECT_FALSE(screen->IsOpen()) << "closed when the clip has ended";
    EXPECT_FALSE(clip.IsClosePlaying());
    EXPECT_FALSE(form->ActiveSelf());
    EXPECT_EQ(c.GameForm, nullptr);
    // The bottom controls wait at their hidden start for the next opening.
    EXPECT_NEAR(menu.WorldPosition().y, menuBase.y - 500, 0.5f);
    EXPECT_NEAR(menu.WorldPosition().x, menuBase.x, 0.5f);
    EXPECT_NEAR(magic.WorldPosition().x, magicBase.x + 800, 0.5f);
    EXPECT_NEAR(refresh.WorldPosition().x, refreshBase.x + 800, 0.5f);
    EXPECT_NEAR(magic.WorldPosition().y, magicBase.y, 0.5f);
    for (Object* o : {&menu, &magic, &refresh})
        EXPECT_FLOAT_EQ(o->Need<CanvasGroup>().Alpha(), 0) << o->Name();
    Step(Frames(0.5f));
    EXPECT_FALSE(screen->IsOpen()) << "closed once";

    // Opened again, it fades in over its open clip while the menu slides back in.
    OpenAgain();
    ASSERT_TRUE(screen->IsOpen());
    EXPECT_EQ(c.GameForm, &screen->Board());
    Step();
    EXPECT_LT(group.Alpha(), 0.2f);
    Step(Frames(0.1f));
    EXPECT_GT(group.Alpha(), 0.3f);
    EXPECT_LT(group.Alpha(), 0.7f);
    Picture("board-opening");
    Step(Frames(0.1f) + 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    Step(Frames(0.5f));
    EXPECT_NEAR(menu.WorldPosition().y, menuBase.y, 0.5f) << "the menu back in place";
    EXPECT_FLOAT_EQ(menu.Need<CanvasGroup>().Alpha(), 1);
}

}  // namespace
}  // namespace sol::game::test

namespace sol::game::test {
namespace {

/// One opening of the board and what it finds of the roles when its prefetch runs.
struct PackCase {
    const char* name;
    int current, next;
    int playType;
    bool photoHere;
    /// Seconds after opening at which the board closes again; 0 keeps it open.
    float closeAt;
    const char* asked;  // the group asked for, or "" for none
};

TEST_F(ScreenTest, FiveSecondsAfterOpeningTheNextRolesPackIsFetchedWhenItIsMissingAndNear) {
    // Roles 3, 25 and 26 exist; the photo of a role marked missing is not on the device. The
    // profile keeps looking them up until the process ends.
    static std::map<int, RoleContent> roles;
    for (int id : {3, 25, 26}) {
        RoleContent& role = roles[id];
        role = TableRole();
        role.Id = id;
        for (auto& name : role.PhotoPic)
            name = "role_" + std::to_string(id);
        for (auto& group : role.ResGroupName)
            group = "Role" + std::to_string(id);
    }
    static bool photoHere = true;
    PlayerContentSource source;
    source.FindRole = [](int id) -> const RoleContent* {
        if (id == 1) return &TableRole();
        auto found = roles.find(id);
        return found == roles.end() ? nullptr : &found->second;
    };
    source.HasLocalAsset = [](const std::string& path) {
        return photoHere || path.find("SpritesPhoto/role_") == std::string::npos;
    };
    PlayerManager::SetContentSource(std::move(source));
    GameEntryBase::Resource->SetUpdatePrefixUri("http://127.0.0.1:9/packs");
    std::vector<std::pair<std::string, int>> asked;
    struct Forget {
        ~Forget() { PlayerManager::SetPackUpdater({}); }
    } forget;  // the updater writes into asked, which ends with the test
    PlayerManager::SetPackUpdater([&](const std::string& group, PlayerManager::PackReport, int priority) {
        asked.emplace_back(group, priority);
    });
    Open(DealW());
    driver->Wait(5.0f);  // past the first opening's own prefetch
    asked.clear();
    auto close = [&] {
        QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI,
                             Constant::Notification::GameSolitaireFormClose, Value());
        Step(Frames(0.3f));
        ASSERT_FALSE(screen->IsOpen());
    };
    close();

    const PackCase cases[] = {
        {"the next role is missing", 1, 3, 1, false, 0, "Role3"},
        {"the next role is here", 1, 3, 1, true, 0, ""},
        {"no such role", 1, 4, 1, false, 0, ""},
        {"twenty roles ahead", 5, 25, 1, false, 0, "Role25"},
        {"twenty-one roles ahead", 5, 26, 1, false, 0, ""},
        {"a gift game", 1, 3, 2, false, 0, ""},
        // Closing does not call the prefetch off: it looks at the roles when it runs.
        {"closed after a second", 1, 3, 1, false, 1.0f, "Role3"},
    };
    for (const PackCase& k : cases) {
        SCOPED_TRACE(k.name);
        MatchSettings().SetInt("HomeCurRoleId", k.current);
        MatchSettings().SetInt(Constant::Setting::MainLevelCurNeedDownCacheId, k.next);
        photoHere = k.photoHere;
        OpenAgain();
        if (k.closeAt > 0) {
            Step(Frames(k.closeAt));
            close();
            Step(Frames(4.9f - k.closeAt) - Frames(0.3f));
        } else {
            Step(Frames(4.9f));
        }
        EXPECT_TRUE(asked.empty()) << "nothing before five seconds";
        // What is played counts when the prefetch runs.
        PlayerManager::Instance().GamePlayType(k.playType);
        Step(Frames(0.1f) + 1);
        if (*k.asked) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].first, k.asked);
            EXPECT_EQ(asked[0].second, 0) << "a silent fetch";
        } else {
            EXPECT_TRUE(asked.empty());
        }
        Step(Frames(1.0f));
        EXPECT_LE(asked.size(), 1u) << "once per opening";
        asked.clear();
        PlayerManager::Instance().GamePlayType(1);
        if (screen->IsOpen()) close();
    }
}

// A card drawn from the stock takes off and starts to turn in the frame of the press, shows its
// face on its sixth frame and lands two steps out from the waste's holder, at its full width,
// on its twelfth; then it lies still and takes no part in the ticks.
TEST_F(ScreenTest, ADrawnCardShowsItsFaceOnItsSixthFrameLandsOnItsTwelfthAndThenRests) {
    Open(DealW());
    GameSettings::Instance().isAutoHintSet = false;
    ASSERT_TRUE(Pile(rules::WASTE_HOLDER).empty());
    const int id = Pile(rules::DECK_PIVOT).back();
    CardItem& card = *table->Item(id);
    const int resting = card.Updates();
    const Vec3 stock = table->StockHitArea().WorldPosition();
    driver->TapAt(driver->GetApp().CanvasToScreen(stock.XY()));  // the press's frame and the release's
    int frame = 2;
    EXPECT_EQ(card.Updates() - resting, frame);
    EXPECT_EQ(PileOf(id), rules::WASTE_HOLDER);
    int faceShown = 0, landed = 0;
    for (; frame < 30 && !landed; Step()) {
        if (!faceShown && card.isOpen) faceShown = frame;
        if (!card.IsMoving()) landed = frame;
        if (!landed) ++frame;
    }
    EXPECT_EQ(faceShown, 6);
    EXPECT_EQ(landed, 12);
    EXPECT_EQ(card.Owner().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(card.Owner().LocalPosition(), (Vec3{2 * Constant::SolitaireHelper::RangeBetweenDeckOpenCard, 0, 0}));
    const int updates = card.Updates();
    Step(30);
    EXPECT_EQ(card.Updates(), updates) << "it rests";
    EXPECT_FALSE(card.IsFlipping());
}

}  // namespace
}  // namespace sol::game::test
