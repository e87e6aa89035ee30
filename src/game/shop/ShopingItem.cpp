/*
 * Draws one shop row and carries a click through to its awards. refreshItem binds the table row
 * and Redraw chooses between the video button and the buy button. A click then starts a video or a
 * payment, whose callback ends in ViewResult or PayResult, and both pay through PayAwards. Only a
 * video row gets a view limit from Redraw, and its state survives redraws because it is read back
 * from the settings store.
 */
#include "game/shop/ShopingItem.h"

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/QXAdData.h"
#include "framework/ui/UIUtils.h"
#include "framework/util/QXString.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/data/CFShopInfo.h"
#include "game/dialogs/DialogServices.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"
#include "game/shop/ShopPayManager.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

namespace {
const std::string kGreyRoot = "Modules";
constexpr float kAwardDelay = 0.2f;
constexpr int kAwardMagic = 2, kAwardRefresh = 3;

// Like the two helpers after it, this skips a path the row does not have, so one drawing routine
// serves rows with different children.
void Show(Object& row, const char* path, bool active) {
    if (Object* o = row.Find(path)) o->SetActive(active);
}

void Write(Object& row, const char* path, const std::string& text) {
    if (Object* o = row.Find(path))
        if (auto* t = o->Get<Text>()) t->SetValue(text);
}

void Grey(Object& row, const char* path, bool grey) {
    if (Object* o = row.Find(path)) UIUtils::SetGray(*o, grey, kGreyRoot);
}
}  // namespace

void ShopingItem::refreshItem(int rowId) {
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFShopInfo>() : nullptr;
    mShopInfo = table ? table->GetDataRow(rowId) : nullptr;
    if (Object* o = Owner().Find("BtnAd"))
        if (auto* b = o->Get<Button>()) {
            // refreshItem runs again on every refresh of the shop. Without clearing first, the
            // handlers would pile up and one click would start several videos or payments.
            b->OnClick().Clear();
            b->OnClick().Add(*this, [this] { ItemClick(); });
        }
    if (Object* o = Owner().Find("BtnBuy"))
        if (auto* b = o->Get<Button>()) {
            b->OnClick().Clear();
            b->OnClick().Add(*this, [this] { ItemClick(); });
        }
    Redraw();
}

void ShopingItem::Redraw() {
    Object& row = Owner();
    // The old limit goes before anything else, so a row that is now unbound or of another type
    // cannot go on reporting a cool-down.
    mLimit.reset();
    if (!mShopInfo) return;
    const CFShopInfo& info = *mShopInfo;
    // The row's picture says what it gives: gold, wands, or no ads.
    if (Object* icon = row.Find("Coin"))
        if (auto* image = icon->Get<Image>()) {
            // Only the first award type picks the picture, and a remove-ads row ignores it. A row
            // with awards 2 and 3 shows the magic wand; an empty list gives 0 and so the coin.
            const int first = info.AwardType().empty() ? 0 : info.AwardType().front();
            image->SetSpriteName(info.PuyType() == kTypeRemoveAds ? "Common_Common/Icon-Ad"
                                 : first == kAwardMagic           ? "Common_Common/Wand-Magic"
                                 : first == kAwardRefresh         ? "Common_Common/Wand-Refresh"
                                                                  : "Common_Common/Coin");
        }
    Show(row, "Tag", !info.TagString().empty());
    Write(row, "Tag/TextTag", info.TagString());
    Show(row, "BtnAd", false);
    Show(row, "BtnBuy", false);
    Write(row, "BtnAd/TextTimeCd", "");
    if (info.PuyType() == kTypeVideo) {
        Show(row, "BtnAd", true);
        mLimit.emplace(info.Id(), info.CdTime());
        const std::int64_t now = Dialogs::NowSeconds();
        // Refresh must come before DrawCoolDown, since it loads the end time from which the
        // remaining seconds are worked out.
        if (mLimit->Refresh(now)) {
            DrawCoolDown(now);
        } else {
            // DrawCoolDown hides this picture, so a row leaving its cool-down has to show it
            // again. The button stays grey while no video is ready for the row's tag.
            Show(row, "BtnAd/imgAd", true);
            Grey(row, "BtnAd", !Dialogs::Platform().CheckConfigAd(AdsType::AT_RewardVideo, info.AdTag()));
        }
        Write(row, "TexNum", info.ShowText());
        return;
    }
    Write(row, "TexNum", info.PuyType() == kTypeRemoveAds ? Dialogs::Text(info.ShowText()) : info.ShowText());
    Show(row, "BtnBuy", true);
    const auto& list = ShopPayManager::Instance().PayList;
    // Until the platform side has reported its products, the row shows the loading sign and a grey
    // button. ItemClick tests the same list, so a click in that state gets a message and no
    // payment.
    if (list) {
        Show(row, "BtnBuy/imgLoad", false);
        if (const QXPayData* product = ShopPayManager::Instance().FindProduct(info.PayId()))
            Write(row, "BtnBuy/TextPrice", product->mPrice);
        Grey(row, "BtnBuy", false);
    } else {
        Show(row, "BtnBuy/imgLoad", true);
        Write(row, "BtnBuy/TextPrice", "");
        Grey(row, "BtnBuy", true);
    }
}

// Needs mLimit to be set; both callers make sure of it first.
void ShopingItem::DrawCoolDown(std::int64_t now) {
    Object& row = Owner();
    Show(row, "BtnAd/imgAd", false);
    const auto left = static_cast<int>(mLimit->Remaining(now));
    // 599 seconds left are shown as a clock, and so are exactly 86400; from 86401 on the day form
    // is used.
    Write(row, "BtnAd/TextTimeCd",
          left <= kClockTextLimit ? QXString::GetHourAndMinAndSec(left) : QXString::GetDay(left, "d"));
    Grey(row, "BtnAd", true);
}

void ShopingItem::UpdateCdText() {
    if (!IsCding()) return;
    const std::int64_t now = Dialogs::NowSeconds();
    // When Tick reports the end it has already cleared the stored count and end time, so the
    // Redraw below reads a fresh limit and draws the row as available.
    if (mLimit->Tick(now)) {
        Write(Owner(), "BtnAd/TextTimeCd", "");
        Show(Owner(), "BtnAd/imgAd", true);
        Redraw();
        return;
    }
    DrawCoolDown(now);
}

void ShopingItem::ItemClick() {
    if (!mShopInfo) return;
    const CFShopInfo& info = *mShopInfo;
    const int type = info.PuyType();
    if (type == kTypeRemoveAds) AnalysisEventManager::Instance().BuyNoAdEvent("1");
    if (type == kTypePurchase || type == kTypeRemoveAds) {
        if (!ShopPayManager::Instance().PayList) {
            Dialogs::Message("Sub.CheckNet");
            return;
        }
        // The payment can outlast the row. The handle is asked when the result arrives, and a
        // result for a row that is gone is not passed on.
        Dialogs::Platform().ToPay(info.PayId(), [alive = Handle<ShopingItem>(this)](const QXPayData& result) {
            Log::Info(">>> ToPay callbreak");
            if (ShopingItem* item = alive.Get()) item->PayResult(result.mStatus == CallBackStatus::CALL_SUCCESS);
        });
        return;
    }
    if (type != kTypeVideo) return;
    if (IsCding()) {
        Dialogs::Message("Shop.AdCdWait");
        return;
    }
    // Asked again at the click, because the answer may have changed since the row was drawn. The
    // button then turns grey and no video is requested.
    if (!Dialogs::Platform().CheckConfigAd(AdsType::AT_RewardVideo, info.AdTag())) {
        Grey(Owner(), "BtnAd", true);
        return;
    }
    RemoteManager::Instance().ShowReward(info.AdTag(), [alive = Handle<ShopingItem>(this)](const QXAdData& data) {
        if (ShopingItem* item = alive.Get()) item->ViewResult(data.mStatus == CallBackStatus::CALL_SUCCESS);
    });
}

void ShopingItem::ViewResult(bool success) {
    if (!success) {
        Dialogs::Message("Ad.NoAds");
        return;
    }
    if (!mLimit) mLimit.emplace(mShopInfo->Id(), mShopInfo->CdTime());
    // The view that reaches the limit makes the whole shop redraw, as the count is shared by the
    // other video rows. That view is still paid below.
    if (mLimit->CountView(Dialogs::NowSeconds()))
        QXNotification::Push(this, Constant::Notification::EID_GAME_UI, Constant::Notification::RefreshShopItems);
    PayAwards();
}

void ShopingItem::PayResult(bool success) {
    if (!success) return;
    // The remove-ads flag is set before any dialog opens and does not depend on the row having
    // awards.
    if (mShopInfo->PuyType() == kTypeRemoveAds) ShopPayManager::Instance().SetNoAdBought();
    Dialogs::Open(FormId::MsgDialog, Value("Pay Success"));
    PayAwards();
}

void ShopingItem::PayAwards() {
    const auto awards = ShopPayManager::AwardTexts(mShopInfo->AwardType(), mShopInfo->AwardNums());
    // Awards of nothing are already left out of the texts, so a row without real awards opens no
    // reward screen.
    if (awards.empty()) return;
    Value list = Value::MakeList();
    for (const auto& award : awards)
        list.Push(Value(award));
    Dialogs::Open(FormId::RewardForm, list);
    // The awards are credited 0.2 seconds after the reward screen is opened. The lambda holds its
    // own copy of the texts and no pointer to the row, so the row may be gone by then.
    Dialogs::After(kAwardDelay, [awards] { PlayerManager::Instance().AddAward(awards); });
}

}  // namespace sol::game
