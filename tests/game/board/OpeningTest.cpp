// The game screen's opening, stepped frame by frame on the real screen: the new deal and the
// new-game spark a moment after it, the hand layout that waits a moment before the bottom
// controls slide in, the turn to the window's shape a fixed step after opening, and the
// backgrounds, each of which hides the network mark and takes down a video it does not play.
#include <cmath>

#include "ScreenFixture.h"
#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/QXNotification.h"
#include "game/match/GameSettings.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"

namespace sol::game::test {
namespace {

namespace Note = Constant::Notification;

constexpr int kFps = 60;
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

void PushGameUi(std::string_view type) { QXNotification::Push(nullptr, Note::EID_GAME_UI, type, Value()); }

/// What starts the hand layout: the screen opening again, a turn of the window, or the
/// settings' change of hand. Each returns once the layout has been asked for.
TEST_F(ScreenTest, AnOpeningRegistersAtOnceDealsAfterTwoHundredthsAndSparksTheNewGameButtonAfterAFifth) {
    Open(DealW());
    GameSettings::Instance().isAutoHintSet = false;
    PushGameUi(Note::GameSolitaireFormClose);
    ASSERT_TRUE(driver->StepUntil([&] { return !screen->IsOpen(); }, 60));
    ASSERT_EQ(c.GameState, PlayState::Start);
    Handle<Object> oldSpark(form->Find("Bottom/Buttons/BtnNew/ani/skeletonAni"));
    ASSERT_TRUE(oldSpark);

    OpenAgain();
    EXPECT_EQ(c.GameForm, &screen->Board()) << "registered as the controller's board in the opening itself";
    EXPECT_FALSE(form->At("AutoMask").ActiveSelf());
    int dealtAt = -1, sparkedAt = -1;
    for (int frame = 1; frame <= 20; ++frame) {
        Step();
        if (dealtAt < 0 && (c.GameState != PlayState::Start || table->IsDealing())) dealtAt = frame;
        Object* spark = form->Find("Bottom/Buttons/BtnNew/ani/skeletonAni");
        if (sparkedAt < 0 && spark && spark != oldSpark.Get()) sparkedAt = frame;
    }
    // 0.02 s is past after the second tick of 1/60 s; 0.2 s after the twelfth, or the
    // thirteenth as the ticks' sum falls.
    EXPECT_EQ(dealtAt, 2) << "the new deal";
    EXPECT_GE(sparkedAt, Frames(0.2f));
    EXPECT_LE(sparkedAt, Frames(0.2f) + 1);
    EXPECT_FALSE(oldSpark) << "the last opening's spark goes";
}

enum class Trigger { Opening, Turn, HandChange };

class HandLayout : public ScreenTest, public testing::WithParamInterface<Trigger> {};

TEST_P(HandLayout, WaitsAFewFramesThenSlidesTheBottomControlsInFromTheirHiddenStart) {
    Open(DealW());
    GameSettings::Instance().isAutoHintSet = false;
    Object& menu = form->At("Bottom/Buttons");
    switch (GetParam()) {
        case Trigger::Opening:
            PushGameUi(Note::GameSolitaireFormClose);
            Step(Frames(0.3f));
            ASSERT_FALSE(screen->IsOpen());
            OpenAgain();
            break;
        case Trigger::Turn:
        case Trigger::HandChange:
            screen->Board().VisibleButtonsAction(false);
            Step(Frames(0.7f));
            ASSERT_FALSE(menu.ActiveSelf());
            if (GetParam() == Trigger::Turn) {
                screen->OnOrientationChanged(static_cast<int>(sol::Orientation::PORTRAIT));
            } else {
                // The settings dialog sets the option and tells the open screen.
                GameSettings::Instance().isHandSet = true;
                PushGameUi(Note::LEFT_RIGHT_HAND_CHANGE);
                Step();  // the notification arrives in the next frame
            }
            break;
    }
    const float hiddenY = screen->BottomBase().y - GameSolitaireScreen::kHiddenDrop;
    // 0.05 s: three frames of the 60 a second.
    Step(2);
    EXPECT_FALSE(screen->IsBottomAni()) << "the layout waits";
    EXPECT_TRUE(!menu.ActiveSelf() || menu.Need<CanvasGroup>().Alpha() == 0) << "and nothing of the menu shows";
    Step(2);
    EXPECT_TRUE(screen->IsBottomAni()) << "and then slides in";
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_TRUE(screen->Board().IsMenuOpen());
    EXPECT_LT(menu.WorldPosition().y, screen->BottomBase().y - 1);
    EXPECT_GT(menu.WorldPosition().y, hiddenY) << "from its hidden start";
    const std::string name =
        std::string("hand-layout-") + testing::UnitTest::GetInstance()->current_test_info()->name();
    for (int frame = 4; frame < 24; frame += 4) {
        Picture(name.substr(name.rfind('/') + 1) + "-" + std::to_string(frame));
        Step(4);
    }
    // The opening's own turn lays the hand out once more a moment later; both slides end
    // well within half a second.
    Step(Frames(0.5f) - 20);
    EXPECT_FALSE(screen->IsBottomAni());
    EXPECT_NEAR(menu.WorldPosition().y, screen->BottomBase().y, 0.5f);
    const float middle = canvas->WorldPosition().x;
    const bool left = GetParam() == Trigger::HandChange;
    EXPECT_EQ(form->At("Bottom/MagicWand").WorldPosition().x < middle, left) << "the wands on the hand's side";
    EXPECT_NEAR(form->At("Bottom/MagicWand").WorldPosition().x, screen->MagicBase().x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Board, HandLayout, testing::Values(Trigger::Opening, Trigger::Turn, Trigger::HandChange),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Trigger::Opening: return "Opening";
                                 case Trigger::Turn: return "Turn";
                                 case Trigger::HandChange: return "HandChange";
                             }
                             return "";
                         });

/// The window the screen opens in, and what its turn at opening does there.
class OpeningTurn : public ScreenTest, public testing::WithParamInterface<PixelSize> {
protected:
    OpeningTurn() : ScreenTest({.size = GetParam()}) {}
};

TEST_P(OpeningTurn, AFixedStepAfterOpeningTheScreenTakesTheOrientationItHolds) {
    Open(DealW());
    const bool tall = GetParam().width < GetParam().height;
    PushGameUi(Note::GameSolitaireFormClose);
    Step(Frames(0.3f));
    ASSERT_FALSE(screen->IsOpen());
    std::vector<std::string> matches;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) {
        if (line.find("matchWidthOrHeight") != std::string_view::npos) matches.emplace_back(line);
    });
    const int banners = services.banners;
    OpenAgain();
    // Upright, the opening asks for the banner itself; the turn does not come at once.
    EXPECT_EQ(services.banners - banners, tall ? 1 : 0);
    EXPECT_TRUE(matches.empty());
    Step(2);  // a fixed step is 0.02 s
    Log::RemoveSink(sink);
    // An upright turn asks for the banner once more; a wide one sets, and logs, its match.
    EXPECT_EQ(services.banners - banners, tall ? 2 : 0);
    EXPECT_EQ(matches.size(), tall ? 0u : 1u);
    EXPECT_EQ(c.FormOrientation, tall ? Orientation::PORTRAIT : Orientation::LANDSCAPE);
}

INSTANTIATE_TEST_SUITE_P(Board, OpeningTurn, testing::Values(PixelSize{540, 960}, PixelSize{960, 540}),
                         [](const auto& info) { return info.param.width < info.param.height ? "Tall" : "Wide"; });

/// One background and what the screen shows for it.
struct BackgroundCase {
    const char* name;
    int playType;
    bool b;           // a B-variant player
    int roleKind;     // the role's BLevelType
    int currentRole;  // "HomeCurRoleId": the table has role 1 only
    int pinnedGift;   // "GameGiftBgKey"
    int playedGift;   // the gift being played
    bool video;       // the video object plays
    bool wifiHidden;  // a background was set, so the network mark goes
    bool staged;
};

constexpr int kPictureGift = 600001, kMovingGift = 700001, kNoSuchGift = 600099;

TEST_F(ScreenTest, EveryBackgroundHidesTheNetworkMarkAndTakesDownAVideoItDoesNotPlay) {
    // The gift table as the profile reads it: a picture and a moving gift.
    static GiftContent picture{kPictureGift, 1, 1, 0, 1, "morning_01", "morning_01", "Gift01"};
    static GiftContent moving{kMovingGift, 2, 1, 0, 3, "glow_01", "glow_01", "Gift23"};
    PlayerContentSource source;
    source.FindRole = [](int id) { return id == 1 ? &TableRole() : nullptr; };
    source.FindGift = [](int id) -> const GiftContent* {
        return id == kPictureGift ? &picture : id == kMovingGift ? &moving : nullptr;
    };
    source.HasLocalAsset = [](const std::string&) { return true; };
    PlayerManager::SetContentSource(std::move(source));
    Open(DealW());
    auto& player = PlayerManager::Instance();
    Object& wifi = form->At("Bottom/Wifi");
    const BackgroundCase cases[] = {
        {"a picture role", 1, false, 1, 1, 0, 0, false, true, false},
        {"a moving role", 1, true, 2, 1, 0, 0, true, true, false},
        {"a staged role", 1, true, 3, 1, 0, 0, false, true, true},
        // Past the last role, with none pinned, a deal shows an earlier one: here the first.
        {"past the last role", 1, true, 2, 2, 0, 0, true, true, false},
        {"a pinned picture gift", 2, false, 1, 1, kPictureGift, 0, false, true, false},
        {"a played moving gift", 2, false, 1, 1, 0, kMovingGift, true, true, false},
        // Only pictures can be pinned; a moving one pinned shows nothing of its own.
        {"a pinned moving gift", 2, false, 1, 1, kMovingGift, 0, false, true, false},
        {"a gift with no row", 2, false, 1, 1, 0, kNoSuchGift, false, false, false},
        {"no gift played", 2, false, 1, 1, 0, 0, false, false, false},
    };
    for (const BackgroundCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each starts from a moving role's video playing, the mark shown and a staged level.
        MatchSettings().SetInt("HomeCurRoleId", 1);
        player.GamePlayType(1);
        player.SingularAttributionConfig("B");
        TableRole().BLevelType = 2;
        screen->SetBg(0);
        ASSERT_TRUE(screen->IsVideoShown());
        TableRole().BLevelType = 3;
        screen->SetBgFrame(form->At("BgImage/Photo").Need<Image>(), TableRole());
        ASSERT_TRUE(screen->IsRemoveLevel());
        wifi.SetActive(true);

        player.GamePlayType(k.playType);
        player.SingularAttributionConfig(k.b ? "B" : "Organic");
        TableRole().BLevelType = k.roleKind;
        MatchSettings().SetInt("HomeCurRoleId", k.currentRole);
        MatchSettings().SetInt("GameGiftBgKey", k.pinnedGift);
        player.CurPassGameId(k.playedGift);
        screen->SetBg(0);
        EXPECT_EQ(screen->IsVideoShown(), k.video);
        EXPECT_EQ(!wifi.ActiveSelf(), k.wifiHidden);
        EXPECT_EQ(screen->IsRemoveLevel(), k.staged) << "a gift game is never a staged level";
        if (k.video) {
            EXPECT_EQ(screen->VideoPath(),
                      k.playType == 2 ? player.GetGiftBgResPath(k.playedGift) : player.GetPicBg(1, ""));
        }
        Step(2);
    }
    player.GamePlayType(1);
    player.SingularAttributionConfig("Organic");
    MatchSettings().SetInt("GameGiftBgKey", 0);
    player.CurPassGameId(0);
}

}  // namespace
}  // namespace sol::game::test
