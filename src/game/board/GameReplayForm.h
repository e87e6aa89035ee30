#pragma once
/// The dialog that asks whether the current deal should be played again from its start.
/// Either button closes it; the confirm button also replays the deal on the game screen.
#include "game/forms/UGuiForm.h"

namespace sol::game {

class GameReplayForm : public UGuiForm {
public:
    static constexpr int kSoundClickClose = 17;

    void OnInit(const Value& userData) override;
    void OnBtnReplay();
    void DoBtnClose();
};

}  // namespace sol::game
