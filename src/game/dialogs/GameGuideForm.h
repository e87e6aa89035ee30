#pragma once
/// The tutorial overlay of the game screen: a text at the bottom and a pointing finger that
/// the tutorial moves onto a card, the stock, the undo button or the hint button. It only
/// listens to the guide channel; nothing in normal play opens it.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

class GameGuideForm : public DialogForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnOrientationChanged(int orientation) override;
    bool IsFingerShown() const;

protected:
    void OnNotification(QXEventArgs& e) override;

private:
    /// The controller's text for the current step, with its panel shown only when there is one.
    void ShowGuideMessage();
    bool mIsClose = false;
    bool mIsFade = false;
};

}  // namespace sol::game
