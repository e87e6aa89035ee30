#pragma once
/// One row of the shop: a rewarded-video row that pays after a video, under the shared view
/// limit and its cool-down, or a purchase row bought through the platform's payment.
#include <optional>

#include "engine/scene/Component.h"
#include "game/shop/ShopVideoLimit.h"

namespace sol::game {

class CFShopInfo;

class ShopingItem : public Component {
public:
    static constexpr int kTypeVideo = 1, kTypePurchase = 2, kTypeRemoveAds = 3;
    /// Longer cool-downs show whole days.
    static constexpr int kClockTextLimit = 86400;

    /// Binds the row to the shop-table row of that id and draws it.
    void refreshItem(int rowId);
    void ItemClick();
    /// The per-frame cool-down tick; the shop calls it while the row cools down.
    void UpdateCdText();
    bool IsCding() const { return mLimit && mLimit->IsCding(); }
    const CFShopInfo* Row() const { return mShopInfo; }

private:
    void Redraw();
    void DrawCoolDown(std::int64_t now);
    void ViewResult(bool success);
    void PayResult(bool success);
    void PayAwards();

    const CFShopInfo* mShopInfo = nullptr;
    std::optional<ShopVideoLimit> mLimit;
};

}  // namespace sol::game
