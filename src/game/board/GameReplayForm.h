#pragma once
/// The dialog that asks whether the current deal should be played again from its start.
/// Either button closes it; the confirm button also replays the deal on the game screen. It
/// opens and closes with the dialogs' own animation.
#include "game/dialogs/DialogForm.h"
#include "game/shell/Constant.h"

namespace sol::game {

class GameReplayForm : public DialogForm {
public:
    static constexpr int kSoundClickClose = Constant::SoundId::ClickClose;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnBtnReplay();
    /// Closes the dialog: the close sound, then the close clip; the game is left as it is.
    void OnBtnClose() { DoBtnClose(); }
    void DoBtnClose();
};

}  // namespace sol::game
