/*
 * Routes both dialog buttons through one closing path, after which the confirm button asks the
 * registered game screen to replay.
 */
#include "game/board/GameReplayForm.h"

#include "game/board/GameSolitaireForm.h"
#include "game/match/GameSolitaireService.h"
#include "game/match/MatchServices.h"

namespace sol::game {

void GameReplayForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Center/BtnReplay", [this] { OnBtnReplay(); });
    AddButtonListener("Center/BtnClose", [this] { DoBtnClose(); });
}

void GameReplayForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    PlayOpenAni();
}

// The game screen clears GameForm when it closes; a tap after that just closes the dialog.
void GameReplayForm::OnBtnReplay() {
    DoBtnClose();
    // The replay runs whatever the dialog's closing does.
    if (auto* form = GameSolitaireService::Instance().GameForm) form->ReplayGame();
}

void GameReplayForm::DoBtnClose() {
    // Without Services the sound is skipped, but the close clip is still requested.
    if (auto* host = GameSolitaireService::Instance().Services) host->PlaySound(kSoundClickClose);
    PlayCloseAni();
}

}  // namespace sol::game
