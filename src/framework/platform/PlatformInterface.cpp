/*
 * Answers the game's platform requests by sending back, through the BridgeHost, the messages a
 * device would send. InitSdk starts the session: its delayed step marks the banners ready, sends
 * the start messages and reports the products. Both ad show calls meet in Show and both close
 * calls in Close, which reach DisplayOverlay and ReportClose through game timers, while login and
 * payment results are sent within the call itself. Banner shows requested too early are kept in
 * mDoAdShowTimers by kind, so that a later show or close of that kind can replace or drop them.
 */
#include "framework/platform/PlatformInterface.h"

#include <algorithm>

#include "base/Log.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXConstant.h"
#include "framework/core/QXDebug.h"
#include "framework/online/NetLoginData.h"
#include "framework/platform/AdOverlays.h"
#include "framework/platform/BridgeHost.h"
#include "framework/platform/QXAdData.h"
#include "framework/platform/QXPayData.h"

namespace sol {
namespace {

// These are the kinds that have a readiness flag in CheckAd, and Show holds back only them.
// AT_Banner_Native_Top is not among them, so it takes the ordinary result delay.
bool IsBanner(AdsType kind) {
    return kind == AdsType::AT_Banner_Top || kind == AdsType::AT_Banner_Bottom || kind == AdsType::AT_NativeBanner;
}

// AT_FullScreenVideo is not in this set, so DisplayOverlay gives it the show report but no reward
// message.
bool IsVideo(AdsType kind) {
    return kind == AdsType::AT_Interstitial || kind == AdsType::AT_RewardVideo || kind == AdsType::AT_Reward_IntVideo;
}

}  // namespace

std::vector<int> DesktopProductIds(const std::vector<int>& shopPayIds) {
    constexpr int RemoveAdsPayId = 1;
    // Seeding the list puts pay id 1 first and lets the duplicate check skip it if the shop lists
    // it too: {5, 1, 5, 7} gives {1, 5, 7}.
    std::vector<int> ids{RemoveAdsPayId};
    for (int id : shopPayIds) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

PlatformMessage DesktopProductList(const std::vector<int>& productIds, const std::string& priceText) {
    QXPayList list;
    list.mType = static_cast<int>(QXPayType::InApp);
    for (int id : productIds) {
        QXPayData product;
        product.mPayId = id;
        product.mType = QXPayType::InApp;
        product.mPayType = QXPayType::InApp;
        // The store id is built from the pay id, so 7 becomes "desktop.7". The status, currency
        // code and micros amount keep their defaults; the price travels only as text.
        product.mProductId = "desktop." + std::to_string(id);
        product.mPrice = priceText;
        list.mValue.emplace_back(std::move(product));
    }
    return PlatformMessage{"PaymentDataList", ToJson(list)};
}

// DebuggerActive and PriceText are not filled in here, so the caller has to set them before
// handing the config to the bridge. Left empty, they make IsDebug answer false and the price text
// blank.
DesktopBridgeConfig DesktopBridgeConfig::From(const QXConfigComponent& config, std::string deviceId,
                                              const std::vector<int>& shopPayIds) {
    DesktopBridgeConfig out;
    out.ChannelName = config.ChannelName;
    out.DeviceId = std::move(deviceId);
    out.CanShowVideoView = config.AdConfigBool(QXConstant::Config::CanShowVideoView);
    out.CanShowBannerView = config.AdConfigBool(QXConstant::Config::CanShowBannerView);
    out.OverlayLayouts.BottomBanner = config.AdConfigStr(QXConstant::Config::BottomBannerNode);
    out.OverlayLayouts.TopBanner = config.AdConfigStr(QXConstant::Config::TopBannerNode);
    out.OverlayLayouts.Video = config.AdConfigStr(QXConstant::Config::AdVideoViewNode);
    out.ProductIds = DesktopProductIds(shopPayIds);
    std::string listed = config.CustomStr("DesktopPlatformMessages");
    if (!listed.empty()) {
        try {
            out.StartMessages = FromJson<std::vector<PlatformMessage>>(listed);
            // Reached only after a successful parse: the listed messages replace the default
            // products, and even "[]" leaves no products. If FromJson throws, neither field has
            // been touched, so the default products stay.
            out.ProductIds.clear();
        } catch (const Error& error) {
            Log::Error(std::string("DesktopPlatformMessages is not a list of messages, the default is sent: ") +
                       error.what());
        }
    }
    return out;
}

PlatformInterface::PlatformInterface(BridgeHost& host, DesktopBridgeConfig config, AdOverlays* overlays)
    : mHost(host), mConfig(std::move(config)), mOverlays(overlays) {}

PlatformInterface::~PlatformInterface() {
    // Only the banner shows that had to wait are tracked here; the other actions started by Later
    // are stopped by the expired mAlive.
    for (auto& [kind, pending] : mDoAdShowTimers)
        mHost.GameTimers().Cancel(pending.Timer);
}

TimerId PlatformInterface::Later(float seconds, std::function<void()> action) {
    // The timer can outlive the bridge. A weak_ptr does not keep mAlive going, so once the bridge
    // is destroyed the lock fails and the action, which captures this, is not run.
    return mHost.GameTimers().Once(seconds, [alive = std::weak_ptr<bool>(mAlive), action = std::move(action)] {
        if (alive.lock()) action();
    });
}

// Calling an empty std::function throws, so it is tested first and an unset one counts as not
// debugging.
bool PlatformInterface::IsDebug() { return mConfig.DebuggerActive && mConfig.DebuggerActive(); }

void PlatformInterface::InitSdk(int type) {
    (void)type;
    if (mOverlays) mOverlays->Create(mConfig.CanShowVideoView, mConfig.CanShowBannerView, mConfig.OverlayLayouts);
    Later(mBannerDelayInit, [this] {
        // The flags go up before any message is sent, so a handler that calls CheckAd in response
        // already finds the banners ready.
        mBottomBannerIsReady = true;
        mTopBannerIsReady = true;
        mBottomNativeBannerIsReady = true;
        // The stand-in for the platform side speaks once the SDK is up, as a phone would: first
        // that the device's network state is known, so that the component reads it.
        mHost.DeliverMessage("RecoveryCheckNetWork", "");
        for (const auto& message : mConfig.StartMessages)
            mHost.DeliverMessage(message.Method, message.Text);
        // Has to precede ReportProducts, which returns early while this is false.
        mSdkStarted = true;
        ReportProducts();
    });
}

void PlatformInterface::ReportProducts() {
    if (!mSdkStarted || mConfig.ProductIds.empty()) return;
    const auto message = DesktopProductList(mConfig.ProductIds, mConfig.PriceText ? mConfig.PriceText() : "");
    mHost.DeliverMessage(message.Method, message.Text);
}

std::string PlatformInterface::GetChannel() { return mConfig.ChannelName; }

void PlatformInterface::Login(int type) {
    (void)type;
    NetLoginData login(mConfig.DeviceId, "");
    mHost.DeliverMessage("LoginData", ToJson(login));
}

bool PlatformInterface::CheckAd(AdsType kind, std::string_view placeId) {
    (void)placeId;
    switch (kind) {
        case AdsType::AT_Banner_Top: return mTopBannerIsReady;
        case AdsType::AT_Banner_Bottom: return mBottomBannerIsReady;
        case AdsType::AT_NativeBanner: return mBottomNativeBannerIsReady;
        case AdsType::AT_Interstitial:
        case AdsType::AT_RewardVideo:
        case AdsType::AT_Reward_IntVideo:
            // With the placeholders switched off a video counts as available, because
            // DisplayOverlay then completes it at once without an overlay. With them on, the Video
            // overlay has to exist.
            return !mConfig.CanShowVideoView || (mOverlays && mOverlays->Has(AdOverlay::Video));
        default: return true;
    }
}

bool PlatformInterface::CheckConfigAd(const AdParam& param) { return CheckAd(param.Kind(), param.mCpPlaceId); }

void PlatformInterface::ShowAd(AdsType kind, std::string_view placeId, int x, int y) {
    (void)x;
    (void)y;
    Show(kind, placeId);
}

void PlatformInterface::ShowConfigAd(const AdParam& param) { Show(param.Kind(), param.mCpPlaceId); }

void PlatformInterface::Show(AdsType kind, std::string_view placeId) {
    // The view may point at text that is gone when the timer fires, so the lambdas capture an
    // owned copy.
    std::string place(placeId);
    // Other kinds go ahead whatever CheckAd would say. A video without its overlay, for example,
    // still completes in DisplayOverlay.
    if (!IsBanner(kind) || CheckAd(kind, place)) {
        Later(mResultDelay, [this, kind, place] { DisplayOverlay(kind, place); });
        return;
    }
    // A banner asked for before the banners are ready waits a moment; a newer request of the
    // same kind replaces the waiting one.
    if (auto it = mDoAdShowTimers.find(kind); it != mDoAdShowTimers.end()) {
        mHost.GameTimers().Cancel(it->second.Timer);
        mDoAdShowTimers.erase(it);
    }
    // The flag is shared between the lambda and the map entry, because the lambda is built before
    // the timer id that the entry needs exists.
    auto hasRun = std::make_shared<bool>(false);
    TimerId id = Later(mBannerDelay, [this, kind, place, hasRun] {
        *hasRun = true;
        DisplayOverlay(kind, place);
    });
    // The entry stays after the timer has fired, until the next Close or waiting Show of this
    // kind. HasRun is what tells a shown banner from a waiting one.
    mDoAdShowTimers[kind] = PendingShow{id, hasRun};
}

void PlatformInterface::DisplayOverlay(AdsType kind, const std::string& placeId) {
    QXAdData record;
    record.mType = kind;
    record.mPlaceId = placeId;
    record.mStatus = CallBackStatus::CALL_AD_SHOW;
    mHost.DeliverMessage("AdStatusListen", ToJson(record));
    // The lambda changes its own copy of the record, so the reward message carries the same kind
    // and place id. A rewarded video thus sends status 8 (shown) and later status 1 (success).
    auto complete = [this, record]() mutable {
        record.mStatus = CallBackStatus::CALL_SUCCESS;
        mHost.DeliverMessage("OnVideoAdReward", ToJson(record));
    };
    if (IsVideo(kind)) {
        if (mConfig.CanShowVideoView && mOverlays && mOverlays->Has(AdOverlay::Video)) {
            mOverlays->Show(AdOverlay::Video, AdsTypeName(kind));
            if (mOverlays->HasCloseButton()) {
                mVideoShowing = true;
                mOverlays->OnClose([this, complete]() mutable {
                    // Cleared before the reward message goes out, so that ShowsVideo is already
                    // false for whatever the component does in response.
                    mVideoShowing = false;
                    complete();
                    mOverlays->Hide(AdOverlay::Video);
                });
            } else {
                QXDebug::LogDR("The editor close button is not found. It is not displayed by default.");
                // Without a Close button nothing could end the video, so the reward is sent
                // immediately and the overlay is hidden again.
                complete();
                mOverlays->Hide(AdOverlay::Video);
            }
        } else {
            complete();
        }
    } else if (kind == AdsType::AT_Banner_Bottom || kind == AdsType::AT_NativeBanner) {
        // Banners have no closing step to wait for: success is reported straight after the show
        // report, even when no overlay is displayed.
        complete();
        if (mConfig.CanShowBannerView && mOverlays && mOverlays->Has(AdOverlay::BottomBanner)) {
            mOverlays->Show(AdOverlay::BottomBanner, AdsTypeName(kind));
        }
    } else if (kind == AdsType::AT_Banner_Top) {
        complete();
        if (mConfig.CanShowBannerView && mOverlays && mOverlays->Has(AdOverlay::TopBanner)) {
            mOverlays->Show(AdOverlay::TopBanner, AdsTypeName(kind));
        }
    }
    // Any other kind reports itself shown and never completes, as the platform side may.
}

void PlatformInterface::CloseAd(AdsType kind) { Close(kind); }

void PlatformInterface::CloseConfigAd(const AdParam& param) { Close(param.Kind()); }

void PlatformInterface::Close(AdsType kind) {
    if (auto it = mDoAdShowTimers.find(kind); it != mDoAdShowTimers.end()) {
        // Read before the erase below, which invalidates the iterator.
        bool hasRun = *it->second.HasRun;
        mHost.GameTimers().Cancel(it->second.Timer);
        mDoAdShowTimers.erase(it);
        // A banner still waiting to show is dropped without a close report.
        if (!hasRun) return;
    }
    Later(mResultDelay, [this, kind] { ReportClose(kind); });
}

void PlatformInterface::ReportClose(AdsType kind) {
    QXAdData record;
    record.mType = kind;
    // The place id stays empty, since Close is given only the kind.
    record.mStatus = CallBackStatus::CALL_CLOSE;
    mHost.DeliverMessage("AdStatusListen", ToJson(record));
    // The report goes out regardless; only banner overlays are hidden from here. The video overlay
    // is hidden by DisplayOverlay or its Close button.
    if (!mConfig.CanShowBannerView || !mOverlays) return;
    if (kind == AdsType::AT_Banner_Top) mOverlays->Hide(AdOverlay::TopBanner);
    if (kind == AdsType::AT_Banner_Bottom || kind == AdsType::AT_NativeBanner) {
        mOverlays->Hide(AdOverlay::BottomBanner);
    }
}

void PlatformInterface::ToPay(int productId, int payType) {
    QXPayData result;
    result.mPayId = productId;
    result.mPayType = static_cast<QXPayType>(payType);
    // Each purchase succeeds, and the result is sent before ToPay returns, so the caller must have
    // its payment callback in place beforehand.
    result.mStatus = CallBackStatus::CALL_SUCCESS;
    mHost.DeliverMessage("PaymentReturnData", ToJson(result));
}

void PlatformInterface::CheckSubscribse(std::string_view text) {
    (void)text;
    mHost.DeliverMessage("RefreshSubscribeData", "0");
}

void PlatformInterface::OnEscapeKey() { mHost.DeliverMessage("OnKeyBack", ""); }

void PlatformInterface::OnWindowMinimised(bool minimised) {
    mHost.DeliverMessage("SimulateBackgroundAction", minimised ? "1" : "0");
}

// Operations the desktop has no counterpart for.
void PlatformInterface::ToShare(std::string_view, std::string_view, std::string_view) {}
void PlatformInterface::OnEventCount(std::string_view, std::string_view) {}
void PlatformInterface::OnTrack(std::string_view, std::string_view) {}
void PlatformInterface::OnTrackTimer(std::string_view, std::string_view) {}
void PlatformInterface::OnEventUserProperty(std::string_view, std::string_view) {}
void PlatformInterface::OnUserProperty(std::string_view, std::string_view) {}
void PlatformInterface::CustomMethod(std::string_view, std::string_view) {}
void PlatformInterface::CustomProjectMethod(std::string_view, std::string_view) {}
// The two forms that return text answer with an empty string whatever the action is.
std::string PlatformInterface::CustomMethodByString(std::string_view, std::string_view) { return {}; }
std::string PlatformInterface::CustomProjectMethodByString(std::string_view, std::string_view) { return {}; }
void PlatformInterface::RecordCustomException(std::string_view, std::string_view, std::string_view) {}
void PlatformInterface::StatOpenAppTime(std::string_view, std::string_view) {}
void PlatformInterface::OnProcessAction(std::string_view, std::string_view, std::string_view, std::string_view, float) {
}
void PlatformInterface::OnResourceAction(int, std::string_view, float, std::string_view, std::string_view) {}
void PlatformInterface::ShuShuEvent(std::string_view, std::string_view) {}

}  // namespace sol
