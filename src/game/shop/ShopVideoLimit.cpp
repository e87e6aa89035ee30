/*
 * Keeps one video row's view count and cool-down end time in the settings store, with working
 * copies in members. The count lies under one key for all rows, the end time under a key that ends
 * in the row id. Refresh loads the copies, and CountView and Tick then work on them and write
 * changes back.
 */
#include "game/shop/ShopVideoLimit.h"
#include "game/shell/Constant.h"

#include <cmath>

#include "game/match/SettingsStore.h"

namespace sol::game {
namespace {

constexpr std::string_view kSharedCountKey = Constant::Setting::HourAdFreeTimes;
constexpr std::string_view kEndKeyPrefix = Constant::Setting::ShopBuyAdCd;

}  // namespace

ShopVideoLimit::ShopVideoLimit(int rowId, float firstWindow) : mRowId(rowId), mFirstWindow(firstWindow) {}

std::string ShopVideoLimit::EndKey() const { return std::string(kEndKeyPrefix) + std::to_string(mRowId); }

void ShopVideoLimit::Reset() {
    auto& settings = MatchSettings();
    mAdCd = false;
    mLastFreeTime = 0;
    mAdEndTime = 0;
    settings.SetInt(kSharedCountKey, 0);
    settings.SetInt(EndKey(), 0);
}

bool ShopVideoLimit::Refresh(std::int64_t now) {
    auto& settings = MatchSettings();
    mAdCd = false;
    mAdEndTime = settings.GetInt(EndKey(), 0);
    mLastFreeTime = settings.GetInt(kSharedCountKey, 0);
    // The limit ends in the very second of the end time, and a count beyond the limit still
    // counts as reached: otherwise a row redrawn then would lose its limit for good.
    bool limitReached = mLastFreeTime >= ViewLimit;
    if (limitReached && now >= mAdEndTime) {
        Reset();
    } else if (limitReached && mAdEndTime >= 1) {
        mAdCd = true;
    }
    return mAdCd;
}

bool ShopVideoLimit::CountView(std::int64_t now) {
    auto& settings = MatchSettings();
    // The first view sets a provisional end time: at 1000 with a window of 300 it is 1300. Refresh
    // acts on it only once the count has reached the limit, and by then the limiting view has
    // replaced it with its own time plus the cool-down.
    if (mLastFreeTime == 0) {
        mAdEndTime = static_cast<std::int64_t>(std::llround(static_cast<double>(now) + mFirstWindow));
        settings.SetInt(EndKey(), static_cast<int>(mAdEndTime));
    }
    settings.SetInt(kSharedCountKey, ++mLastFreeTime);
    if (mLastFreeTime < ViewLimit) return false;
    mAdCd = true;
    mAdEndTime = now + CoolDownSeconds;
    settings.SetInt(EndKey(), static_cast<int>(mAdEndTime));
    return true;
}

bool ShopVideoLimit::Tick(std::int64_t now) {
    if (!mAdCd || Remaining(now) > 0) return false;
    Reset();
    return true;
}

std::int64_t ShopVideoLimit::Remaining(std::int64_t now) const {
    return mAdCd && mAdEndTime > now ? mAdEndTime - now : 0;
}

}  // namespace sol::game
