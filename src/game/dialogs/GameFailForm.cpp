/*
 * Reports the deal as lost when it opens, then either restarts it or continues it after a rewarded
 * advertisement. Both ways close the dialog through RealClose, and OnClose brings the banner back.
 * The limits are reset in GameSolitaireService, not here.
 */
#include "game/dialogs/GameFailForm.h"

#include "framework/ui/UIUtils.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/GameSolitaireService.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"

namespace sol::game {

namespace {
constexpr const char* kBtnAd = "Center/Btn/BtnAd";
}

void GameFailForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    // The close button is bound to the retry handler, so closing the dialog also restarts the
    // deal.
    AddButtonListener("Center/BtnClose", [this] { OnBtnRetry(); });
    AddButtonListener("Center/Btn/BtnRetry", [this] { OnBtnRetry(); });
    AddButtonListener(kBtnAd, [this] { OnBtnAdContinute(); });
}

void GameFailForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    GreyUnlessReady(Child(kBtnAd), Placement::FailureContinue);
    // Reports the lost deal and ends the winning streak.
    GameSolitaireService::Instance().LogGameFail();
    PlayOpenAni();
}

void GameFailForm::OnClose(bool isShutdown, const Value& userData) {
    DialogForm::OnClose(isShutdown, userData);
    RemoteManager::Instance().ShowBanner();
}

void GameFailForm::OnBtnRetry() {
    // Taps during the closing animation are ignored, so one dialog does not restart the deal
    // twice.
    if (IsClosing()) return;
    GameSolitaireService::Instance().OnRestartPressed();
    RealClose();
}

void GameFailForm::OnBtnAdContinute() {
    // The advertisement can outlast the form, so the handle is checked before use. A failed one
    // changes nothing, and the dialog stays open for another choice.
    const bool asked = OfferRewarded(Placement::FailureContinue, [alive = Handle<GameFailForm>(this)](bool success) {
        GameFailForm* form = alive.Get();
        if (!success || !form || !form->IsOpen()) return;
        form->RealClose();
        GameSolitaireService::Instance().FaildRestStepAndTime();
    });
    if (asked) UIUtils::SetGray(Child(kBtnAd), false, "Modules");
}

void GameFailForm::RealClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

}  // namespace sol::game
