#pragma once
/// The result of an advertisement request, as the platform side reports it and as the desktop
/// bridge makes it. Its members are wire names and keep their order. It is a plain value, not a
/// table row: a row id would always be 0 here and never goes on the wire.
#include <string>
#include <tuple>

#include "base/Record.h"
#include "framework/platform/PlatformTypes.h"

namespace sol {

struct QXAdData {
    AdsType mType = AdsType::None;
    /// 0 until set: no status member exists with that number.
    CallBackStatus mStatus = CallBackStatus{};
    std::string adUnitId;
    std::string adSourceName;
    std::string adSourceId;
    std::string ecpm;
    /// Selects the callback stored under "AD_" + this id.
    std::string mPlaceId;
    std::string mErrorCode;
    std::string mErrorMessage;

    static constexpr auto Fields() {
        return std::tuple{Field{"mType", &QXAdData::mType},
                          Field{"mStatus", &QXAdData::mStatus},
                          Field{"adUnitId", &QXAdData::adUnitId},
                          Field{"adSourceName", &QXAdData::adSourceName},
                          Field{"adSourceId", &QXAdData::adSourceId},
                          Field{"ecpm", &QXAdData::ecpm},
                          Field{"mPlaceId", &QXAdData::mPlaceId},
                          Field{"mErrorCode", &QXAdData::mErrorCode},
                          Field{"mErrorMessage", &QXAdData::mErrorMessage}};
    }
};

}  // namespace sol
