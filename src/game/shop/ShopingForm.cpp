/*
 * Drives two dialogs, the shop and the remove-ads screen. The shop binds its scene rows to the
 * table rows on opening, keeps the cooling ones in a list that Update ticks, and rebuilds
 * everything when a refresh is notified. The remove-ads screen looks its product up on opening and
 * draws its button from that and the stored purchase flag. Both take the banner away while they
 * are open.
 */
#include "game/shop/ShopingForm.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/platform/AnalyticsBase.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/ui/UIUtils.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/data/CFShopInfo.h"
#include "game/dialogs/DialogServices.h"
#include "game/match/SettingsStore.h"
#include "game/remote/RemoteManager.h"
#include "game/shell/Constant.h"
#include "game/shop/ShopPayManager.h"
#include "game/shop/ShopingItem.h"
#include "services/datatable/DataTableComponent.h"

namespace sol::game {

namespace Note = Constant::Notification;

void ShopingForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Top/BtnClose", [this] { OnBtnClose(); });
}

ShopingItem* ShopingForm::Row(int index) const {
    // Scene rows are numbered from 1, so index 0 looks for the object whose name ends in
    // "ShopingItem1".
    Object* row = Owner().Find(kRowPrefix + std::to_string(index + 1));
    return row ? row->Get<ShopingItem>() : nullptr;
}

void ShopingForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    PlayOpenAni();
    Listen(Note::EID_GAME_UI);
    RefreshItems();
    RemoteManager::Instance().CloseBanner();
}

void ShopingForm::RefreshItems() {
    // The list is rebuilt from nothing, so a row that is still cooling down is not entered twice
    // when a refresh comes while the shop is open.
    mItemList.clear();
    auto* tables = GameEntryBase::DataTable;
    auto* table = tables ? tables->GetDataTable<CFShopInfo>() : nullptr;
    if (!table) return;
    int index = 0;
    for (const CFShopInfo* info : table->GetAllDataRows()) {
        // Rows are matched by position, not by table id. The index moves on even when the scene
        // has no such row, so the rows after it keep their places.
        ShopingItem* item = Row(index++);
        if (!item) continue;
        item->refreshItem(info->Id());
        if (item->IsCding()) mItemList.emplace_back(item);
    }
}

void ShopingForm::Update() {
    if (!IsOpen()) return;
    // Going backwards lets an entry be erased without shifting those still to be visited. A row
    // whose cool-down ends inside UpdateCdText stays listed until the next frame finds it no
    // longer cooling.
    for (int i = static_cast<int>(mItemList.size()) - 1; i >= 0; --i) {
        ShopingItem* item = mItemList[i].Get();
        if (item && item->IsCding())
            item->UpdateCdText();
        else
            mItemList.erase(mItemList.begin() + i);
    }
}

void ShopingForm::OnNotification(QXEventArgs& e) {
    if (e.EventType() == Note::RefreshShopItems) RefreshItems();
}

void ShopingForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    RemoteManager::Instance().ShowBanner();
    PlayCloseAni();
    QXNotification::Push(this, Note::EID_GAME_UI, Note::ShowHome);
}

void SubForm::OnInit(const Value& userData) {
    DialogForm::OnInit(userData);
    AddButtonListener("Center/BtnClose", [this] { OnBtnClose(); });
    AddButtonListener("Center/BtnPay", [this] { OnBtnPay(); });
}

void SubForm::OnOpen(const Value& userData) {
    DialogForm::OnOpen(userData);
    PlayOpenAni();
    if (auto* analytics = Dialogs::Services().Analytics) analytics->OnPageStart(Constant::Statistics::Page_NoAds);
    const QXPayData* product = ShopPayManager::Instance().FindProduct(ShopPayManager::NoAdPayId);
    // The product is looked up here only; Redraw works from this copy, also after a purchase.
    mKnown = product != nullptr;
    mPrice = product ? product->mPrice : std::string();
    Redraw();
    RemoteManager::Instance().CloseBanner();
}

void SubForm::Redraw() {
    Object& button = Child("Center/BtnPay");
    button.SetActive(true);
    Object& text = Child("Center/BtnPay/Text");
    Object& loading = Child("Center/BtnPay/loading");
    // The stored purchase flag comes before the price, so an owned product shows as bought even
    // when no product list has arrived. With neither flag nor product the loading sign stands in
    // for the text.
    if (MatchSettings().GetInt(Constant::Setting::PayNoAd, 0) != 0) {
        UIUtils::SetGray(button, true, "Modules");
        text.SetActive(true);
        text.Need<Text>().SetValue(Dialogs::Text("Game.Payed"));
        loading.SetActive(false);
    } else if (mKnown) {
        text.SetActive(true);
        text.Need<Text>().SetValue(mPrice);
        loading.SetActive(false);
    } else {
        loading.SetActive(true);
        text.SetActive(false);
    }
}

void SubForm::OnBtnPay() {
    if (MatchSettings().GetInt(Constant::Setting::PayNoAd, 0) == 1) {
        Dialogs::Message("Game.Payed");
        return;
    }
    if (!mKnown) {
        Dialogs::Message("Sub.CheckNet");
        return;
    }
    AnalysisEventManager::Instance().BuyNoAdEvent("1");
    Dialogs::Sound(Constant::SoundId::Click);
    // The answer may come after the screen has gone. The purchase is therefore recorded first,
    // without touching the form, and the form is redrawn only if the handle still finds it open.
    Dialogs::Platform().ToPay(ShopPayManager::NoAdPayId, [alive = Handle<SubForm>(this)](const QXPayData& result) {
        if (result.mStatus != CallBackStatus::CALL_SUCCESS) return;
        ShopPayManager::Instance().SetNoAdBought();
        if (SubForm* form = alive.Get(); form && form->IsOpen()) form->Redraw();
    });
}

void SubForm::OnBtnClose() {
    Dialogs::Sound(Constant::SoundId::ClickClose);
    PlayCloseAni();
}

void SubForm::OnClose(bool isShutdown, const Value& userData) {
    DialogForm::OnClose(isShutdown, userData);
    // Bringing the banner back here, not in OnBtnClose, ties it to the closing itself and not to
    // the button.
    RemoteManager::Instance().ShowBanner();
}

}  // namespace sol::game
