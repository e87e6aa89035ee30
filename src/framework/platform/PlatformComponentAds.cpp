// The advertisement operations of the platform component: availability, showing under the ad
// lock, result delivery, banner status and the bottom-banner stack.
#include <string>

#include "framework/core/QXDebug.h"
#include "framework/platform/PlatformComponentBase.h"
#include "framework/platform/PlatformInterface.h"

namespace sol {

bool PlatformComponentBase::CheckAd(AdsType kind, std::string_view placeId) {
    return Platform().CheckAd(kind, placeId);
}

void PlatformComponentBase::CloseAd(AdsType kind) { Platform().CloseAd(kind); }

// Builds a parameter with just kind and place; game count, round count and stage keep whatever
// CreateParam gives them. Callers who need those use the AdParamStruct overload below.
bool PlatformComponentBase::CheckConfigAd(AdsType kind, std::string_view placeId) {
    AdParam param = AdParam::CreateParam(kind, std::string(placeId));
    return CheckConfigAd(&param);
}

// Carries over the value, the counts and the stage, but not position and size, which matter only
// when something is drawn. A new field that decides availability has to be copied here and in the
// matching ShowConfigAd.
bool PlatformComponentBase::CheckConfigAd(const AdParamStruct& source) {
    AdParam param = AdParam::CreateParam(source.mType, source.mCpPlaceId);
    param.mValue = source.mValue;
    param.mGameCount = source.mGameCount;
    param.mRoundCount = source.mRoundCount;
    param.mStage = source.mStage;
    return CheckConfigAd(&param);
}

// Null answers false before Platform() is reached, so such a check does not create the bridge
// either.
bool PlatformComponentBase::CheckConfigAd(const AdParam* param) { return param && Platform().CheckConfigAd(*param); }

void PlatformComponentBase::ShowConfigAd(AdsType kind, std::string_view placeId, AdCallback callBack, int x, int y,
                                         int width, int height) {
    AdParam param = AdParam::CreateParam(kind, std::string(placeId));
    param.mPosX = x;
    param.mPosY = y;
    param.mWidth = width;
    param.mHeight = height;
    ShowConfigAd(param, std::move(callBack));
}

void PlatformComponentBase::ShowConfigAd(const AdParamStruct& source, AdCallback callBack) {
    AdParam param = AdParam::CreateParam(source.mType, source.mCpPlaceId);
    param.mPosX = source.mPosX;
    param.mPosY = source.mPosY;
    param.mValue = source.mValue;
    param.mGameCount = source.mGameCount;
    param.mRoundCount = source.mRoundCount;
    param.mStage = source.mStage;
    param.mHeight = source.mHeight;
    param.mWidth = source.mWidth;
    ShowConfigAd(param, std::move(callBack));
}

// Answers true when the request has to be dropped. There is no timer behind the lock: an overdue
// one is released here, by the next locking request. If mUnlockShowTime were 30, a request 12
// seconds after the last show would be refused, and one after 31 seconds would clear the lock and
// go through.
bool PlatformComponentBase::LockRefused(AdsType kind, const std::string& placeId, const AdCallback& callBack,
                                        bool fromConfig) {
    if (!mIsShowingAd || !IsLockingAd(kind)) return false;
    // The difference is taken before the conversion to float, because a float's 24 bits of
    // precision are too few for a large millisecond count.
    float elapsed = static_cast<float>(mEnvironment.NowMillis() - mShowAdTime) / 1000.0f;
    if (mShowAdTime != 0 && elapsed >= mUnlockShowTime) {
        QXDebug::LogD(fromConfig ? "Ad has been locked! More than {0}  seconds have passed, forcing unlock! Locked "
                                   "duration: {1}"
                                 : "Ad has been locked! More than {0} seconds have passed, forcing unlock! Locked "
                                   "duration: {1}",
                      mUnlockShowTime, elapsed);
        mIsShowingAd = false;
        return false;
    }
    QXDebug::LogD("Ad has been locked! Locked duration: {0}", elapsed);
    // The refused caller is answered at once, before its show call returns. Its callback is never
    // stored, so the entry of the advertisement that holds the lock stays untouched.
    if (callBack) {
        QXAdData refused;
        refused.mType = kind;
        refused.mPlaceId = placeId;
        refused.mStatus = CallBackStatus::CALL_FALIED;
        callBack(refused);
    }
    return true;
}

// Kinds that do not lock leave a running lock and its start time as they are.
void PlatformComponentBase::Lock(AdsType kind) {
    if (!IsLockingAd(kind)) return;
    mIsShowingAd = true;
    mShowAdTime = mEnvironment.NowMillis();
}

// The refusal test comes first because it still needs the callback, which is moved away
// afterwards. Callback and lock are in place before the bridge is called, so a result that arrives
// during the call finds both. An empty callback stores nothing, and a second one for the same
// place replaces the first.
void PlatformComponentBase::ShowAd(AdsType kind, std::string_view placeId, AdCallback callBack, int x, int y) {
    std::string place(placeId);
    if (LockRefused(kind, place, callBack, false)) return;
    if (callBack) mAdCallBacks["AD_" + place] = std::move(callBack);
    Lock(kind);
    Platform().ShowAd(kind, place, x, y);
}

// Follows the same order as ShowAd and shares its callback keys and its lock, so the two ways of
// showing block each other. The true passed to LockRefused only selects the log text.
void PlatformComponentBase::ShowConfigAd(const AdParam& param, AdCallback callBack) {
    if (LockRefused(param.Kind(), param.mCpPlaceId, callBack, true)) return;
    if (callBack) mAdCallBacks["AD_" + param.mCpPlaceId] = std::move(callBack);
    Lock(param.Kind());
    Platform().ShowConfigAd(param);
}

void PlatformComponentBase::CloseConfigAd(AdsType kind, std::string_view placeId) {
    AdParam param = AdParam::CreateParam(kind, std::string(placeId));
    Platform().CloseConfigAd(param);
}

// Expects the key as it is stored: "AD_" plus the place for advertisements, "ToPay" or
// "RestorePurchases" for payments, "Login", or the name of a custom callback.
bool PlatformComponentBase::HasCallBack(const std::string& key) const {
    return mAdCallBacks.count(key) || mPayCallBacks.count(key) || (key == "Login" && mLoginCallBack) ||
           mCustomCallBacks.count(key);
}

// The lookup uses the place alone, not the kind, so requests of two kinds for one place share a
// single entry. A callback runs once; further results for that place are ignored until a new
// request stores another.
void PlatformComponentBase::RunAdCallBack(const QXAdData& record) {
    auto it = mAdCallBacks.find("AD_" + record.mPlaceId);
    if (it == mAdCallBacks.end()) return;
    // Taken out before it runs: a callback that asks for the next advertisement stores its own.
    auto callBack = std::move(it->second);
    mAdCallBacks.erase(it);
    callBack(record);
}

void PlatformComponentBase::OnVideoAdReward(std::string_view text) {
    auto record = FromJson<QXAdData>(text);
    // Show and click are steps on the way. Letting them pass would lift the lock while the
    // advertisement is still up and use up the callback before the final result.
    if (record.mStatus == CallBackStatus::CALL_AD_SHOW || record.mStatus == CallBackStatus::CALL_AD_CLICK) return;
    if (record.mType == AdsType::AT_Interstitial || record.mType == AdsType::AT_RewardVideo ||
        record.mType == AdsType::AT_FullScreenVideo) {
        // Lifted before the callback runs, so that a callback asking for the next advertisement is
        // not refused by the lock of the one that just ended.
        mIsShowingAd = false;
    }
    RunAdCallBack(record);
}

void PlatformComponentBase::AdStatusListen(std::string_view text) { HandleBannerStatus(FromJson<QXAdData>(text)); }

// Keeps two flags for each banner kind: DoShow means asked for and not yet reported, IsShowed
// means reported on screen. A report can arrive after a form that forbids banners has come on top;
// the banner is then closed straight away, and its IsShowed flag stays set until the close is
// reported.
void PlatformComponentBase::HandleBannerStatus(const QXAdData& record) {
    bool noBannerOnTop = !ShowBannerFormList.empty() && ShowBannerFormList.back().NotShowBanner;
    if (record.mStatus == CallBackStatus::CALL_AD_SHOW) {
        if (record.mType == AdsType::AT_NativeBanner) {
            DoShowNativeBanner = false;
            NativeBannerIsShowed = true;
            if (noBannerOnTop) {
                QXDebug::LogD("Close banner by is not show banner");
                CloseConfigAd(AdsType::AT_NativeBanner, NativeBannerPlaceId);
            }
        }
        if (record.mType == AdsType::AT_Banner_Bottom) {
            DoShowBanner = false;
            BannerIsShowed = true;
            if (noBannerOnTop) {
                QXDebug::LogD("Close banner by is not show banner");
                CloseConfigAd(AdsType::AT_Banner_Bottom, BannerPlaceId);
            }
        }
    } else if (record.mStatus == CallBackStatus::CALL_CLOSE) {
        if (record.mType == AdsType::AT_Banner_Bottom) DoShowBanner = BannerIsShowed = false;
        if (record.mType == AdsType::AT_NativeBanner) DoShowNativeBanner = NativeBannerIsShowed = false;
    }
}

// Stack entries remember only the kind of banner. The place is looked up here again at each show
// and close.
void PlatformComponentBase::SetChangeBannerCpPlaceId(std::string bannerId, std::string nativeId) {
    BannerPlaceId = std::move(bannerId);
    NativeBannerPlaceId = std::move(nativeId);
}

// Kinds other than the two banners give an empty text.
std::string PlatformComponentBase::GetBannerCpPlaceId(AdsType kind) const {
    if (kind == AdsType::AT_NativeBanner) return NativeBannerPlaceId;
    if (kind == AdsType::AT_Banner_Bottom) return BannerPlaceId;
    return {};
}

AdParam PlatformComponentBase::BannerParam(AdsType kind, const QXShowBannerData& entry) const {
    AdParam param = AdParam::CreateParam(kind, GetBannerCpPlaceId(kind));
    param.mGameCount = entry.GameCount;
    param.mRoundCount = entry.RoundCount;
    param.mStage = entry.Stage;
    return param;
}

// Opens a form's entry on the banner stack and settles which banner it gets. The wanted kind wins
// unless it is not ready while the other one is. With native wanted, native missing and bottom
// ready, bottom is chosen; with neither ready, native is still requested. A kind other than native
// is treated as bottom.
void PlatformComponentBase::ShowBottomBanner(int formId, AdsType kind, std::string sceneId, int gameCount,
                                             int roundCount, int stage) {
    QXShowBannerData entry;
    entry.UIFormId = formId;
    entry.TargetAdsType = kind;
    entry.SceneId = std::move(sceneId);
    entry.GameCount = gameCount;
    entry.RoundCount = roundCount;
    entry.Stage = stage;
    // On an empty stack this refers to the new entry itself, whose ShowAdsType has not been
    // assigned yet.
    const QXShowBannerData& reference = ShowBannerFormList.empty() ? entry : ShowBannerFormList.back();
    bool bannerReady = Platform().CheckConfigAd(BannerParam(AdsType::AT_Banner_Bottom, entry));
    bool nativeReady = Platform().CheckConfigAd(BannerParam(AdsType::AT_NativeBanner, entry));
    AdsType chosen;
    if (kind == AdsType::AT_NativeBanner) {
        chosen = !nativeReady && bannerReady ? AdsType::AT_Banner_Bottom : AdsType::AT_NativeBanner;
    } else {
        chosen = !bannerReady && nativeReady ? AdsType::AT_NativeBanner : AdsType::AT_Banner_Bottom;
    }
    // When the form on top already has the chosen kind, nothing is sent and the banner on screen
    // simply carries on. Otherwise the other kind is closed before the new one is shown.
    if (reference.ShowAdsType != chosen) {
        AdsType other = chosen == AdsType::AT_Banner_Bottom ? AdsType::AT_NativeBanner : AdsType::AT_Banner_Bottom;
        if (reference.ShowAdsType == other) CloseConfigAd(other, GetBannerCpPlaceId(other));
        if (chosen == AdsType::AT_Banner_Bottom) DoShowBanner = true;
        if (chosen == AdsType::AT_NativeBanner) DoShowNativeBanner = true;
        Platform().ShowConfigAd(BannerParam(chosen, entry));
    }
    // From here on `reference` must not be used: it may be this very entry, and push_back may move
    // the stack's elements.
    entry.ShowAdsType = chosen;
    ShowBannerFormList.push_back(std::move(entry));
}

// Puts a form on the stack that wants no banner. The stack knows what was requested and the flags
// know what was reported shown, so both are consulted. The entry is pushed even if nothing was
// closed, and CloseBottomBanner has to remove it later.
void PlatformComponentBase::NotShowBanner(int formId) {
    if (!ShowBannerFormList.empty() && ShowBannerFormList.back().ShowAdsType != AdsType::None) {
        auto kind = ShowBannerFormList.back().ShowAdsType;
        CloseConfigAd(kind, GetBannerCpPlaceId(kind));
    }
    if (NativeBannerIsShowed) {
        QXDebug::LogD("Close banner by is not show banner");
        CloseConfigAd(AdsType::AT_NativeBanner, NativeBannerPlaceId);
    }
    if (BannerIsShowed) {
        QXDebug::LogD("Close banner by is not show banner");
        CloseConfigAd(AdsType::AT_Banner_Bottom, BannerPlaceId);
    }
    QXShowBannerData entry;
    entry.UIFormId = formId;
    entry.NotShowBanner = true;
    ShowBannerFormList.push_back(std::move(entry));
}

void PlatformComponentBase::CloseBottomBanner(int formId) {
    if (ShowBannerFormList.empty()) {
        QXDebug::LogDR("Not had show banner list");
        return;
    }
    QXShowBannerData& top = ShowBannerFormList.back();
    // Forms have to close in the reverse order of opening. Any other id leaves the stack and the
    // screen as they are.
    if (top.UIFormId != formId) {
        QXDebug::LogDR("last Formid is not same lastData.UIFormId: {0}  uiFormId: {1}", top.UIFormId, formId);
        return;
    }
    if (ShowBannerFormList.size() >= 2) {
        QXShowBannerData& below = ShowBannerFormList[ShowBannerFormList.size() - 2];
        if (top.ShowAdsType != below.ShowAdsType) {
            // The form below first takes over what is on screen. If that differs from its target,
            // say bottom on screen and native wanted, native is checked: when ready, bottom is
            // closed and native shown; when not, bottom stays. If the closing form forbade banners
            // there is nothing to keep, so the target is requested without regard to the check.
            if (!below.NotShowBanner) below.ShowAdsType = top.ShowAdsType;
            if (top.ShowAdsType != below.TargetAdsType) {
                AdParam param = BannerParam(below.TargetAdsType, below);
                if (!below.NotShowBanner && !Platform().CheckConfigAd(param) && !top.NotShowBanner) {
                    // The banner on screen stays for the form below.
                    ShowBannerFormList.pop_back();
                    return;
                }
                if (!top.NotShowBanner) CloseConfigAd(top.ShowAdsType, GetBannerCpPlaceId(top.ShowAdsType));
                if (!below.NotShowBanner) {
                    Platform().ShowConfigAd(param);
                    below.ShowAdsType = below.TargetAdsType;
                }
            }
        } else if (top.ShowAdsType != below.TargetAdsType) {
            // Both forms share a banner that is only the lower form's substitute. It is exchanged
            // once the wanted kind is ready and otherwise left alone.
            AdParam param = BannerParam(below.TargetAdsType, below);
            if (Platform().CheckConfigAd(param)) {
                CloseConfigAd(top.ShowAdsType, GetBannerCpPlaceId(top.ShowAdsType));
                Platform().ShowConfigAd(param);
                below.ShowAdsType = below.TargetAdsType;
            }
        }
    } else if (!top.NotShowBanner) {
        CloseConfigAd(top.ShowAdsType, GetBannerCpPlaceId(top.ShowAdsType));
    }
    // Comes last, since `top` refers to the element removed here.
    ShowBannerFormList.pop_back();
}

}  // namespace sol
