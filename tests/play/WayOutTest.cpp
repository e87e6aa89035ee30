// Every form keeps its close or back button within a player's reach after the window turns:
// on screen, and on top where a press lands, over home and over the board alike. A game turned
// after its start must lay its forms out as well as one started in that shape.
#include <gtest/gtest.h>

#include <string_view>

#include "BoardHarness.h"
#include "engine/app/App.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXNotification.h"
#include "framework/ui/Orientation.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/PlayState.h"
#include "services/event/EventComponent.h"
#include "services/ui/UIComponent.h"
#include "tour/play/HeadlessGame.h"
#include "tour/play/ScreenTour.h"

namespace sol::play::test {
namespace {

using game::UIExtension;
using game::UIFormId;

// Names are compared whole, so an exit button with a name outside this list is passed over by the
// checks below.
constexpr std::string_view kWaysOut[] = {"BtnClose", "BtnBack", "CloseButton", "BtnCancel", "Cancel"};
// The path is looked up from the home form's own object.
constexpr std::string_view kPlayButton = "Center/Buttom/BtnPlay";

/// The window each form opens in, and the one it is turned to while it is open.
struct Turn {
    PixelSize from, to;
};

class WayOut : public testing::TestWithParam<Turn> {};

bool IsWayOut(const Object& object) {
    for (auto name : kWaysOut)
        if (object.Name() == name) return true;
    return false;
}

/// Why a press cannot reach the button, or empty when it can.
std::string Unreachable(App& app, Object& button, PixelSize window) {
    // Corners 0 and 2 are taken as a diagonal pair, so half their sum is the centre. It stays in
    // canvas units for the raycast and is turned into pixels only for the window bounds.
    const auto corners = button.Need<LayoutRect>().WorldCorners();
    const Vec2 centre = (corners[0].XY() + corners[2].XY()) * 0.5f;
    const Vec2 pixel = app.CanvasToScreen(centre);
    // The far edges are exclusive: in a 405 wide window x = 404.5 is inside and 405 is not.
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= static_cast<float>(window.width) ||
        pixel.y >= static_cast<float>(window.height))
        return "off screen at " + std::to_string(static_cast<int>(pixel.x)) + "," +
               std::to_string(static_cast<int>(pixel.y));
    auto& scene = app.GetScene();
    Graphic* hit = PointerInput::Of(scene).Raycast(scene, centre);
    if (!hit) return "nothing takes a press at its centre";
    // A press may land on a graphic lower in the button's own tree, and that counts as reaching
    // the button.
    if (&hit->Owner() != &button && !hit->Owner().IsChildOf(button)) return "under " + hit->Owner().Path();
    return {};
}

/// Opens each form that opens over home, turns the window while it is open and checks each
/// shown way out once the form has settled.
void CheckEveryForm(HeadlessGame& game, const Turn& turn, const std::vector<TourScreen>& screens,
                    const std::string& over) {
    // Fatal assertions in this helper leave only the helper, so the test that called it still runs
    // on.
    UIComponent& ui = game.UI();
    for (const auto& screen : screens) {
        const auto id = static_cast<UIFormId>(screen.id);
        // Home and the game form are the backdrops themselves; opening and closing them here would
        // pull the ground from under the screens that follow.
        if (screen.over != Backdrop::Home || id == UIFormId::HomeForm || id == UIFormId::GameSolitaireForm) continue;
        // The previous round left the window in the turned shape, so each form needs the first
        // shape restored and settled before it opens.
        soak::ResizeWindow(game.GetApp(), turn.from);
        game.Wait(ScreenTour::kSettleSeconds);
        UIExtension::OpenUIForm(ui, screen.id, screen.userData);
        ASSERT_TRUE(game.Until([&] { return UIExtension::HasUIForm(ui, screen.id); }, 3)) << screen.name;
        game.Wait(ScreenTour::kSettleSeconds);
        soak::ResizeWindow(game.GetApp(), turn.to);
        game.Wait(ScreenTour::kSettleSeconds);
        // The lookup comes after the turn, so a form that did not survive the resize is caught by
        // the null check.
        auto* form = UIExtension::GetUIForm(ui, id);
        ASSERT_NE(form, nullptr) << screen.name;
        for (Button* button : form->Owner().FindAllInChildren<Button>()) {
            // Buttons that are hidden or disabled cannot be pressed by a player either, so they
            // are no ways out.
            if (!IsWayOut(button->Owner()) || !button->IsActiveAndEnabled()) continue;
            const std::string why = Unreachable(game.GetApp(), button->Owner(), turn.to);
            EXPECT_EQ(why, "") << screen.name << " over " << over << ": " << button->Owner().Path();
        }
        UIExtension::CloseUIForm(ui, id);
        // The closed form must be really gone before the next one opens, or it could lie over that
        // form's button and spoil the raycast.
        ASSERT_TRUE(game.Until([&] { return !UIExtension::HasUIForm(ui, screen.id); }, 3)) << screen.name;
    }
}

TEST_P(WayOut, EveryFormCanBeLeftInATurnedWindowOverHomeAndOverTheBoard) {
    const Turn& turn = GetParam();
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    options.size = turn.from;
    HeadlessGame game(options);
    ASSERT_TRUE(game.RunToHome());
    const auto screens = TourScreens(game.Content());
    CheckEveryForm(game, turn, screens, "home");

    // Home is tapped in the turned shape, so the game starts there; the second pass then turns the
    // window back and forth over a board already in play.
    soak::ResizeWindow(game.GetApp(), turn.to);
    auto* home = UIExtension::GetUIForm(game.UI(), UIFormId::HomeForm);
    ASSERT_NE(home, nullptr);
    game.Tap(home->Owner().At(std::string(kPlayButton)));
    auto& controller = game::GameSolitaireService::Instance();
    ASSERT_TRUE(game.Until([&] { return controller.GameState == game::PlayState::Start; }, 10));
    game.Wait(ScreenTour::kSettleSeconds);
    CheckEveryForm(game, turn, screens, "the board");
}

INSTANTIATE_TEST_SUITE_P(Turns, WayOut, testing::Values(Turn{{405, 720}, {720, 405}}, Turn{{720, 405}, {405, 720}}),
                         [](const auto& info) {
                             // 405x720 to 720x405 gives ToWide. Names within a suite must be
                             // unique, so another turn in the same direction would need a finer
                             // name.
                             return info.param.to.width > info.param.to.height ? "ToWide" : "ToTall";
                         });

TEST(TurnNotice, AWindowTurnedAtHomeIsAnnouncedOnceToTheFormsWithItsNewShape) {
    HeadlessOptions options;
    options.content = SOLITAIRE_BUILT_CONTENT;
    options.size = {405, 720};
    HeadlessGame game(options);
    ASSERT_TRUE(game.RunToHome());
    // The address of this variable and the name "turns" identify the handler; the removal at the
    // end repeats both with an empty function.
    int owner = 0;
    std::vector<int> turns;
    QXNotification::AddNotification(QXConstant::Notification::EID_UI_BASE,
                                    EventHandler::Named(&owner, "turns", [&](const void*, GameEventArgs& a) {
                                        auto& e = static_cast<QXEventArgs&>(a);
                                        // Other events share this id, so the payload is read as an
                                        // integer only once the type is known.
                                        if (e.EventType() == QXConstant::Notification::ORIENTATION)
                                            turns.push_back(e.UserData().AsInt());
                                    }));
    soak::ResizeWindow(game.GetApp(), {720, 405});
    game.Wait(0.5f);
    // The size is the same as before, so this resize must add no entry.
    soak::ResizeWindow(game.GetApp(), {720, 405});
    game.Wait(0.5f);
    soak::ResizeWindow(game.GetApp(), {405, 720});
    game.Wait(0.5f);
    const std::vector<int> expected{static_cast<int>(Orientation::LANDSCAPE), static_cast<int>(Orientation::PORTRAIT)};
    // A non-fatal check lets the removal below run even on a mismatch; the handler writes to local
    // variables and must not outlive them.
    EXPECT_EQ(turns, expected) << "one notice per real turn, none for the same shape again";
    QXNotification::RemoveNotification(QXConstant::Notification::EID_UI_BASE, EventHandler::Named(&owner, "turns", {}));
}

}  // namespace
}  // namespace sol::play::test
