/*
 * Reads remote configuration texts from the platform component into typed records, then decides
 * from them, the stored win count and the remove-ads flag whether an advertisement is requested.
 * Showing a banner, an interstitial, a rewarded video or the rating prompt first passes through
 * ParseAdOption, which tries again on later calls until the main switches are readable. The
 * platform, timers, form opener and clock sit in one static set of services, so Install has to
 * precede use, and InitData supplies defaults for the reads that follow. A caller waiting on an
 * interstitial is continued either at once or through a one-shot callback.
 */
#include "game/remote/RemoteManager.h"

#include <charconv>

#include "base/Error.h"
#include "base/Log.h"
#include "base/Value.h"
#include "engine/scene/Timers.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXDebug.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/util/QXTimeUtils.h"
#include "game/shell/Constant.h"
#include "game/shop/ShopPayManager.h"
#include "services/setting/SettingComponent.h"

namespace sol::game {
namespace {

constexpr std::string_view kLogColor = "FFCC00";
constexpr int kRatingFormId = 20015;
/// The pause before an interstitial, in seconds of game time.
constexpr float kInterstitialDelay = 1.0f;
/// While "ad_opts" is unknown both A/B values are this.
constexpr int kUnparsedAbValue = 1;

bool IsOn(int value) { return value == 1; }

/// A record of the remote store. Unreadable text counts as absent, so that one bad key
/// neither ends the parsing of the others nor leaves a half-read record.
template <class T>
std::optional<T> ReadRecord(const std::string& text, std::string_view key) {
    // Empty text returns before the parser sees it, so a key without a value causes no warning.
    if (text.empty()) return std::nullopt;
    try {
        return FromJson<T>(text);
    } catch (const ParseError& error) {
        Log::Warning("remote " + std::string(key) + " unreadable, taken as absent: " + error.what());
    } catch (const CastError& error) {
        Log::Warning("remote " + std::string(key) + " unreadable, taken as absent: " + error.what());
    }
    return std::nullopt;
}

/// A whole decimal integer, else absent.
std::optional<int> ReadInt(const std::string& text, std::string_view key) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    // The end pointer must reach the end of the text, since from_chars stops quietly at the first
    // character it cannot use: "12" and "-3" pass, while "12a", " 12" and a number too large for
    // int count as absent.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size()) return value;
    Log::Warning("remote " + std::string(key) + " is not a whole number, taken as absent: " + text);
    return std::nullopt;
}

/// The start scene keeps its defaults as a table of key to value, so that a configuration
/// laid over it can change one key and keep the rest; the store reads the platform side's
/// message, a list of entries. A table is put in that form; a message passes as it is.
std::string AsRemoteMessage(const std::string& text) {
    const Value defaults = Value::Parse(text);
    // A top-level "mValue" marks text that is already a message; wrapping it again would bury its
    // entries one level too deep.
    if (!defaults.IsMap() || defaults.Find("mValue")) return text;
    Value entries = Value::MakeList();
    for (const auto& [key, value] : defaults.AsMap()) {
        Value entry = Value::MakeMap();
        entry["mKey"] = key;
        // Entry values are always text, as the readers ask for strings: {"banner_show_game": 3}
        // becomes one entry with mKey "banner_show_game" and mValue "3", and a nested table
        // becomes its dumped text.
        entry["mValue"] = value.IsText() ? value.AsText() : value.Dump();
        entries.Push(std::move(entry));
    }
    Value message = Value::MakeMap();
    message["mValue"] = std::move(entries);
    return message.Dump();
}

void RemoteLog(std::string_view prefix, const std::string& text) {
    QXDebug::Log(std::string(prefix) + text, kLogColor);
}

}  // namespace

void RemoteManager::Install(RemoteServices services) { sServices = std::move(services); }

PlatformComponentBase& RemoteManager::Platform() const {
    if (!sServices.Platform) throw StateError("the remote configuration has no platform component");
    return *sServices.Platform;
}

int RemoteManager::Wins() {
    // Counts as zero wins while the settings component does not exist yet.
    return GameEntryBase::Setting ? GameEntryBase::Setting->GetInt(Constant::Setting::GameWinNum, 0) : 0;
}

bool RemoteManager::IsNoAd() const { return ShopPayManager::Instance().IsNoAd; }

std::int64_t RemoteManager::NowSeconds() const {
    // Integer division drops the fraction: 1999 ms is second 1.
    return (sServices.NowMillis ? sServices.NowMillis() : QXTimeUtils::CurrentTimeMillis()) / 1000;
}

void RemoteManager::InitData() {
    std::string defaults = GameEntryBase::QXConfig ? GameEntryBase::QXConfig->CustomStr("RemoteConfig") : "";
    if (defaults.empty()) return;
    try {
        Platform().FireBaseRemoteConfigData(AsRemoteMessage(defaults));
    } catch (const ParseError& error) {
        // Content fault: the game runs on as if no default configuration were shipped.
        Log::Error(std::string("the start configuration's RemoteConfig is unreadable: ") + error.what());
    } catch (const CastError& error) {
        Log::Error(std::string("the start configuration's RemoteConfig is unreadable: ") + error.what());
    }
}

void RemoteManager::ParseAdOption() {
    // A readable "ad_opts" is the latch. Until it arrives, each call reads all six keys again; the
    // call that finds it still finishes the other five, and one that is absent in that pass keeps
    // its earlier value or default from then on.
    if (mAdOpts) return;
    auto& platform = Platform();

    std::string text = platform.GetConfigStr("ad_opts");
    if (auto record = ReadRecord<AdOptsData>(text, "ad_opts")) mAdOpts = record;
    RemoteLog("remote ad_opts parse :  ", text);

    text = platform.GetConfigStr("full_opts_extra");
    if (auto record = ReadRecord<FullOptsData>(text, "full_opts_extra")) mFullOptsData = record;
    RemoteLog("remote full_opts_extra parse :  ", text);

    text = platform.GetConfigStr("app_opts");
    if (auto record = ReadRecord<AppOptsData>(text, "app_opts")) mAppOptsData = record;
    RemoteLog("remote app_opts parse :  ", text);

    text = platform.GetConfigStr("banner_show_game");
    if (auto value = ReadInt(text, "banner_show_game")) mBannerShowGame = *value;
    RemoteLog("remote banner_show_game parse :  ", text);

    text = platform.GetConfigStr("interstitial_show_game");
    if (auto value = ReadInt(text, "interstitial_show_game")) mIntShowGame = *value;
    RemoteLog("remote interstitial_show_game parse :  ", text);

    text = platform.GetConfigStr("GiftInfo");
    if (auto record = ReadRecord<GiftActivityInfo>(text, "GiftInfo")) mGiftInfo = *record;
    RemoteLog("remote giftInfo  parse :  ", text);
}

void RemoteManager::ParseRemoteActivityData() {
    if (auto record = ReadRecord<ActivityListData>(Platform().GetConfigStr("ActivityData"), "ActivityData"))
        mActivityData = std::move(record->activity);
}

bool RemoteManager::IsRateShowAd() {
    ParseAdOption();
    // Without the record, or with the switch off, nothing is held back. With rate_pop 5 and the
    // switch on, 4 wins give false and 5 give true.
    if (!mAppOptsData || !IsOn(mAppOptsData->ad_after_rate)) return true;
    QXDebug::Log("remote ad_after_rate", kLogColor);
    return Wins() >= mAppOptsData->rate_pop;
}

void RemoteManager::ShowBanner() {
    ParseAdOption();
    if (!mAdOpts) {
        QXDebug::Log("remote null", kLogColor);
        return;
    }
    if (IsOn(mAdOpts->banner_on) && IsRateShowAd() && !IsNoAd()) {
        int wins = Wins();
        QXDebug::Log("remote banner isOn -" + std::to_string(wins) + " / " + std::to_string(mBannerShowGame),
                     kLogColor);
        // The minimum is inclusive: with a minimum of 3, the third win already allows the banner.
        if (wins >= mBannerShowGame)
            Platform().ShowConfigAd(AdsType::AT_Banner_Bottom, Placement::BottomBanner, nullptr, 0, 0, 0, 0);
    }
    QXDebug::Log("remote isOn " + std::to_string(mAdOpts->banner_on), kLogColor);
}

void RemoteManager::CloseBanner() { Platform().CloseAd(AdsType::AT_Banner_Bottom); }

void RemoteManager::ShowInterstitial(std::string_view placeId, std::function<void()> continuation) {
    ParseAdOption();
    if (mAdOpts && IsOn(mAdOpts->full_on) && IsRateShowAd() && !IsNoAd()) {
        int wins = Wins();
        QXDebug::Log("remote init isOn -" + std::to_string(wins) + " / " + std::to_string(mIntShowGame), kLogColor);
        if (wins >= mIntShowGame) {
            QXDebug::Log("remote init show ", kLogColor);
            if (!sServices.GameTimers) throw StateError("the advertisement policy has no game timers");
            // The place is copied into a string because the caller's view may be gone when the
            // timer fires a second later. The lambda is mutable so that it can move the
            // continuation out.
            sServices.GameTimers->Once(kInterstitialDelay,
                                       [this, place = std::string(placeId), next = std::move(continuation)]() mutable {
                                           RequestInterstitial(place, std::move(next));
                                       });
            mIntTimes = wins;
            // The continuation now belongs to the timer, so falling through to the call below
            // would use a moved-from function.
            return;
        }
    }
    if (continuation) continuation();
}

void RemoteManager::RequestInterstitial(const std::string& placeId, std::function<void()> continuation) {
    // The platform filters the interim reports, so whatever arrives here is final: any status
    // continues, so that a result nobody foresaw cannot leave the caller waiting for ever.
    auto pending = std::make_shared<std::function<void()>>(std::move(continuation));
    Platform().ShowConfigAd(
        AdsType::AT_Interstitial, placeId,
        [pending](const QXAdData&) {
            // The slot is emptied before the call, so a repeated report, or one arriving while the
            // continuation runs, finds nothing to run. Copies of the callback share the slot
            // through the shared pointer.
            auto next = std::exchange(*pending, nullptr);
            if (next) next();
        },
        0, 0, 0, 0);
}

void RemoteManager::ShowReward(std::string_view placeId, AdCallback callBack) {
    QXDebug::Log("remote ShowReward" + std::string(placeId), kLogColor);
    ParseAdOption();
    // Neither the rating gate nor a minimum win count applies here, as the player asks for this
    // video in exchange for a reward.
    if (mAdOpts && IsOn(mAdOpts->rewardedvideo_on) && !IsNoAd()) {
        QXDebug::Log("remote  ShowReward" + std::string(placeId), kLogColor);
        Platform().ShowConfigAd(AdsType::AT_RewardVideo, placeId, std::move(callBack), 0, 0, 0, 0);
        return;
    }
    if (!callBack) return;
    QXAdData granted;
    granted.mStatus = CallBackStatus::CALL_SUCCESS;
    callBack(granted);
}

bool RemoteManager::ShowRate() {
    ParseAdOption();
    // Equality, not a minimum: with rate_pop 5 the prompt opens at 5 wins and no longer at 6. A
    // second call while the count is still 5 opens it again.
    if (!mAppOptsData || Wins() != mAppOptsData->rate_pop) return false;
    if (!sServices.OpenUIForm) throw StateError("the advertisement policy cannot open forms");
    // The form ignores its user data; the manager's name stands for the manager.
    sServices.OpenUIForm(kRatingFormId, Value(std::string("RemoteManager")));
    return true;
}

int RemoteManager::AbHintValue(bool log) {
    int value = mAdOpts ? mABHintTest : kUnparsedAbValue;
    if (log) QXDebug::Log(">>>> mABHintTest value " + std::to_string(value));
    return value;
}

int RemoteManager::AbDeckAbValue(bool log) {
    (void)log;
    // Does not parse by itself, so the result is 1 until some other call has read "ad_opts", and 2
    // afterwards.
    int value = mAdOpts ? mABDeckAb : kUnparsedAbValue;
    QXDebug::Log(">>>> Abtest true value " + std::to_string(value));
    return value;
}

bool RemoteManager::IsShowInterstitialTimes(int count) {
    ParseAdOption();
    if (!mFullOptsData) return true;
    // In mode 1 the mark is the caller's count, otherwise the current second. With times 3 and a
    // stored mark of 4, a count of 7 gives 7 - 4 = 3 and is due; 7 then becomes the stored mark.
    std::int64_t mark = mFullOptsData->full_mode == 1 ? count : NowSeconds();
    bool due = mark - mIntTimes >= mFullOptsData->times;
    mIntTimes = mark;
    return due;
}

const DeckData* RemoteManager::GetRemoteDeckInfoById(int id) const {
    if (!mDeckData) return nullptr;
    for (const auto& deck : *mDeckData)
        if (deck.id == id) return &deck;
    return nullptr;
}

}  // namespace sol::game
