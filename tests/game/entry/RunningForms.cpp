/*
 * Finds the started game's forms by id and taps their controls at the centre, turning canvas units
 * into screen units on the way. The longer helpers build on this: a run to home, a tap on Play, a
 * wait for the deal, and closing the guide. Form lookups go through the shared UI component and
 * yield null or false while there is none. The void helpers use fatal assertions, which end just
 * the helper, so callers that must stop wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "RunningForms.h"

#include <gtest/gtest.h>

#include "base/Error.h"
#include "engine/scene/LayoutRect.h"
#include "engine/scene/Object.h"
#include "framework/core/GameEntryBase.h"
#include "framework/platform/SceneAdOverlays.h"
#include "game/board/GameSolitaireScreen.h"
#include "game/cards/CardTable.h"
#include "game/dialogs/DialogServices.h"
#include "game/forms/UGuiForm.h"
#include "game/forms/UIExtension.h"
#include "game/match/GameSolitaireService.h"
#include "game/platform/GamePlatform.h"
#include "services/ui/UIComponent.h"

namespace sol::game::test {

UGuiForm* FormOf(int id) { return GameEntryBase::UI ? UIExtension::GetUIForm(*GameEntryBase::UI, id) : nullptr; }
bool IsOpen(int id) { return GameEntryBase::UI && UIExtension::HasUIForm(*GameEntryBase::UI, id); }

GameSolitaireScreen& Board() {
    // The cast of a null pointer is null again, so the one check below covers a closed form as
    // well as one of another type.
    auto* board = dynamic_cast<GameSolitaireScreen*>(FormOf(FormId::GameSolitaireForm));
    if (!board) throw StateError("the game screen is not open");
    return *board;
}

Vec2 CentreOf(const Object& object) {
    Vec2 centre = object.WorldPosition().XY();
    if (LayoutRect* rect = object.Rect()) {
        const auto corners = rect->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (0, 0) and (100,
        // 40) give (50, 20). An object without a rectangle keeps its world position.
        centre = (corners[0].XY() + corners[2].XY()) * 0.5f;
    }
    return centre;
}

void TapObject(Start& start, const Object& object) {
    start.Drive().TapAt(start.Drive().GetApp().CanvasToScreen(CentreOf(object)));
    // One frame, so that the tap is handled before the caller looks at the result.
    start.Drive().Step();
}

void TapOn(Start& start, int formId, const std::string& path) {
    UGuiForm* form = FormOf(formId);
    ASSERT_NE(form, nullptr) << formId << " is not open";
    TapObject(start, form->Owner().At(path));
}

void PlayFromHome(Start& start) {
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::HomeForm) && FormOf(FormId::HomeForm); }, kDealSeconds));
    start.Run(1);
    TapOn(start, FormId::HomeForm, "Center/Buttom/BtnPlay");
    auto& controller = GameSolitaireService::Instance();
    ASSERT_TRUE(start.Until(
        [&] {
            // The order matters: Board() throws when the screen is not open, so IsOpen has to be
            // asked first, and the table must exist before it is asked about dealing.
            return IsOpen(FormId::GameSolitaireForm) && Board().Table() && !Board().Table()->IsDealing() &&
                   controller.GameState == PlayState::Start;
        },
        kDealSeconds))
        << "the deal is laid out";
}

void PlayFirstDeal(Start& start) {
    PlayFromHome(start);
    ASSERT_TRUE(start.Until([] { return IsOpen(FormId::GuiderForm); }, 2));
    start.Run(0.5f);
    TapOn(start, FormId::GuiderForm, "Center/BtnClose");
    ASSERT_TRUE(start.Until([] { return !IsOpen(FormId::GuiderForm); }, 3));
}

void RunToFirstDeal(Start& start, float settleSeconds) {
    ASSERT_TRUE(start.RunToHome());
    ASSERT_NO_FATAL_FAILURE(PlayFirstDeal(start));
    start.Run(settleSeconds);
}

Object* VideoOverlay() {
    auto* platform = GamePlatform::Current();
    Object* overlay = platform && platform->Overlays() ? platform->Overlays()->Root(AdOverlay::Video) : nullptr;
    // An overlay that exists but is inactive counts as not showing, so WatchTheVideo can wait for
    // null after the close.
    return overlay && overlay->ActiveInHierarchy() ? overlay : nullptr;
}

void WatchTheVideo(Start& start) {
    ASSERT_TRUE(start.Until([] { return VideoOverlay() != nullptr; }, 3)) << "a video shows";
    start.Run(0.5f);
    TapObject(start, VideoOverlay()->At("Node/CloseButton"));
    ASSERT_TRUE(start.Until([] { return VideoOverlay() == nullptr; }, 2));
}

}  // namespace sol::game::test
