#pragma once
/// The win dialog of a gift-theme deal: it shows the gift's picture in the frame of its kind,
/// marks the gift as played, and offers two ways back: the gift viewer or the theme page. It
/// pays nothing and counts no win.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class GameActivityThemeForm : public DialogForm {
public:
    /// The frames of the three gift kinds (picture, animation, video), each with an image
    /// "GirlMask/Gril".
    Handle<Object> mObjJpg, mObjGif, mObjMp4;

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void BtnEnjoyClick();
    void BtnBackClick();
    void OnBtnClose();

    static constexpr auto Fields() {
        return std::tuple{Field{"ObjJpg", &GameActivityThemeForm::mObjJpg},
                          Field{"ObjGif", &GameActivityThemeForm::mObjGif},
                          Field{"ObjMp4", &GameActivityThemeForm::mObjMp4}};
    }

private:
    void LeaveBoard();
};

}  // namespace sol::game
