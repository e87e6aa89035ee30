#pragma once
/// The how-to-play guide: five picture pages with a next / done button. It opens by itself on
/// a new player's first deal, and from the settings screen.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class GuideForm : public DialogForm {
public:
    static constexpr int kPages = 5;
    static constexpr int kLastPage = kPages - 1;
    static constexpr float kSelectDelay = 0.1f;
    static constexpr float kFitDelay = 0.5f;

    /// After a deal has been laid out: the player's first deal opens the guide once, in its
    /// first-deal mode, and marks the player as new for analytics. Whether it opened.
    static bool OpenOnFirstDeal();

    void OnInit(const Value& userData) override;
    /// The user data is the mode: 1 the first-deal guide, 0 from the settings.
    void OnOpen(const Value& userData) override;
    void OnBtnSkip();
    void OnBtnClose();
    void OnBtnLeft();
    void OnBtnRight();
    void PageChanged(int index);
    int Page() const { return mIndex; }
    int Mode() const { return mType; }

private:
    void UpdateSelect();

    int mType = 0;
    int mIndex = 0;
    bool mIsCanSelect = true;
};

}  // namespace sol::game
