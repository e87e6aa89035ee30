#pragma once
/// The remote configuration as typed records, and the one placement policy that decides
/// whether a banner, an interstitial or a rewarded video is shown: the per-kind switches, the
/// rating gate, the remove-ads flag and the minimum number of won games. Screens ask it with a
/// placement id; they ask the platform component directly only whether an advertisement is
/// ready.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "framework/core/QXInstance.h"
#include "framework/platform/QXAdData.h"
#include "game/remote/RemoteRecords.h"

namespace sol {
class PlatformComponentBase;
class Timers;
}  // namespace sol

namespace sol::game {

/// Placement ids of the advertisements the game requests.
namespace Placement {
inline constexpr std::string_view BottomBanner = "ba_001";
inline constexpr std::string_view WinClaim = "cp_001";
inline constexpr std::string_view SettingsChange = "cp_003";
inline constexpr std::string_view RefreshWandOffer = "sp_001";
inline constexpr std::string_view MagicWandOffer = "sp_002";
inline constexpr std::string_view WinMultiplier = "sp_003";
inline constexpr std::string_view FailureContinue = "sp_004";
inline constexpr std::string_view GallerySave = "sp_005";
}  // namespace Placement

/// What the manager needs of the program around it; the game's entry installs it before the
/// manager's first use. Settings ("GameWinNum") and the start configuration ("RemoteConfig")
/// come from the framework's registry.
struct RemoteServices {
    PlatformComponentBase* Platform = nullptr;
    /// Game-time timers, for the pause before an interstitial.
    Timers* GameTimers = nullptr;
    std::function<void(int formId, const Value& userData)> OpenUIForm;
    /// The game clock in Unix milliseconds; the framework's clock when empty.
    std::function<std::int64_t()> NowMillis;
};

class RemoteManager : public QXInstance<RemoteManager> {
public:
    using AdCallback = std::function<void(const QXAdData&)>;

    /// Must run before the first Instance(): InitData merges the start configuration into the
    /// platform component's store.
    static void Install(RemoteServices services);

    /// Merges the start-scene text "RemoteConfig" into the remote store as its defaults.
    void InitData() override;

    /// Reads the remote keys until a call finds "ad_opts"; from then on the values are final.
    void ParseAdOption();
    void ParseRemoteActivityData();
    void InitActivityData() { ParseRemoteActivityData(); }
    /// Fresh configuration after the first parse is not read again, on purpose.
    void InitRemote(std::string_view text) { (void)text; }

    bool IsRateShowAd();
    void ShowBanner();
    void CloseBanner();
    /// The continuation (may be empty) runs once: at once when no interstitial is due, else
    /// when the interstitial has reported its final result, whatever that result is.
    void ShowInterstitial(std::string_view placeId, std::function<void()> continuation);
    /// The callback (may be empty) gets the platform's results, or an immediate success when
    /// rewarded videos are off, not configured yet, or advertisements were removed.
    void ShowReward(std::string_view placeId, AdCallback callBack);
    /// Opens the rating prompt on the win that brings the count to `rate_pop`.
    bool ShowRate();

    int AbHintValue(bool log);
    /// Always logs, whatever the flag.
    int AbDeckAbValue(bool log);
    bool IsShowInterstitialTimes(int count);
    /// Null when no remote deal has that id, or no remote deals exist.
    const DeckData* GetRemoteDeckInfoById(int id) const;

    const std::optional<AdOptsData>& AdOpts() const { return mAdOpts; }
    const std::optional<FullOptsData>& FullOpts() const { return mFullOptsData; }
    const std::optional<AppOptsData>& AppOpts() const { return mAppOptsData; }
    /// Always a record: the remote one, else the built-in default.
    const GiftActivityInfo& GiftInfo() const { return mGiftInfo; }
    const std::optional<std::vector<ActivityData>>& Activities() const { return mActivityData; }
    int ABLevelLove() const { return mABLevelLove; }
    int BannerShowGame() const { return mBannerShowGame; }
    int IntShowGame() const { return mIntShowGame; }

private:
    friend class QXInstance<RemoteManager>;
    RemoteManager() = default;

    PlatformComponentBase& Platform() const;
    static int Wins();
    bool IsNoAd() const;
    std::int64_t NowSeconds() const;
    void RequestInterstitial(const std::string& placeId, std::function<void()> continuation);

    inline static RemoteServices sServices;

    std::optional<AdOptsData> mAdOpts;
    std::optional<FullOptsData> mFullOptsData;
    std::optional<AppOptsData> mAppOptsData;
    GiftActivityInfo mGiftInfo = GiftActivityInfo::Default();
    int mBannerShowGame = 0;
    int mIntShowGame = 0;
    int mABHintTest = 0;
    // Fixed A/B values once "ad_opts" is known.
    int mABLevelLove = 2;
    int mABDeckAb = 2;
    std::optional<std::vector<DeckData>> mDeckData;
    std::optional<std::vector<ActivityData>> mActivityData;
    /// The win count or the time in seconds of the last interstitial, by `full_mode`.
    std::int64_t mIntTimes = 0;
};

}  // namespace sol::game
