#pragma once
/// The shop: one row per row of the shop table, in table order. Rows that cool down tick
/// every frame; "RefreshShopItems" redraws them all.
#include <vector>

#include "game/dialogs/DialogForm.h"

namespace sol::game {

class ShopingItem;

class ShopingForm : public DialogForm {
public:
    static constexpr const char* kRowPrefix = "Center/ScrollView/Viewport/Content/ShopingItem";

    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnBtnClose();
    void RefreshItems();
    ShopingItem* Row(int index) const;

protected:
    void OnNotification(QXEventArgs& e) override;
    void Update() override;

private:
    std::vector<Handle<ShopingItem>> mItemList;
};

/// The remove-ads screen: the purchase of product 1, and "already bought" once it is.
class SubForm : public DialogForm {
public:
    void OnInit(const Value& userData) override;
    void OnOpen(const Value& userData) override;
    void OnClose(bool isShutdown, const Value& userData) override;
    void OnBtnPay();
    void OnBtnClose();

private:
    void Redraw();
    bool mKnown = false;
    std::string mPrice;
};

}  // namespace sol::game
