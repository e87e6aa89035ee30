/*
 * Runs one pool of the lottery: prices, progress, the countdown to the free draw, and single and
 * ten draws. RefreshItems loads the counts and the stored end time into fields, and the draw
 * checks and Update decide from those, so it has to run first and again after a draw. DrawLogic
 * records the picked gifts and hands them to the reveal form; gold is taken, or the cooldown
 * started, only once a draw has succeeded. When no gift can be picked, the missing resources are
 * fetched instead.
 */
#include "game/collection/LotteryItem.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "engine/anim/Clip.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXNotification.h"
#include "framework/util/QXString.h"
#include "framework/util/QXTimeUtils.h"
#include "game/collection/CollectionLinks.h"
#include "game/collection/FormRoute.h"
#include "game/collection/PictureLoad.h"
#include "game/match/SettingsStore.h"
#include "game/profile/PlayerManager.h"
#include "game/shell/Constant.h"
#include "services/localization/LocalizationComponent.h"

namespace sol::game {
namespace {

namespace Note = Constant::Notification;
namespace Cost = Constant::GameLotteryCost;
// Only a prefix: FreeKey adds the gift type, so each pool keeps its own cooldown.
constexpr std::string_view kFreeKey = Constant::Setting::DrawGiftCdFreeEndTime;
constexpr std::string_view kCurRoleKey = Constant::Setting::HomeCurRoleId;

std::string Localized(const std::string& key) {
    return GameEntryBase::Localization ? GameEntryBase::Localization->GetString(key) : key;
}

void Message(const std::string& key) { FormRoute::Open(UIFormId::MsgDialog, Value(Localized(key))); }

void Push(std::string_view name, Value payload = {}) {
    QXNotification::Push(nullptr, Note::EID_GAME_UI, name, std::move(payload));
}

// Whole seconds, the unit of the stored end time and of the countdown.
int NowSeconds() { return static_cast<int>(QXTimeUtils::CurrentTimeMillis() / 1000); }

}  // namespace

int LotteryItem::OnePrice(int giftType) {
    switch (giftType) {
        case Constant::GiftType::Gif: return Cost::GifCost;
        case Constant::GiftType::Video: return Cost::VideoCost;
        default: return Cost::PicCost;
    }
}

int LotteryItem::TenPrice(int giftType) { return OnePrice(giftType) * kTenDraw; }

int LotteryItem::TenPriceCharged(int giftType) {
    // Rounded to the nearest whole coin, not cut off: a ten price of 250 at a factor of 0.75 gives
    // 187.5 and is charged as 188. Display, check and charge all call this method, so they cannot
    // differ.
    return static_cast<int>(std::lround(static_cast<float>(TenPrice(giftType)) * Cost::Discount));
}

int LotteryItem::FreeCooldown(int giftType) {
    switch (giftType) {
        case Constant::GiftType::Gif: return Cost::GifFreeTime;
        case Constant::GiftType::Video: return Cost::VideoFreeTime;
        default: return Cost::PicFreeTime;
    }
}

const char* LotteryItem::Source(int giftType) {
    switch (giftType) {
        case Constant::GiftType::Gif: return "GIF";
        case Constant::GiftType::Video: return "MP4";
        default: return "JPG";
    }
}

std::string LotteryItem::FreeKey() const { return std::string(kFreeKey) + std::to_string(GiftType()); }

void LotteryItem::SetText(Handle<Object>& target, const std::string& text) {
    if (Object* o = target.Get())
        if (auto* label = o->Get<Text>() ? o->Get<Text>() : o->FindInChildren<Text>(true)) label->SetValue(text);
}

bool LotteryItem::IsMasked() const {
    Object* mask = mLockMask.Get();
    return mask && mask->ActiveSelf();
}

std::string LotteryItem::CountdownText(int seconds) {
    // A remainder of exactly kDaySeconds still reads as hours, minutes and seconds; only more than
    // that is given in days.
    const std::string left =
        seconds <= kDaySeconds ? QXString::GetHourAndMinAndSec(seconds) : QXString::GetDay(seconds, "d");
    return Format(Localized("Lottery.DrawFreeTimeCd"), left);
}

void LotteryItem::RefreshItems(int index) {
    mHaveCount = mAllCount = 0;
    mIsCd = false;
    // Update compares this with remaining times above zero, so -1 matches none of them and the
    // next tick writes the countdown at once.
    mLastShownSeconds = -1;
    mIndex = index;
    const auto levels = ReadHomeGiftSettings().LockLevels;
    // A pool beyond the end of the configured list counts as level 0.
    const int level = index < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(index)] : 0;
    if (Object* one = mOneDraw.Get()) {
        Handle<Object> label(one->Find("Text"));
        SetText(label, Format(Localized("Lottery.PickCard"), 1));
    }
    if (Object* ten = mTenDraw.Get()) {
        Handle<Object> label(ten->Find("Text"));
        SetText(label, Format(Localized("Lottery.PickCard"), kTenDraw));
    }
    SetText(mUnLockText, Format(Localized("Feature.UnLockAtLevel"), level));
    const int type = GiftType();
    SetText(mOnePriceText, std::to_string(OnePrice(type)));
    SetText(mTenPriceText, std::to_string(TenPrice(type)));
    SetText(mTenPriceDiscountText, std::to_string(TenPriceCharged(type)));
    auto& player = PlayerManager::Instance();
    const auto offered = player.GetDrawGiftCfDataList(type);
    mAllCount = static_cast<int>(offered.size());
    // The picture is loaded once. Later refreshes, which follow each draw, skip it, and an empty
    // pool leaves the flag unset so that a later refresh can still load it.
    if (Object* girl = mGirlImag.Get(); girl && !offered.empty() && !mPictureShown) {
        // The pool's face: the first gift it offers.
        if (auto* image = girl->Get<Image>()) {
            mPictureShown = true;
            LoadPicture(*image, player.GetGiftSmallPhotoResPath(offered.front()->Id));
        }
    }
    mHaveCount = static_cast<int>(player.GetDrawGiftCacheDataList(type).size());
    mEndTime = MatchSettings().GetInt(FreeKey(), 0);
    SetText(mProText, Format("{0}/{1}", mHaveCount, mAllCount));
    SetText(mCdText, "");
    Object* red = mOneDraw.Get() ? mOneDraw->Find("Red") : nullptr;
    if (red) red->SetActive(false);
    // No end time means the next single draw is free, so the price written above is replaced by
    // the free label. Otherwise Update takes over; an end time that has already passed goes that
    // way too and turns free on the next tick.
    if (mEndTime <= 0) {
        SetText(mOnePriceText, Localized("Lottery.DrawFree"));
        if (red) red->SetActive(true);
    } else {
        mIsCd = true;
    }
}

void LotteryItem::Update() {
    if (!mIsCd) return;
    const int left = mEndTime - NowSeconds();
    if (left <= 0) {
        // Must come before the refresh, which reads the end time back from the settings; with the
        // old value still stored the pool would stay in its cooldown.
        MatchSettings().SetInt(FreeKey(), 0);
        RefreshItems(mIndex);
        return;
    }
    // Skips the text work until the whole second changes.
    if (left == mLastShownSeconds) return;
    mLastShownSeconds = left;
    SetText(mCdText, CountdownText(left));
}

void LotteryItem::ShowMask(bool mask) {
    if (Object* cover = mLockMask.Get()) cover->SetActive(mask);
    // A pool's picture may move, and only while the pool is open.
    if (Object* girl = mGirlImag.Get())
        if (auto* player = girl->Get<AnimationPlayer>()) {
            player->SetEnabled(!mask);
            player->Play("LotteryForm_image");
        }
}

bool LotteryItem::OneDrawCondition(bool open) {
    // Relies on the counts of the last RefreshItems. An empty pool, 0 of 0, is refused here as
    // well.
    if (mHaveCount >= mAllCount) {
        Message("Lottery.AllGetNoDraw");
        return false;
    }
    const int type = GiftType();
    auto& player = PlayerManager::Instance();
    // The free draw is taken even when the player has gold enough. If the draw fails, the method
    // returns before the cooldown is stored, so the free draw is not used up.
    if (mEndTime == 0) {
        if (!DrawOneLogic(open)) return false;
        SendLotteryEvent("0", Source(type));
        // Drawn at second 1000 with a cooldown of 600, the pool stores 1600. The refresh below
        // reads that back and sets the countdown going.
        mEndTime = NowSeconds() + FreeCooldown(type);
        MatchSettings().SetInt(FreeKey(), mEndTime);
        RefreshItems(mIndex);
        return true;
    }
    if (player.Gold() >= OnePrice(type)) {
        if (!DrawOneLogic(open)) return false;
        // Charged only after the draw went through, and before the push, so that listeners find
        // the new amount of gold.
        player.AddGold(-OnePrice(type));
        SendLotteryEvent(std::to_string(OnePrice(type)), Source(type));
        Push(Note::RefreshSolitaireGold);
        RefreshItems(mIndex);
        return true;
    }
    NotEnoughGold();
    return false;
}

bool LotteryItem::TenDrawCondition(bool open) {
    // The pool must still hold a full ten: with 45 gifts on offer, 35 owned allows the draw and 36
    // refuses it.
    if (mAllCount < mHaveCount + kTenDraw) {
        Message("Lottery.NoTenDraw");
        return false;
    }
    const int type = GiftType();
    auto& player = PlayerManager::Instance();
    // A ten draw has no free form; it neither uses nor moves the single draw's cooldown.
    if (player.Gold() >= TenPriceCharged(type)) {
        if (!DrawTenLogic(open)) return false;
        player.AddGold(-TenPriceCharged(type));
        SendLotteryEvent(std::to_string(TenPriceCharged(type)), Source(type));
        Push(Note::RefreshSolitaireGold);
        RefreshItems(mIndex);
        return true;
    }
    NotEnoughGold();
    return false;
}

void LotteryItem::NotEnoughGold() {
    // Lets a reveal form that is waiting on its draw-again button lift its pending flag.
    Push(Note::DrawLotteryAgainError);
    FormRoute::Open(UIFormId::ShopingForm);
    Message("Lottery.NoEnoughGold");
}

bool LotteryItem::DrawLogic(int size, bool open) {
    auto& player = PlayerManager::Instance();
    const int type = GiftType();
    // On false nothing is recorded and the caller charges nothing; the resources are requested
    // instead.
    if (!player.GetRandomDarwLotteryNotGet(type, size)) {
        HandDownloadGiftRes(size);
        return false;
    }
    // The gifts are recorded and saved before the push, because a reveal form that hears it takes
    // the ids and clears the list in ChangeCardsFrame.
    for (int id : player.GetShowDarwLotteryIds())
        player.AddDrawGiftCacheData(id);
    player.SaveDrawCacheData();
    Push(Note::DrawLotteryAgainNoError);
    // When open is false no form is opened, and a reveal form already on screen continues through
    // the event above.
    if (open) {
        Value param = Value::MakeMap();
        param["GiftType"] = Value(type);
        param["DrawNum"] = Value(size);
        FormRoute::Open(UIFormId::LotteryDrawForm, param);
    }
    return true;
}

void LotteryItem::HandDownloadGiftRes(int size) {
    if (PlayerManager::IsEditorResourceMode()) return;
    auto& player = PlayerManager::Instance();
    const int type = GiftType();
    auto pick = player.GetCurDownloadList(type, size);
    const bool allHere = std::all_of(pick.begin(), pick.end(),
                                     [&](int id) { return player.IsResExist(player.GetGiftSmallPhotoResPath(id)); });
    // Asks for a new selection when the current one is empty or all its small photos are already
    // here, since fetching it again would bring nothing.
    if (pick.empty() || allHere) pick = player.GetDownloadGiftResLists(type, size, true);
    if (pick.empty()) {
        Message("Shop.AdCdWait");
    } else {
        Value groups = Value::MakeList();
        for (int id : pick) {
            const std::string group = player.GetGiftDownLoadResourceGroup(id);
            player.HandDownLoadRolePack(id, group);
            // Each pick is requested, but only groups whose small photo is still missing go to the
            // update form. With none missing that form is not opened.
            if (!player.IsResExist(player.GetGiftSmallPhotoResPath(id))) groups.Push(Value(group));
        }
        if (groups.Size() > 0) {
            // An update form already on screen is told to close first, so the new one starts with
            // this list of groups.
            if (FormRoute::IsOpen(UIFormId::GameUpdateResForm)) Push(Note::GameUpdateResFormClose);
            FormRoute::Open(UIFormId::GameUpdateResForm, groups);
        }
    }
    // The draw did not take place, so a waiting reveal form is released here too.
    Push(Note::DrawLotteryAgainError);
}

}  // namespace sol::game
