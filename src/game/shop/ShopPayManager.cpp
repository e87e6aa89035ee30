/*
 * Keeps the received product and subscription lists, records purchases in them and gives the daily
 * and subscription rewards through the installed services. Install has to run before a reward
 * falls due, since the reward methods throw when the services they need are missing. The reward
 * days and the ad removal flag are kept in the match settings. PaySuccess gives the subscription
 * reward first, then marks the matching subscription and passes it to AddMySub.
 */
#include "game/shop/ShopPayManager.h"
#include "game/shell/Constant.h"

#include <algorithm>
#include <limits>

#include "base/Error.h"
#include "base/Log.h"
#include "framework/core/QXNotification.h"
#include "game/analytics/DayTicks.h"
#include "game/match/SettingsStore.h"

namespace sol::game {
namespace {

constexpr std::string_view kNoAdKey = Constant::Setting::PayNoAd;
constexpr std::string_view kDailyRewardKey = Constant::Setting::DailyRewardDay;
constexpr std::string_view kSubRewardKey = Constant::Setting::SubRewardDay;
constexpr int kDailyRewardFormId = 20022;
constexpr int kGameUiChannel = Constant::Notification::EID_GAME_UI;
// The daily reward dialog's user data: the magic wand, given as the daily gift.
constexpr int kMagicWandSkill = 0;
constexpr int kDailyRewardReason = 0;

}  // namespace

void ShopPayManager::Install(ShopServices services) { sServices = std::move(services); }

DateTime ShopPayManager::LocalNow() const { return sServices.LocalNow ? sServices.LocalNow() : DateTime::Now(); }

void ShopPayManager::ReceiveProductList(QXPayList list) {
    // The first filled entry decides the kind of the whole list, which then replaces the former
    // list of that kind. A list with no filled entry changes nothing and skips CheckSubs.
    auto first =
        std::find_if(list.mValue.begin(), list.mValue.end(), [](const auto& entry) { return entry.has_value(); });
    if (first == list.mValue.end()) return;
    if ((*first)->mType == QXPayType::InApp)
        PayList = std::move(list);
    else if ((*first)->mType == QXPayType::Sku)
        MySubPayList = std::move(list);
    CheckSubs();
}

// Searches the in-app list only, not the subscriptions. The pointer is into PayList and goes stale
// when a new list arrives.
const QXPayData* ShopPayManager::FindProduct(int payId) const {
    if (!PayList) return nullptr;
    for (const auto& entry : PayList->mValue)
        if (entry && entry->mPayId == payId) return &*entry;
    return nullptr;
}

void ShopPayManager::LoadNoAd() { IsNoAd = MatchSettings().GetInt(kNoAdKey, 0) == 1; }

void ShopPayManager::SetNoAdBought() {
    IsNoAd = true;
    MatchSettings().SetInt(kNoAdKey, 1);
}

void ShopPayManager::CheckDailyReward() {
    auto& settings = MatchSettings();
    DateTime now = LocalNow();
    // A damaged mark reads as none, so the board still opens; the wand then waits a day.
    auto last = ReadTicksText(settings.GetString(kDailyRewardKey));
    if (!last) {
        // Stores the time one day back and gives nothing in this call; the next call compares its
        // own day with that mark.
        settings.SetString(kDailyRewardKey, TicksText(now.AddTicks(-kTicksPerDay)));
        return;
    }
    if (IsSameDayOfYear(*last, now)) return;
    // Checked before the day is marked, so that a missing profile cannot swallow the wand.
    if (!sServices.AddMagicWand || !sServices.OpenUIForm) throw StateError("the shop has no player profile or forms");
    // Marked before the gift is handed out, so a further call on the same day returns at the check
    // above.
    settings.SetString(kDailyRewardKey, TicksText(now));
    sServices.AddMagicWand(1);
    sServices.OpenUIForm(kDailyRewardFormId, Value(Value::List{Value(kMagicWandSkill), Value(kDailyRewardReason)}));
}

void ShopPayManager::SubDayReward() {
    // Both services are checked before the day is stored, so a throw here leaves the mark and the
    // wands untouched.
    if (!sServices.AddMagicWand || !sServices.AddRefreshWand) throw StateError("the shop has no player profile");
    MatchSettings().SetString(kSubRewardKey, TicksText(LocalNow()));
    sServices.AddRefreshWand(DayRefreshNum);
    sServices.AddMagicWand(DayMagicNum);
    QXNotification::Push(this, kGameUiChannel, Constant::Notification::UPDATE_SKILLS_NUM);
}

void ShopPayManager::PaySuccess(int payId) {
    // If this throws, no subscription entry has been marked as bought yet.
    SubDayReward();
    if (!MySubPayList) return;
    for (auto& entry : MySubPayList->mValue) {
        if (!entry) continue;
        Log::Info(">>> ShopPayManager paySuccess " + std::to_string(entry->mPayId) + " " +
                  std::to_string(static_cast<int>(entry->mStatus)) + " " + std::to_string(entry->mPurchaseTime));
        if (entry->mPayId != payId) continue;
        entry->mPurchaseTime = sServices.UtcMillis ? sServices.UtcMillis() : DateTime::UtcNow().ToUnixMilliseconds();
        entry->mStatus = CallBackStatus::CALL_SUCCESS;
        // A copy: AddMySub may replace the very entry it is given.
        QXPayData record = *entry;
        AddMySub(record);
        return;
    }
}

void ShopPayManager::AddMySub(const QXPayData& record) {
    if (!MySubPayList) MySubPayList.emplace();
    for (auto& entry : MySubPayList->mValue) {
        if (entry && entry->mPayId == record.mPayId) {
            Log::Info(">>> ShopPayManager AddMySub replace " + std::to_string(record.mPayId));
            entry = record;
            return;
        }
    }
    Log::Info(">>> ShopPayManager AddMySub add " + std::to_string(record.mPayId));
    MySubPayList->mValue.emplace_back(record);
}

int ShopPayManager::DiffDays(const DateTime& start, const DateTime& end) {
    // Counts full 24-hour spans, not calendar days, and rounds toward zero: 23:00 to 01:00 the
    // next day gives 0, 47 hours give 1, and an end 25 hours before the start gives -1.
    return static_cast<int>((end.Ticks() - start.Ticks()) / kTicksPerDay);
}

std::vector<std::string> ShopPayManager::AwardTexts(const std::vector<int>& types, const std::vector<int>& amounts) {
    // Checked up front because the loop indexes amounts by the position in types; surplus amounts
    // are ignored. Types {1, 0} with amounts {5, 0} give the single text "1:5".
    if (amounts.size() < types.size()) throw IndexError("a shop row lists more award types than amounts");
    std::vector<std::string> texts;
    // A row that pays nothing (the ad removal) lists kind 0 with amount 0: an award of nothing
    // is neither shown nor paid.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i] != 0 && amounts[i] != 0)
            texts.push_back(std::to_string(types[i]) + ":" + std::to_string(amounts[i]));
    return texts;
}

int AddGoldSaturating(int gold, std::int64_t amount) {
    // Held to twice the int range first, so the sum itself cannot overflow.
    constexpr std::int64_t kSpan = 2 * static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 2;
    // The span still lets a sum cross the whole int range: with 32-bit int it is 4294967296, so
    // the lowest gold plus a huge amount makes 2147483648, held to 2147483647 below.
    std::int64_t sum = static_cast<std::int64_t>(gold) + std::clamp(amount, -kSpan, kSpan);
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace sol::game
