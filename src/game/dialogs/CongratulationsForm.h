#pragma once
/// The role dialog after a claimed chapter win: it shows the role's photo, completes the role
/// in the collection, and saves the photo to the gallery, after a rewarded advertisement the
/// first time. Leaving it tells the home screen where the player comes from.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class CongratulationsForm : public DialogForm {
public:
    Handle<Object> mGirl;

    void OnInit(const Value& userData) override;
    /// The user data is the role id.
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnBtnSavePhoto();
    void OnBtnClose();
    int Role() const { return mRole; }

    static constexpr auto Fields() { return std::tuple{Field{"Girl", &CongratulationsForm::mGirl}}; }

private:
    void OnClipAniComplete();

    int mRole = 0;
    Handle<Object> mBtnSavePhoto, mAdPicObj, mTagObj, mImgVideo, mImgHot;
};

}  // namespace sol::game
