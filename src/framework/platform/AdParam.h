#pragma once
/// The parameters of an advertisement request as they go to the platform side: exactly these
/// ten members in this order. Requests are values, so a fresh one always starts cleared.
#include <string>
#include <tuple>

#include "base/Record.h"
#include "framework/platform/PlatformTypes.h"

namespace sol {

struct AdParam {
    std::string mCpPlaceId;
    /// The AdsType number.
    int mType = 0;
    int mPosX = 0;
    int mPosY = 0;
    int mValue = 0;
    int mHeight = 0;
    int mWidth = 0;
    int mGameCount = 0;
    int mRoundCount = 0;
    int mStage = 0;

    /// A cleared request of a kind for a placement.
    static AdParam CreateParam(AdsType kind = AdsType::None, std::string placeId = {}) {
        AdParam param;
        param.mType = static_cast<int>(kind);
        param.mCpPlaceId = std::move(placeId);
        return param;
    }
    AdsType Kind() const { return static_cast<AdsType>(mType); }
    void Clear() { *this = AdParam{}; }

    static constexpr auto Fields() {
        return std::tuple{Field{"mCpPlaceId", &AdParam::mCpPlaceId},
                          Field{"mType", &AdParam::mType},
                          Field{"mPosX", &AdParam::mPosX},
                          Field{"mPosY", &AdParam::mPosY},
                          Field{"mValue", &AdParam::mValue},
                          Field{"mHeight", &AdParam::mHeight},
                          Field{"mWidth", &AdParam::mWidth},
                          Field{"mGameCount", &AdParam::mGameCount},
                          Field{"mRoundCount", &AdParam::mRoundCount},
                          Field{"mStage", &AdParam::mStage}};
    }
};

/// The same request as a plain argument, with the kind typed; callers fill it inline.
struct AdParamStruct {
    std::string mCpPlaceId;
    AdsType mType = AdsType::None;
    int mPosX = 0;
    int mPosY = 0;
    int mValue = 0;
    int mGameCount = 0;
    int mRoundCount = 0;
    int mStage = 0;
    int mHeight = 0;
    int mWidth = 0;
};

}  // namespace sol
