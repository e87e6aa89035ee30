#pragma once
/// The one facade through which the game reaches the platform side: advertisements with the
/// ad lock and the bottom-banner stack, payments, login, custom calls with one-shot callbacks,
/// consent and privacy pages, crash reports, analytics pass-through, leaderboards and saved
/// games, the remote configuration store, the network state and the background simulation.
/// Requests go through a bridge; results come back as messages addressed by method name,
/// each carrying one text, and run on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Timers.h"
#include "framework/core/PlatformSeam.h"
#include "framework/online/NetLoginData.h"
#include "framework/platform/AdParam.h"
#include "framework/platform/BridgeHost.h"
#include "framework/platform/FBCData.h"
#include "framework/platform/PlatformTypes.h"
#include "framework/platform/QXAdData.h"
#include "framework/platform/QXPayData.h"
#include "framework/platform/QXShowBannerData.h"

namespace sol {

class AnalyticsData;
class CheckNetService;
class PlatformInterface;

/// What the component needs of the program around it. Seam: the framework's base, sound,
/// debugger and configuration components and the device facts will provide these.
struct PlatformEnvironment {
    /// The game clock in Unix milliseconds; the framework's clock when none is given.
    std::function<std::int64_t()> NowMillis;
    /// The local date-time in 100-nanosecond ticks; custom callbacks are named by it.
    std::function<std::int64_t()> LocalTicks;
    std::function<bool()> DebuggerActive;
    std::function<void()> ActivateDebugger;
    /// Pauses or resumes the game.
    std::function<void(bool paused)> PauseGame;
    std::function<float(std::string_view group)> GetVolume;
    std::function<void(std::string_view group, float volume)> SetVolume;
    /// What the device reports about its network.
    std::function<EnumNetWorkState()> DeviceNetwork;
    /// The custom flags of the start configuration ("OpenCheckNet").
    std::function<bool(std::string_view key)> CustomBool;
    /// The device model, for IsIpad.
    std::string DeviceModel;
};

/// The Java classes of the platform side.
inline constexpr const char* PlatformClassName = "com.qx.service.JniService";
inline constexpr const char* PlatformBaseClassName = "com.qx.jni.JniService";

// Only the operations that a platform's own component may replace are virtual; the rest have one
// behaviour for every platform.
class PlatformComponentBase : public BridgeHost, public PlatformSeam {
public:
    using AdCallback = std::function<void(const QXAdData&)>;
    using PayCallback = std::function<void(const QXPayData&)>;
    /// No record means the login failed.
    using LoginCallback = std::function<void(const NetLoginData*)>;
    using TextCallback = std::function<void(const std::string&)>;
    using BridgeFactory = std::function<std::unique_ptr<PlatformInterface>(PlatformComponentBase&)>;
    using ParamMap = OrderedMap<std::string, std::string>;

    /// The factory makes the bridge on first use: the Java bridge on a phone, with the class
    /// names mClassName and mBaseClassName, the desktop bridge elsewhere.
    PlatformComponentBase(Timers& timers, PlatformEnvironment environment, BridgeFactory makeBridge);
    ~PlatformComponentBase() override;
    PlatformComponentBase(const PlatformComponentBase&) = delete;
    PlatformComponentBase& operator=(const PlatformComponentBase&) = delete;

    // BridgeHost: a message from the platside runs its receiver; an unreadable one is logged
    // and has no effect.
    void DeliverMessage(std::string_view method, std::string_view text) override;
    Timers& GameTimers() override { return mTimers; }
    /// Hands queued platform messages to their receivers; once per frame.
    void Update();
    /// False once the bridge is made and delivers its messages directly: Update has nothing
    /// to do from then on.
    bool NeedsUpdates() const;

    // Advertisements.
    bool CheckAd(AdsType kind, std::string_view placeId);
    void ShowAd(AdsType kind, std::string_view placeId, AdCallback callBack, int x = 0, int y = 0);
    virtual void CloseAd(AdsType kind);
    /// Does nothing: banners are shown through ShowConfigAd and the bottom-banner stack.
    void ShowBanner(AdsType kind) { (void)kind; }
    bool CheckConfigAd(AdsType kind, std::string_view placeId);
    bool CheckConfigAd(const AdParamStruct& param);
    bool CheckConfigAd(const AdParam* param);
    void ShowConfigAd(AdsType kind, std::string_view placeId, AdCallback callBack, int x = 0, int y = 0, int width = 0,
                      int height = 0);
    void ShowConfigAd(const AdParamStruct& param, AdCallback callBack);
    virtual void ShowConfigAd(const AdParam& param, AdCallback callBack);
    void CloseConfigAd(AdsType kind, std::string_view placeId);
    void SetChangeBannerCpPlaceId(std::string bannerId, std::string nativeId);
    std::string GetBannerCpPlaceId(AdsType kind) const;
    void ShowBottomBanner(int formId, AdsType kind, std::string sceneId, int gameCount, int roundCount, int stage);
    void NotShowBanner(int formId);
    void CloseBottomBanner(int formId);

    // Start-up and device services.
    /// The bridge, made by InitPlatform when there is none yet.
    PlatformInterface& Platform();
    /// Makes the bridge: the ChangingClassName hook first, then the factory, which reads the
    /// Java class names below.
    virtual void InitPlatform();
    /// Runs before the bridge is made; a subclass may change the Java class names there.
    virtual void ChangingClassName() {}
    /// The Java classes of the platform side: the project's service class and the framework's.
    inline static std::string mClassName = PlatformClassName;
    inline static std::string mBaseClassName = PlatformBaseClassName;
    /// The local game-centre user exists on iPhone devices only; elsewhere nothing happens and
    /// the callback is never called.
    virtual void LocalUserAuthenticate(std::function<void()> callBack) { (void)callBack; }
    void InitSdk(int type);
    bool IsDebug() override;
    void HideLogo();
    void Vibrate(int duration);
    bool IsIphoneX();
    bool IsIpad() const;
    void CheckVersion();
    std::string GetChannel();
    bool IsVisitor();
    void ToShare(std::string_view title, std::string_view content, std::string_view url);
    void Rate(int stars);
    void CopyToClipboard(std::string_view text);
    void DownloadApp(std::string_view url);
    int GetVersionCode();
    void ExitGame();
    void OnLoginOut();
    std::string GetIDFVAndUA();
    void OpenPrivateService(std::string_view type);
    void ChangeOrientation(int orientation);

    // Custom calls.
    void CustomMethod(std::string_view action, std::string_view text);
    void CustomMethod(std::string_view action, ParamMap&& param);
    std::string CustomMethodByString(std::string_view action, std::string_view text);
    std::string CustomMethodByString(std::string_view action, ParamMap&& param);
    void CustomMethodByCallBack(std::string_view action, std::string_view text, const std::string& registerName,
                                TextCallback callBack);
    void AddCustomCallBack(const std::string& registerName, TextCallback callBack);
    /// A fresh register name "{action}_{ticks}".
    std::string RegisterName(std::string_view action) const;
    ParamMap ParamDic();
    void RecycleDic(ParamMap&& param);
    /// A parameter map as the JSON object the platform side reads: texts in insertion order.
    static std::string ParamJson(const ParamMap& param);
    void GotoReview(int stars);
    bool JoinQQGroup(std::string_view key);
    void SetAdBlockingStatus(bool blocking);
    void ShowSplashStatus(bool show);
    void LogNormal(std::string_view text);
    void LogPerfStart(std::string_view text);
    void LogPerfStop(std::string_view text);
    /// Do nothing: crash reports go through RecordCustomException.
    void CatchException(std::string_view text) { (void)text; }
    void BuylyCatchException(std::string_view text) { (void)text; }
    /// The log hook calls this for every error line; a report never records itself.
    void RecordCustomException(const std::string& name, const std::string& reason, const std::string& stack) override;
    void PrivacyPolicy();
    std::string GetPrivacyPolicyUrl();
    void OpenSubscribeUrl();
    std::string GetSubscribeUrl();
    std::string GetDeviceLevel();
    void CMPPolicy(std::string_view text);
    void CMPPolicyRequest() { CMPPolicy("request"); }
    void CMPPolicyReset() { CMPPolicy("reset"); }
    std::string CMPPolicyStatus();
    /// The time's meaning (a delay or a moment) is the platform side's.
    void LocalNotification(std::string_view title, std::string_view content, std::int64_t time,
                           std::string_view buttonTitle);

    // Payments and login.
    virtual void ToPay(int productId, PayCallback callBack);
    void ToPay(int productId, QXPayType payType, PayCallback callBack);
    void RestorePurchases(PayCallback callBack);
    void Login(LoginCallback callBack, int type);
    bool IsGPLogin = false;

    // Analytics pass-through.
    void SendEvent(std::string_view name, ParamMap* param, bool shuShu = false);
    void SendEvent(std::string_view name, std::string_view json);
    void Track(std::string_view name, AnalyticsData* data, int trackType);
    void TrackTimer(std::string_view name, AnalyticsData* data);
    void OnEventUserProperty(std::string_view name, std::string_view text);
    void OnUserProperty(std::string_view kind, std::string_view json);
    void ShuShuEvent(std::string_view name, std::string_view json);
    void ShuShuPublicEvent(std::string_view json);
    void ShuShuActionPublicEvent(std::string_view json);
    void ShuShuUserProperties(std::string_view json);
    void SendGameWinNum(int count);
    void OnProcessAction(std::string_view status, std::string_view a, std::string_view b, std::string_view c,
                         float score);
    void OnResourceAction(int resourceType, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId);

    // Leaderboards and saved games: custom calls answered through PlatformCallBack.
    virtual void SubmitScore(int type, std::int64_t score, std::string_view leaderboardId);
    virtual void LeaderboardsData(int type);
    /// Does nothing and never calls back; a player's score is asked with LoadCurrentPlayerScore.
    virtual void GetMyScore(std::string_view leaderboardId, TextCallback callBack);
    void LoadTopScores(int type, std::string_view timeSpan, std::string_view collection, int maxResults,
                       bool forceReload, TextCallback callBack);
    void SubmitScoreByCallBack(int type, std::int64_t score, TextCallback callBack);
    void LoadCurrentPlayerScore(int type, std::string_view timeSpan, std::string_view collection,
                                TextCallback callBack);
    void LoadPlayerCenteredScores(int type, std::string_view timeSpan, std::string_view collection, int maxResults,
                                  bool forceReload, TextCallback callBack);
    void GetLeaderboardPlayIcon(std::string_view playerId, TextCallback callBack);
    void ShowSavedGamesUI();
    void WriteSnapshot(std::string_view saveData, TextCallback callBack);
    void ResolvedSnapshot(bool isSaveConflict, TextCallback callBack);
    void LoadSnapshot(std::string_view saveName);
    void LoadSnapshotByPlayerId();
    /// Where OnGetSnapshot and OnGetMultipleSnapshots messages go (the saved-game service).
    std::function<void(const std::string&)> OnGetSnapshotReceiver;
    std::function<void(const std::string&)> OnGetMultipleSnapshotsReceiver;

    // Remote configuration.
    void FireBaseRemoteConfigData(std::string_view text);
    std::string GetConfigStr(std::string_view key);
    std::string GetConfigJson(std::string_view key) { return GetConfigStr(key); }
    int GetConfigInt(std::string_view key);
    std::int64_t GetConfigLong(std::string_view key);
    double GetConfigDouble(std::string_view key);
    bool GetConfigBool(std::string_view key);
    std::int64_t GetConfigOldLong(std::string_view key);
    FBCData* GetFBCData(std::string_view key);

    // Network state.
    EnumNetWorkState GetNetWorkState() const;
    bool GetNetWorkIsOpen() const;
    void UpdateNetWork();
    /// The reachability check the network watcher uses; none means no check.
    CheckNetService* NetCheck = nullptr;
    EnumNetWorkState mEnumNetWorkState = EnumNetWorkState::No;

    // State visible to the game and its tests.
    bool mIsShowingAd = false;
    std::int64_t mShowAdTime = 0;
    /// Seconds after which a held ad lock is forced open.
    static constexpr float mUnlockShowTime = 30;
    std::vector<QXShowBannerData> ShowBannerFormList;
    bool DoShowNativeBanner = false;
    bool DoShowBanner = false;
    bool BannerIsShowed = false;
    bool NativeBannerIsShowed = false;
    std::string BannerPlaceId;
    std::string NativeBannerPlaceId;
    bool HasCallBack(const std::string& key) const;

protected:
    /// The message receivers; a subclass replaces those it handles differently.
    virtual void AdStatusListen(std::string_view text);
    virtual void OnVideoAdReward(std::string_view text);
    virtual void PaymentDataList(std::string_view text);
    void PaymentReturnData(std::string_view text);
    void RecheckReturnData(std::string_view text);
    /// Ignored: the shop reads subscriptions from the reported product list.
    void RefreshSubscribeData(std::string_view text) { (void)text; }
    void LoginData(std::string_view text);
    void PlatformCallBack(std::string_view text);
    void RecoveryCheckNetWork() { UpdateNetWork(); }
    virtual void SimulateBackgroundAction(std::string_view text);
    /// Ignored: coming back is SimulateBackgroundAction's.
    void EnterForeground() {}
    /// Adds or replaces a receiver; the subclass registers its own (OnKeyBack, OnResume ...).
    void SetReceiver(std::string method, std::function<void(std::string_view)> receiver);

    /// Runs and removes the ad callback of a placement.
    void RunAdCallBack(const QXAdData& record);
    void HandleBannerStatus(const QXAdData& record);
    PlatformEnvironment mEnvironment;

private:
    bool LockRefused(AdsType kind, const std::string& placeId, const AdCallback& callBack, bool fromConfig);
    void Lock(AdsType kind);
    AdParam BannerParam(AdsType kind, const QXShowBannerData& entry) const;
    void CustomCall(std::string_view action, ParamMap&& param, TextCallback callBack);
    /// The parameters of a score query: leaderboard type, time span and collection, and for a
    /// page of scores its length and whether to reload.
    ParamMap ScoreQuery(int type, std::string_view timeSpan, std::string_view collection,
                        std::optional<std::pair<int, bool>> page = std::nullopt);
    void OnNetCheck(bool reachable);

    Timers& mTimers;
    BridgeFactory mMakeBridge;
    std::unique_ptr<PlatformInterface> mPlatform;
    std::map<std::string, std::function<void(std::string_view)>, std::less<>> mReceivers;
    // The one-shot callbacks, one map per result record, so that each gets its record typed:
    // advertisements under "AD_" + placement, payments under "ToPay" and "RestorePurchases".
    std::map<std::string, AdCallback> mAdCallBacks;
    std::map<std::string, PayCallback> mPayCallBacks;
    /// The product of the purchase waiting under "ToPay".
    int mPayProductId = 0;
    LoginCallback mLoginCallBack;
    std::map<std::string, TextCallback> mCustomCallBacks;
    std::vector<ParamMap> mParamList;
    std::unique_ptr<std::map<std::string, FBCData, std::less<>>> mConfigData;
    bool mIsDebug = false;
    int mDebugStatus = 0;
    int mAloneNotNetCheckCount = 0;
    /// The waiting network re-check; cancelled with the component.
    TimerId mRecheckTimer;
    bool mRecordingException = false;
    float _MusicVolume = 0;
    float _SoundVolume = 0;
    bool mBackgroundPaused = false;
    /// The platform SDK starts once per process, whichever component asks first.
    inline static bool isInit = false;
};

}  // namespace sol
