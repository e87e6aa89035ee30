#pragma once
/// The bridge between the platform component and the platform side of the application. Its
/// own implementation is the desktop bridge: a simulation that needs no platform side, shows
/// placeholder advertisement overlays, grants every purchase at once, logs in with the device
/// id and sends the messages that the start configuration lists. The Java bridge derives from
/// it and replaces the operations that reach the platform side.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Record.h"
#include "engine/scene/Timers.h"
#include "framework/platform/AdOverlays.h"
#include "framework/platform/AdParam.h"
#include "framework/platform/PlatformTypes.h"

namespace sol {

class QXConfigComponent;
class BridgeHost;

/// One message that the desktop stand-in sends as if the platform side had sent it.
struct PlatformMessage {
    std::string Method;
    std::string Text;
    static constexpr auto Fields() {
        return std::tuple{Field{"Method", &PlatformMessage::Method}, Field{"Text", &PlatformMessage::Text}};
    }
};

/// What the desktop bridge is told at start-up.
struct DesktopBridgeConfig {
    std::string ChannelName = "default";
    /// The random id of this installation (see DesktopDeviceId).
    std::string DeviceId;
    /// Whether full-screen advertisements and banners show their placeholder overlays.
    bool CanShowVideoView = false;
    bool CanShowBannerView = false;
    /// The overlays' layouts, when the advertisement configuration names its own
    /// ("BottomBannerNode", "TopBannerNode", "AdVideoViewNode").
    AdOverlayLayouts OverlayLayouts;
    /// Whether the debugger window is open; the desktop's answer to IsDebug.
    std::function<bool()> DebuggerActive;
    /// Sent once, in order, when the platform SDK starts.
    std::vector<PlatformMessage> StartMessages;
    /// The products of the stand-in store, reported after the start messages and again at each
    /// ReportProducts; none when the start configuration lists its own messages.
    std::vector<int> ProductIds;
    /// The price text the stand-in store shows for each product, in the player's language, as
    /// a phone's store words its prices for its user; asked at each report.
    std::function<std::string()> PriceText;

    /// From the start configuration: the channel, the advertisement flags "CanShowVideoView"
    /// and "CanShowBannerView", the overlays' layouts, and the custom text "DesktopPlatformMessages", a JSON list of
    /// {"Method","Text"} messages; without it, the default products (DesktopProductIds).
    static DesktopBridgeConfig From(const QXConfigComponent& config, std::string deviceId,
                                    const std::vector<int>& shopPayIds);
};

/// The products a desktop build's stand-in store lists: the remove-ads purchase (pay id 1) and
/// every shop pay id, each once, so that the shop can be tried without a store.
std::vector<int> DesktopProductIds(const std::vector<int>& shopPayIds);
/// The product list message of those products, each with the price text.
PlatformMessage DesktopProductList(const std::vector<int>& productIds, const std::string& priceText);

class PlatformInterface {
public:
    PlatformInterface(BridgeHost& host, DesktopBridgeConfig config, AdOverlays* overlays = nullptr);
    virtual ~PlatformInterface();
    PlatformInterface(const PlatformInterface&) = delete;
    PlatformInterface& operator=(const PlatformInterface&) = delete;

    /// Hands messages that arrived from the platform side to the component; the main thread
    /// calls it once per frame. The desktop bridge delivers its messages directly.
    virtual void PumpMessages() {}
    /// Whether PumpMessages has anything to do: false for a bridge that delivers directly.
    virtual bool PumpsMessages() const { return false; }

    virtual bool IsDebug();
    virtual void InitSdk(int type);
    virtual void HideLogo() {}
    /// Duration in milliseconds.
    virtual void Vibrate(int duration) { (void)duration; }
    virtual void CheckVersion() {}
    virtual bool IsIphoneX() { return false; }
    virtual std::string GetChannel();
    virtual void Login(int type);
    virtual bool IsVisitor() { return false; }
    virtual bool CheckAd(AdsType kind, std::string_view placeId);
    virtual void ShowAd(AdsType kind, std::string_view placeId, int x, int y);
    virtual void CloseAd(AdsType kind);
    virtual bool CheckConfigAd(const AdParam& param);
    virtual void ShowConfigAd(const AdParam& param);
    virtual void CloseConfigAd(const AdParam& param);
    virtual void ToPay(int productId, int payType);
    virtual void RestorePurchases() {}
    virtual void ToShare(std::string_view title, std::string_view content, std::string_view url);
    virtual void OnEventCount(std::string_view name, std::string_view json);
    virtual void OnTrack(std::string_view name, std::string_view json);
    virtual void OnTrackTimer(std::string_view name, std::string_view json);
    virtual void OnEventUserProperty(std::string_view name, std::string_view text);
    virtual void OnUserProperty(std::string_view kind, std::string_view json);
    virtual void Rate(int stars) { (void)stars; }
    virtual void CopyToClipboard(std::string_view text) { (void)text; }
    virtual void OpenPrivateService(std::string_view type) { (void)type; }
    virtual void DownloadApp(std::string_view url) { (void)url; }
    virtual void OnCheckHotfix() {}
    virtual int GetVersionCode() { return 0; }
    virtual void ExitGame() {}
    virtual void OnLoginOut() {}
    virtual std::string GetIDFVAndUA() { return {}; }
    virtual void CustomMethod(std::string_view action, std::string_view text);
    virtual void CustomProjectMethod(std::string_view action, std::string_view text);
    virtual std::string CustomMethodByString(std::string_view action, std::string_view text);
    virtual std::string CustomProjectMethodByString(std::string_view action, std::string_view text);
    virtual std::string GetAlbumPath() { return {}; }
    virtual void CheckSubscribse(std::string_view text);
    virtual void BuylyCatchException(std::string_view text) { (void)text; }
    /// The stack comes as text: C++ has no stack-trace object, so there is no form taking one.
    virtual void RecordCustomException(std::string_view name, std::string_view reason, std::string_view stack);
    /// The Orientation number.
    virtual void ChangeOrientation(int orientation) { (void)orientation; }
    virtual void StatOpenAppTime(std::string_view key, std::string_view network);
    virtual void OnProcessAction(std::string_view status, std::string_view a, std::string_view b, std::string_view c,
                                 float score);
    virtual void OnResourceAction(int resourceType, std::string_view currency, float amount, std::string_view itemType,
                                  std::string_view itemId);
    virtual void ShuShuEvent(std::string_view name, std::string_view json);
    virtual void ShuShuPublicEvent(std::string_view json) { (void)json; }
    virtual void ShuShuActionPublicEvent(std::string_view json) { (void)json; }
    virtual void ShuShuUserProperties(std::string_view json) { (void)json; }
    virtual void SendGameWinNum(int count) { (void)count; }

    /// The desktop stand-in's device keys: Escape is the back key, and minimising and
    /// restoring the window send the background messages a phone would.
    void OnEscapeKey();
    void OnWindowMinimised(bool minimised);
    /// Whether the placeholder video waits for its Close button. While it does it has the
    /// screen, as a phone's advertisement has, and the back key is not the game's.
    bool ShowsVideo() const { return mVideoShowing; }
    /// The stand-in store reports its product list again, with the price text of now (the
    /// player's language changed); nothing before the SDK has started or without products.
    void ReportProducts();

protected:
    BridgeHost& Host() { return mHost; }
    /// The cached version code of the Java bridge; 0 until it answered.
    int mVersionCode = 0;

private:
    struct PendingShow {
        TimerId Timer;
        std::shared_ptr<bool> HasRun;
    };
    /// Runs the action after that many seconds of game time, unless the bridge is gone by then.
    TimerId Later(float seconds, std::function<void()> action);
    void Show(AdsType kind, std::string_view placeId);
    void DisplayOverlay(AdsType kind, const std::string& placeId);
    void Close(AdsType kind);
    void ReportClose(AdsType kind);

    BridgeHost& mHost;
    // No callbacks, channel or device id of its own: the component keeps the callbacks, and
    // the channel and the device id come with the start configuration.
    DesktopBridgeConfig mConfig;
    AdOverlays* mOverlays;
    bool mBottomBannerIsReady = false;
    bool mTopBannerIsReady = false;
    bool mBottomNativeBannerIsReady = false;
    bool mVideoShowing = false;
    /// Whether the SDK has started and the stand-in side speaks.
    bool mSdkStarted = false;
    std::map<AdsType, PendingShow> mDoAdShowTimers;
    /// Expires with the bridge, so that a result still on its way is dropped.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    /// Banners count as not ready until this long after the SDK starts, in seconds.
    static constexpr float mBannerDelayInit = 0.01f;
    /// A banner that was not ready shows after this delay, in seconds.
    static constexpr float mBannerDelay = 0.01f;
    /// Every simulated result arrives after this delay, in seconds, as a real one would.
    static constexpr float mResultDelay = 0.01f;
};

/// The bridges of a web build and of an iPhone build. Neither platform side exists yet, so
/// both behave as the desktop bridge; nothing makes them.
class WebComponet : public PlatformInterface {
public:
    using PlatformInterface::PlatformInterface;
};

class IOSComponet : public PlatformInterface {
public:
    using PlatformInterface::PlatformInterface;
};

}  // namespace sol
