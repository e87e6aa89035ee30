/*
 * Passes the collection screens' requests on to the shop, remote, analytics and platform
 * singletons. It keeps no state of its own, so each call reads the current values. Only the lock
 * levels need real work here, being parsed from comma-separated text.
 */
#include "game/collection/CollectionLinks.h"

#include <charconv>

#include "framework/core/GameEntryBase.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/analytics/AnalysisEventManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shop/ShopPayManager.h"

namespace sol::game {

HomeGiftSettings ReadHomeGiftSettings() {
    const GiftActivityInfo& info = RemoteManager::Instance().GiftInfo();
    HomeGiftSettings settings{info.Close, info.Stop, {}};
    const std::string& text = info.Lock_Level;
    std::size_t start = 0;
    // The bound is <= so that the piece after a last comma still counts: "3,x,7," gives 3, 0, 7,
    // 0, and an empty text gives a single 0. Positions are kept, as the reader tells the gift
    // kinds apart by index.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        int value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        if (std::from_chars(first, last, value).ptr != last) value = 0;
        settings.LockLevels.push_back(value);
        start = comma + 1;
    }
    return settings;
}

void RunHomeOpeningCalls() {
    ShopPayManager::Instance().LoadNoAd();
    RemoteManager::Instance().ShowBanner();
    AnalysisEventManager::Instance().Init();
}

}  // namespace sol::game

namespace sol::game {

bool IsNetworkReachable() {
    auto* platform = dynamic_cast<PlatformComponentBase*>(GameEntryBase::Platform);
    return !platform || platform->GetNetWorkIsOpen();
}

void RunBanner() { RemoteManager::Instance().ShowBanner(); }

void HideBanner() { RemoteManager::Instance().CloseBanner(); }

// Without a platform component nothing is ready, the opposite default to IsNetworkReachable.
bool IsRewardReady(const std::string& placement) {
    auto* platform = dynamic_cast<PlatformComponentBase*>(GameEntryBase::Platform);
    return platform && platform->CheckAd(AdsType::AT_RewardVideo, placement);
}

void SendLotteryEvent(const std::string& cost, const std::string& source) {
    AnalysisEventManager::Instance().PassionLotteryEvent(cost, source);
}

}  // namespace sol::game
