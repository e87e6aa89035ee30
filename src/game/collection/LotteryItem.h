#pragma once
/// One pool of the gift lottery (pictures, animations or videos): its progress, prices, the
/// free single draw with its cooldown, the lock below its level, and the draws themselves,
/// which take gold only once gifts were really drawn.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace sol::game {

/// The user data of the draw screen and the payload of a draw again.
struct LotteryDrawParam {
    int GiftType = 1;
    int DrawNum = 1;
};

class LotteryItem : public Component {
public:
    static constexpr int kTenDraw = 10;
    /// Seconds from which the countdown shows hours, minutes and seconds instead of days.
    static constexpr int kDaySeconds = 86400;

    Handle<Object> mProText, mOnePriceText, mTenPriceText, mTenPriceDiscountText;
    Handle<Object> mLockMask, mUnLockText, mCdText;
    Handle<Object> mOneDraw, mTenDraw;
    Handle<Object> mGirlImag;

    int Index() const { return mIndex; }
    int GiftType() const { return mIndex + 1; }
    int HaveCount() const { return mHaveCount; }
    int AllCount() const { return mAllCount; }
    bool IsMasked() const;
    /// The single price, the ten price before and after the discount.
    static int OnePrice(int giftType);
    static int TenPrice(int giftType);
    static int TenPriceCharged(int giftType);
    static int FreeCooldown(int giftType);
    /// The pool's analytics source.
    static const char* Source(int giftType);

    void RefreshItems(int index);
    void ShowMask(bool mask);
    /// The single draw; with open the draw screen shows the result. Whether it drew.
    bool OneDrawCondition(bool open);
    bool TenDrawCondition(bool open);
    bool DrawOneLogic(bool open) { return DrawLogic(1, open); }
    bool DrawTenLogic(bool open) { return DrawLogic(kTenDraw, open); }
    /// Asks for the packs of a draw of that size that are not here yet.
    void HandDownloadGiftRes(int size);
    /// The countdown's text for that many seconds left.
    static std::string CountdownText(int seconds);

    static constexpr auto Fields() {
        return std::tuple{Field{"ProText", &LotteryItem::mProText},
                          Field{"OnePriceText", &LotteryItem::mOnePriceText},
                          Field{"TenPriceText", &LotteryItem::mTenPriceText},
                          Field{"TenPriceDiscountText", &LotteryItem::mTenPriceDiscountText},
                          Field{"LockMask", &LotteryItem::mLockMask},
                          Field{"UnLockText", &LotteryItem::mUnLockText},
                          Field{"CdText", &LotteryItem::mCdText},
                          Field{"OneDraw", &LotteryItem::mOneDraw},
                          Field{"TenDraw", &LotteryItem::mTenDraw},
                          Field{"GirlImag", &LotteryItem::mGirlImag}};
    }

protected:
    void Update() override;

private:
    bool DrawLogic(int size, bool open);
    void NotEnoughGold();
    void SetText(Handle<Object>& target, const std::string& text);
    std::string FreeKey() const;

    int mIndex = -1;
    bool mIsCd = false;
    int mEndTime = 0;
    int mHaveCount = 0;
    int mAllCount = 0;
    int mLastShownSeconds = -1;
    bool mPictureShown = false;
};

}  // namespace sol::game
