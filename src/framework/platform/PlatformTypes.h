#pragma once
/// The numbers that every message between the game and the platform side carries: the kinds
/// of advertisement, the statuses of every result, the pay types and the network states. They
/// travel as plain integers, so their values never change.
#include "framework/ui/Orientation.h"

namespace sol {

/// The advertisement kinds. The game itself uses the bottom banner, interstitials and rewarded
/// videos; the others are part of the platform side's vocabulary.
enum class AdsType {
    None = 0,
    AT_Banner_Top = 1,
    AT_Banner_Bottom = 2,
    AT_Interstitial = 3,
    AT_RewardVideo = 4,
    AT_Native = 5,
    AT_FullScreenVideo = 6,
    AT_SplashAd = 7,
    AT_NativeBanner = 8,
    AT_Banner_Native_Top = 9,
    AT_Interstitial_Graphic = 10,
    AT_Interactive = 11,
    AT_Reward_IntVideo = 12,
    AT_Native_Int = 13,
    Cross_Card = 100,
    Cross_Folder = 101,
    Cross_Icon = 102,
    Cross_Icons = 103,
    Cross_Float = 104,
    IA_Icon = 201,
    H5GameIcon = 301,
    Icon_AppLuck = 401,
};

/// The member name of a kind ("AT_RewardVideo"); the desktop overlays show it.
const char* AdsTypeName(AdsType kind);

/// The full-screen kinds that hold the ad lock while they show.
constexpr bool IsLockingAd(AdsType kind) {
    return kind == AdsType::AT_Interstitial || kind == AdsType::AT_RewardVideo || kind == AdsType::AT_FullScreenVideo ||
           kind == AdsType::AT_Reward_IntVideo;
}

/// The status of a platform, advertisement, payment, download or server result. There is no
/// member 0; callers treat CALL_SUCCESS as success. The misspelt member is the wire name.
enum class CallBackStatus {
    CALL_SUCCESS = 1,
    CALL_FALIED = 2,
    CALL_SURE = 3,
    CALL_CANCEL = 4,
    CALL_GO = 5,
    CALL_LOADFALIED = 6,
    CALL_ERROR = 7,
    CALL_AD_SHOW = 8,
    CALL_AD_CLICK = 9,
    CALL_AD_LOADED = 10,
    CALL_START = 11,
    CALL_UPDATE = 12,
    CALL_INVALID = 13,
    CALL_SKIPPED = 14,
    CALL_CLOSE = 15,
    CALL_REQUEST_SHOW = 16,
    CALL_Revenue = 17,
    CALL_AD_IMPRESSION = 18,
    CALL_BILLING_ALREADY_OWNED = 19,
};

/// How a product is bought.
enum class QXPayType { InApp = 1, Sku = 2, NotConsumable = 3 };

/// What the device and the reachability check say about the network.
enum class EnumNetWorkState { None = -1, No = 0, Wifi = 1, Mobile = 2, AloneAPPNotNet = 3 };

// The screen orientation the platform side numbers is the UI layer's own (Orientation).

}  // namespace sol
