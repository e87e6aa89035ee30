#pragma once
/// The small waiting dialog between a tap on an advertisement offer and its result. It covers
/// the screen and takes every tap from the moment it opens, and closes when "AdCloseForm"
/// arrives on the game-UI channel. It has no time-out of its own: the offer's result always
/// pushes that notification.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class AdLoadingForm : public DialogForm {
public:
    void OnOpen(const Value& userData) override;
    /// Not bound by the layout; kept for a layout that offers a close button.
    void OnBtnClose() { PlayCloseAni(); }

protected:
    void OnNotification(QXEventArgs& e) override;
};

}  // namespace sol::game
