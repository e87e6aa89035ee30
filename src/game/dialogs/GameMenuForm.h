#pragma once
/// The menu over a running deal: the photo collection, the way home (asked first once the
/// deal has moves) and quitting (always asked). Leaving for home or quitting reports the deal
/// as lost.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class GameMenuForm : public DialogForm {
public:
    static constexpr float kShowHomeDelay = 0.05f;
    static constexpr float kLeaveBoardDelay = 0.15f;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnBtnPhoto();
    void OnBtnBackHome();
    void OnBtnQuit();
    void DoBtnClose();
    void OnBtnClose() { DoBtnClose(); }

private:
    void GoHome();

    bool mIsClose = false;
    bool mIsFade = false;
};

}  // namespace sol::game
