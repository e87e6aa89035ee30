#pragma once
/// The rating prompt: one to five stars. Five lead to the store's review page, fewer offer
/// the feedback form. Every way out closes it; a star closes it a moment after the tap.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class RatingForm : public DialogForm {
public:
    static constexpr int kStars = 5;
    static constexpr float kThanksDelay = 0.5f;
    static constexpr const char* kFilledStar = "Common_Common/ui_Open_icon_4";

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnOrientationChanged(int orientation) override;
    void OnClick();
    void OnRating(int index);
    void ShowThanks(int stars);
    void OnBtnClose();

private:
    bool mRated = false;
};

}  // namespace sol::game
