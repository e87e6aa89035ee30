/*
 * Shows the award texts it is opened with and plays the coin flight that follows OK. Control runs
 * from OkClick through the closing animation to CloseAnimationEnd, which launches the coins, and
 * then to CoinLanded once for each arrival. mLeft counts the coins still out, and isClick stays
 * set from the click until the popup closes, so a second OK cannot start another flight.
 */
#include "game/dialogs/RewardForm.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/QXNotification.h"
#include "game/dialogs/CoinFlight.h"
#include "game/shell/Constant.h"

namespace sol::game {

void RewardForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    mListAward.clear();
    AddButtonListener("Center/BtnOk", [this] { OkClick(); });
}

void RewardForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    mListAward.clear();
    if (userData.IsList()) {
        for (const Value& item : userData.AsList())
            if (item.IsText()) mListAward.push_back(item.AsText());
    }
    PlayOpenAni();
    isClick = false;
    // The last award's amount is the one that stays shown.
    for (const auto& award : mListAward) {
        // "gold:50" shows "50"; a text without a colon leaves the label as it was.
        const auto colon = award.find(':');
        if (colon != std::string::npos && mAwardNumText) mAwardNumText->SetValue(award.substr(colon + 1));
    }
}

void RewardForm::OkClick() {
    if (isClick) return;
    isClick = true;
    PlayCloseAni([this] { CloseAnimationEnd(); });
}

void RewardForm::CloseAnimationEnd() {
    // Set before the first launch, because each landing counts down from it.
    mLeft = kCoins;
    for (int i = 0; i < kCoins; ++i) {
        // The six coins start at 0, 0.1 and so on up to 0.5 seconds.
        After(kCoinInterval * static_cast<float>(i), [this] {
            if (!mFromGold || !mToGold) return;
            CoinFlight::Launch(*mFromGold, *mToGold, [this](Object& coin) { CoinLanded(coin); });
        });
    }
}

void RewardForm::CoinLanded(Object& coin) {
    Object* effect = nullptr;
    if (Object* reach = mGoldReachObj.Get(); reach && mToGold) {
        effect = &reach->Clone(mToGold.Get());
        effect->SetActive(true);
        effect->SetLocalPosition({0, 0, 0});
        effect->SetLocalScale({1, 1, 1});
        effect->SetLocalRotation({0, 0, 0});
    }
    // Handles are captured, not pointers, since either object may be gone when the timer fires;
    // without an effect the second one is empty.
    After(kLandedSeconds, [this, flown = Handle<Object>(coin), shine = Handle<Object>(effect)] {
        if (Object* o = flown.Get()) o->Destroy();
        if (Object* o = shine.Get()) o->Destroy();
        // The first five coins leave 5 down to 1 and stop here; the sixth reaches 0 and goes on.
        if (--mLeft > 0) return;
        QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::RefreshSolitaireGold);
        After(kLandedSeconds, [this] {
            isClick = false;
            Close(true);
        });
    });
}

}  // namespace sol::game
