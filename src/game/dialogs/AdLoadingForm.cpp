/*
 * Plays the panel in on opening, listens on the game-UI channel and plays the panel out when the
 * closing notification arrives.
 */
#include "game/dialogs/AdLoadingForm.h"

#include "framework/core/QXNotification.h"
#include "game/shell/Constant.h"

namespace sol::game {

void AdLoadingForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    PlayOpenAni();
    Listen(Constant::Notification::EID_GAME_UI);
}

void AdLoadingForm::OnNotification(QXEventArgs& e) {
    if (e.EventType() == Constant::Notification::AdCloseForm) PlayCloseAni();
}

}  // namespace sol::game
