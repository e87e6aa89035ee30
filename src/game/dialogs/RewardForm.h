#pragma once
/// The reward popup: it shows the amount of what the shop has just given and, on OK, flies
/// six coins into its counter, after which every gold counter reads the gold again. The
/// caller grants the award itself; the popup only shows it.
#include <string>
#include <vector>

#include "game/dialogs/DialogForm.h"

namespace sol::game {

class RewardForm : public DialogForm {
public:
    static constexpr int kCoins = 6;
    static constexpr float kCoinInterval = 0.1f;
    /// A landed coin and its arrival effect stay this long; the popup closes as long after the
    /// last coin.
    static constexpr float kLandedSeconds = 0.5f;

    /// References of the layout: the coin the flights start from, the target, the amount.
    Handle<Object> mFromGold, mToGold, mAwardImg, mGoldReachObj;
    Handle<Text> mAwardNumText;

    void OnInit(const Value& userData) override;
    /// The user data is the list of award texts "type:amount".
    void OnOpen(const Value& userData) override;
    void OkClick();
    const std::vector<std::string>& Awards() const { return mListAward; }
    bool IsFlying() const { return isClick; }

    static constexpr auto Fields() {
        return std::tuple{Field{"FromGold", &RewardForm::mFromGold}, Field{"ToGold", &RewardForm::mToGold},
                          Field{"AwardImg", &RewardForm::mAwardImg}, Field{"GoldReachObj", &RewardForm::mGoldReachObj},
                          Field{"AwardNumText", &RewardForm::mAwardNumText}};
    }

private:
    void CloseAnimationEnd();
    void CoinLanded(Object& coin);

    std::vector<std::string> mListAward;
    bool isClick = false;
    int mLeft = 0;
};

}  // namespace sol::game
