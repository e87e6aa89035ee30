/*
 * Runs the menu over a deal and the steps that end the deal from there. Each choice closes the
 * menu or asks first through the confirm dialog, whose callback then does the work. Going home is
 * spread over two delayed steps that run without the form: first the home screen is announced,
 * then the match is reported, reset and its screen closed.
 */
#include "game/dialogs/GameMenuForm.h"

#include <array>

#include "engine/anim/Tweens.h"
#include "engine/scene/Object.h"
#include "framework/core/QXNotification.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/GameDataManager.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
// The order matters: OnInit binds the handlers by index, and OnOpen uses the index for the
// stagger.
constexpr std::array<const char*, 3> kMenuButtons = {"Center/BtnPhoto", "Center/BtnBackHome", "Center/BtnQuit"};
constexpr float kButtonPopSeconds = 0.18f;
constexpr float kButtonStagger = 0.05f;
}  // namespace

void GameMenuForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener(kMenuButtons[0], [this] { OnBtnPhoto(); });
    AddButtonListener(kMenuButtons[1], [this] { OnBtnBackHome(); });
    AddButtonListener(kMenuButtons[2], [this] { OnBtnQuit(); });
    AddButtonListener("Center/BtnClose", [this] { DoBtnClose(); });
}

void GameMenuForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    mIsClose = false;
    mIsFade = true;
    PlayOpenAni();
    // The three menu buttons grow in one after the other.
    for (std::size_t i = 0; i < kMenuButtons.size(); ++i) {
        Object& button = Child(kMenuButtons[i]);
        // A tween still running from an earlier opening is ended before the scale is set to zero,
        // as it would otherwise go on writing to the same scale.
        Tweens::Kill(button, true);
        button.SetLocalScale({0, 0, 1});
        // Each button starts 0.05 s after the one before: the third waits 0.10 s and is fully
        // grown at 0.28 s.
        Tweens::Scale(button, 1.0f, kButtonPopSeconds)
            .SetDelay(kButtonStagger * static_cast<float>(i))
            .SetEase(Ease::OutBack);
    }
}

void GameMenuForm::DoBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    mIsClose = true;
    PlayCloseAni();
}

void GameMenuForm::OnBtnPhoto() {
    DoBtnClose();
    const GiftActivityInfo& gift = RemoteManager::Instance().GiftInfo();
    const bool drawn = PlayerManager::Instance().GetDrawGiftCacheDataCount() > 0;
    // A positive Stop rules the collection out. A positive Close does so only while no gift has
    // been drawn: with Close 1 and Stop 0, one drawn gift opens the collection, and none opens the
    // photo page of the current role.
    if ((gift.Close <= 0 || drawn) && gift.Stop <= 0) {
        Dialogs::Open(FormId::PhotoMenuForm);
        return;
    }
    Dialogs::Open(FormId::PhotoShopForm, Value(MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1)));
}

void GameMenuForm::OnBtnBackHome() {
    // Without a move nothing would be given up, so the question is skipped.
    if (GameDataManager::Instance().Moves <= 0) {
        GoHome();
        return;
    }
    Dialogs::Confirm(
        "Game.GiveUpGame",
        [alive = Handle<GameMenuForm>(this)](bool ok) {
            // The menu may have closed while the question was open; then an OK does nothing.
            if (GameMenuForm* form = alive.Get(); ok && form && form->IsOpen()) form->GoHome();
        },
        "Reward.Ok", "Game.GiveUpGameTitle");
}

void GameMenuForm::GoHome() {
    DoBtnClose();
    // Both steps outlive the menu, which is gone by then.
    Dialogs::After(kShowHomeDelay, [] {
        QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI, Constant::Notification::ShowHome);
    });
    // Runs 0.1 s after the step above, so the home screen is announced before the game screen is
    // told to close.
    Dialogs::After(kLeaveBoardDelay, [] {
        // The game screen may have closed during the delay; without this test a deal that is
        // already gone would be reported as lost.
        if (!Dialogs::Has(FormId::GameSolitaireForm)) return;
        auto& game = GameSolitaireService::Instance();
        game.LogGameFail();
        game.GeneralBackToHome();
        game.GameState = PlayState::End;
        QXNotification::Push(nullptr, Constant::Notification::EID_GAME_UI,
                             Constant::Notification::GameSolitaireFormClose);
    });
}

void GameMenuForm::OnBtnQuit() {
    Dialogs::Confirm(
        "Exit.Desc",
        [](bool ok) {
            if (!ok) return;
            // The loss is reported before quitting, because nothing after Quit can be relied on to
            // run.
            GameSolitaireService::Instance().LogGameFail();
            if (const auto& quit = Dialogs::Services().Quit) quit();
        },
        "Exit.Submit", "Game.QuitTitle");
}

}  // namespace sol::game
