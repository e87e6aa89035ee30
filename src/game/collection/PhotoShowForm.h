#pragma once
/// The viewer of one collected role: its big picture (or, for B players, its video), pinned
/// as the card table's background or saved to the gallery; the first save of a role costs a
/// rewarded advertisement, later ones are free.
#include "engine/scene/Handle.h"
#include "game/collection/FormClips.h"
#include "game/forms/UGuiForm.h"

namespace sol::game {

class PhotoShowForm : public UGuiForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;

    void OnBtnSave();
    void OnBtnPin();
    void OnBtnClose();
    void RefreshButtons();
    int ShownRole() const { return mShowRoldId; }
    /// The path the picture was asked to show.
    const std::string& PicturePath() const { return mPicturePath; }
    bool ShowsVideo() const;

private:
    int mShowRoldId = 0;
    std::string mPicturePath;
    Handle<Object> mGirl, mVideoObj, mBtnSave, mBtnPin;
    FormClips mClips;
};

}  // namespace sol::game
