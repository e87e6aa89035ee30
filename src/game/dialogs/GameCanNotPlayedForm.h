#pragma once
/// The wand offer: when no move is left, or a wand button is pressed without that wand, it
/// offers exactly one way to the wand: use an owned one, buy one with gold, or watch a
/// rewarded advertisement. A bought or won wand is used at once. It pauses a running deal
/// while it is open.
#include "game/dialogs/DialogForm.h"
#include "game/match/GameSolitaireService.h"

namespace sol::game {

class GameCanNotPlayedForm : public DialogForm {
public:
    static constexpr int kMagicPrice = 100;
    static constexpr int kRefreshPrice = 50;
    /// After a won advertisement the dialog starts to close this much later.
    static constexpr float kAdCloseDelay = 0.1f;

    void OnInit(const Value& userData) override;
    /// The user data is the wand (0 magic, 1 refresh).
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnBtnAd();
    void OnBtnUse();
    void OnBtnUseGold();
    void OnBtnClose();
    SkillType Type() const { return mType; }
    int Price() const { return mType == SkillType::MagicWand ? kMagicPrice : kRefreshPrice; }

private:
    void UseWand();
    void AdClose();

    SkillType mType = SkillType::MagicWand;
    bool mIsClick = false;
};

}  // namespace sol::game
