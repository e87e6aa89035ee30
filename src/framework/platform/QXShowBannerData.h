#pragma once
/// One entry of the bottom-banner stack: which form asked for which banner and which one is on
/// screen for it. It stays inside the platform component and never goes on the wire. Entries are
/// values held in the component's stack, so none is taken from or given back to a pool; a
/// new one starts cleared.
#include <string>

#include "framework/platform/PlatformTypes.h"

namespace sol {

struct QXShowBannerData {
    int UIFormId = 0;
    /// None for a form that wants no banner.
    AdsType TargetAdsType = AdsType::None;
    AdsType ShowAdsType = AdsType::None;
    std::string SceneId;
    int GameCount = 0;
    int RoundCount = 0;
    int Stage = 0;
    bool NotShowBanner = false;

    void Clear() { *this = QXShowBannerData{}; }
};

}  // namespace sol
