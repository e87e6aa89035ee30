#pragma once
/// Shows a wand the player has just been given, then flies its picture onto that wand's
/// button on the game screen; the button's count goes up when the picture lands. The giver
/// has already added the wand; this dialog adds nothing.
#include "game/dialogs/DialogForm.h"

namespace sol::game {

/// Why a wand was given: it changes only the texts.
enum class RewardType { Daily = 0, Ad = 1, Sub = 2 };

class DailyRewardForm : public DialogForm {
public:
    static constexpr float kFlightSeconds = 0.8f;

    void OnInit(const Value& userData) override;
    /// The user data is [wand, reward kind, count]; the last two may be missing.
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnBtnClose();
    bool IsMagic() const { return mType == 0; }
    int Count() const { return mNum; }

private:
    void ShowImageFly();

    int mType = 0;
    RewardType mRewardType = RewardType::Daily;
    int mNum = 1;
};

}  // namespace sol::game
