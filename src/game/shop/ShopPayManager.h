#pragma once
/// The store state: the product lists the platform side reports, the remove-ads flag the
/// advertisement policy consults, the daily free magic wand, and the subscription-day
/// bookkeeping. The shop and remove-ads screens read and change it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Value.h"
#include "framework/core/QXInstance.h"
#include "framework/platform/QXPayData.h"

namespace sol::game {

/// What the manager needs of the program around it; the game's entry installs it. The
/// player profile is reached through the two wand operations only.
struct ShopServices {
    std::function<void(int count)> AddMagicWand;
    std::function<void(int count)> AddRefreshWand;
    std::function<void(int formId, const Value& userData)> OpenUIForm;
    /// The device's local date-time; DateTime::Now when empty.
    std::function<DateTime()> LocalNow;
    /// UTC in Unix milliseconds; DateTime::UtcNow when empty.
    std::function<std::int64_t()> UtcMillis;
};

class ShopPayManager : public QXInstance<ShopPayManager> {
public:
    static void Install(ShopServices services);

    /// The product id of the remove-ads purchase.
    static constexpr int NoAdPayId = 1;

    /// In-app products with their prices; empty until the platform side reported them.
    std::optional<QXPayList> PayList;
    /// Subscription products.
    std::optional<QXPayList> MySubPayList;
    int DayRefreshNum = 2;
    int DayMagicNum = 2;
    /// Advertisements removed: no banners or interstitials, rewarded offers succeed at once.
    bool IsNoAd = false;

    /// A product list from the platform side replaces the list of the kind of its first
    /// entry (in-app or subscription); a list of neither kind is dropped.
    void ReceiveProductList(QXPayList list);
    /// The entry of a product in the in-app list, if the list has arrived and holds it.
    const QXPayData* FindProduct(int payId) const;
    /// "PayNoAd" into IsNoAd; the home screen calls it when it opens.
    void LoadNoAd();
    /// A successful remove-ads purchase; one way, nothing clears it.
    void SetNoAdBought();

    /// The daily free magic wand: the first call ever only marks yesterday.
    void CheckDailyReward();
    /// Does nothing: subscriptions are read from the reported product lists as they arrive.
    void CheckSubs() {}

    // Subscription bookkeeping; no screen calls it.
    void PaySuccess(int payId);
    void SubDayReward();
    void AddMySub(const QXPayData& record);
    static int DiffDays(const DateTime& start, const DateTime& end);
    bool IsSubNoAd() const { return IsNoAd; }

    /// The award texts "{type}:{amount}" of a row, one per award type; awards of nothing are left out.
    static std::vector<std::string> AwardTexts(const std::vector<int>& types, const std::vector<int>& amounts);

private:
    friend class QXInstance<ShopPayManager>;
    ShopPayManager() = default;

    DateTime LocalNow() const;

    inline static ShopServices sServices;
};

/// Gold after adding an amount, held inside the int range instead of wrapping.
int AddGoldSaturating(int gold, std::int64_t amount);

}  // namespace sol::game
