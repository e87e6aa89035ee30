/*
 * Turns an advertisement kind into the exact spelling of its enumerator, which the desktop bridge
 * passes to the overlays. The results are string literals, so the pointers stay valid for the
 * whole run and must not be freed.
 */
#include "framework/platform/PlatformTypes.h"

namespace sol {

const char* AdsTypeName(AdsType kind) {
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added without a name here.
    switch (kind) {
        case AdsType::None: return "None";
        case AdsType::AT_Banner_Top: return "AT_Banner_Top";
        case AdsType::AT_Banner_Bottom: return "AT_Banner_Bottom";
        case AdsType::AT_Interstitial: return "AT_Interstitial";
        case AdsType::AT_RewardVideo: return "AT_RewardVideo";
        case AdsType::AT_Native: return "AT_Native";
        case AdsType::AT_FullScreenVideo: return "AT_FullScreenVideo";
        case AdsType::AT_SplashAd: return "AT_SplashAd";
        case AdsType::AT_NativeBanner: return "AT_NativeBanner";
        case AdsType::AT_Banner_Native_Top: return "AT_Banner_Native_Top";
        case AdsType::AT_Interstitial_Graphic: return "AT_Interstitial_Graphic";
        case AdsType::AT_Interactive: return "AT_Interactive";
        case AdsType::AT_Reward_IntVideo: return "AT_Reward_IntVideo";
        case AdsType::AT_Native_Int: return "AT_Native_Int";
        case AdsType::Cross_Card: return "Cross_Card";
        case AdsType::Cross_Folder: return "Cross_Folder";
        case AdsType::Cross_Icon: return "Cross_Icon";
        case AdsType::Cross_Icons: return "Cross_Icons";
        case AdsType::Cross_Float: return "Cross_Float";
        case AdsType::IA_Icon: return "IA_Icon";
        case AdsType::H5GameIcon: return "H5GameIcon";
        case AdsType::Icon_AppLuck: return "Icon_AppLuck";
    }
    // Reached by a number that has no enumerator: 13 gives "AT_Native_Int", while 14 cast to
    // AdsType ends here.
    return "Unknown";
}

}  // namespace sol
