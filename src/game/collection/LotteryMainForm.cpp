/*
 * Hosts the lottery pools, from wiring their buttons to deciding which are visible and which are
 * locked. OnInit resolves the panels to LotteryItem handles, and later code reaches them through
 * Item, which can give null. While the form is open it listens to one notification id, and an
 * event there refreshes pools or gold or runs a further draw. The draws themselves happen inside
 * the pools.
 */
#include "game/collection/LotteryMainForm.h"

#include "base/Format.h"
#include "base/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/QXNotification.h"
#include "game/collection/CollectionLinks.h"
#include "game/collection/FormRoute.h"
#include "game/collection/LotteryItem.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
/// The entry of the lock levels from which an A player sees every pool.
constexpr std::size_t kAllPoolsEntry = 3;

}  // namespace

void LotteryMainForm::OnInit(const Value& userData) {
    UGuiForm::OnInit(userData);
    for (int i = 0; i < kPools; ++i) {
        Object* panel = Owner().Find("Center/Items/Item" + std::to_string(i));
        mItemsArr[static_cast<std::size_t>(i)] = Handle<LotteryItem>(panel ? panel->Get<LotteryItem>() : nullptr);
        LotteryItem* item = Item(i);
        if (!item) continue;
        // The click looks the pool up again by index instead of holding the pointer, so a tap does
        // nothing once the pool has gone.
        if (Object* one = item->mOneDraw.Get())
            if (auto* button = one->Get<Button>())
                button->OnClick().Add([this, i] {
                    if (LotteryItem* pool = Item(i)) pool->OneDrawCondition(true);
                });
        if (Object* ten = item->mTenDraw.Get())
            if (auto* button = ten->Get<Button>())
                button->OnClick().Add([this, i] {
                    if (LotteryItem* pool = Item(i)) pool->TenDrawCondition(true);
                });
    }
    AddButtonListener("Top/BtnClose", [this] { OnBtnClose(); });
    AddButtonListener("Center/Image/PhotoGo", [] { FormRoute::Open(UIFormId::GiftPhotoForm, Value(0)); });
    // Close(true) is reached through this callback; OnBtnClose itself only starts the closing
    // clip.
    mClips.Find(Owner(), [this] { Close(true); });
}

// Gives null both for an index outside 0 to 2 and for a panel that was not found in OnInit, so
// callers test a single result.
LotteryItem* LotteryMainForm::Item(int index) const {
    if (index < 0 || index >= kPools) return nullptr;
    return mItemsArr[static_cast<std::size_t>(index)].Get();
}

void LotteryMainForm::OnOpen(const Value& userData) {
    UGuiForm::OnOpen(userData);
    QXNotification::AddNotification(Note::EID_GAME_UI, EventHandler::Of(this, &LotteryMainForm::OnGameUiEvent));
    RefreshAllItems();
    RefreshGold();
    mClips.PlayOpen();
    SilentFetchOne();
}

// The handler is built from the same object and method as in OnOpen, which is what lets the
// removal match the one that was added.
void LotteryMainForm::OnClose(bool isShutdown, const Value& userData) {
    QXNotification::RemoveNotification(Note::EID_GAME_UI, EventHandler::Of(this, &LotteryMainForm::OnGameUiEvent));
    UGuiForm::OnClose(isShutdown, userData);
}

void LotteryMainForm::SilentFetchOne() {
    if (PlayerManager::IsEditorResourceMode()) return;
    auto& player = PlayerManager::Instance();
    // Gift types are pool indexes plus one, so the range starts at 1 and not at 0.
    const int type = Random::Shared().Range(1, kPools + 1);
    // An empty list means there is nothing to fetch for this type; no other type is tried until
    // the form opens again.
    const auto pick = player.GetDownloadGiftResLists(type, 1, false);
    if (pick.empty()) return;
    player.SilentDownLoad({{pick.front(), player.GetGiftDownLoadResourceGroup(pick.front())}});
}

// Lock levels are compared with the home role. With levels 1, 10, 20, 30 and role 12, a B player
// sees all three pools with only the third masked, since 12 is below 20; an A player sees the
// first pool alone until role 30.
void LotteryMainForm::RefreshAllItems() {
    const int role = MatchSettings().GetInt(Constant::Setting::HomeCurRoleId, 1);
    const auto levels = ReadHomeGiftSettings().LockLevels;
    // A level that the settings do not list counts as 0, so a short list opens pools instead of
    // failing on the index.
    auto level = [&](std::size_t i) { return i < levels.size() ? levels[i] : 0; };
    const bool b = PlayerManager::Instance().IsB();
    for (int i = 0; i < kPools; ++i) {
        LotteryItem* item = Item(i);
        if (!item) continue;
        item->RefreshItems(i);
        item->ShowMask(true);
        if (b) {
            item->Owner().SetActive(true);
            item->ShowMask(role < level(static_cast<std::size_t>(i)));
            continue;
        }
        // An A player starts with pictures alone and sees every pool from the last lock level.
        const bool shown = role >= level(kAllPoolsEntry) || (i == 0 && role >= level(0));
        item->Owner().SetActive(shown);
        if (shown) item->ShowMask(false);
    }
}

void LotteryMainForm::RefreshGold() {
    if (Object* o = Owner().Find("Top/Gold/Text"))
        if (auto* text = o->Get<Text>()) text->SetValue(Format("{0:N0}", PlayerManager::Instance().Gold()));
}

void LotteryMainForm::OnGameUiEvent(const void*, QXEventArgs& e) {
    const std::string& type = e.EventType();
    if (type == Note::RefreshAfterDrawLottery) {
        RefreshAllItems();
    } else if (type == Note::RefreshSolitaireGold) {
        RefreshGold();
    } else if (type == Note::DrawLotteryAgain && e.UserData().IsMap()) {
        const Value* giftType = e.UserData().Find("GiftType");
        const Value* drawNum = e.UserData().Find("DrawNum");
        // The payload carries a gift type, so type 2 means index 1. A type of 0 or 4 falls outside
        // the pools and ends in the null test below.
        LotteryItem* item = giftType && giftType->IsInt() ? Item(static_cast<int>(giftType->AsInt()) - 1) : nullptr;
        if (!item) return;
        // Only a size of exactly ten runs the ten draw; an absent or different size falls back to
        // the single draw.
        if (drawNum && drawNum->IsInt() && drawNum->AsInt() == LotteryItem::kTenDraw)
            item->TenDrawCondition(false);
        else
            item->OneDrawCondition(false);
    }
}

void LotteryMainForm::OnBtnClose() {
    QXNotification::Push(this, Note::EID_GAME_UI, Note::ShowHome);
    mClips.PlayClose();
}

}  // namespace sol::game
