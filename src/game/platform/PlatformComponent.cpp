#include "game/platform/PlatformComponent.h"

#include "base/Record.h"
#include "framework/core/QXDebug.h"
#include "framework/platform/PlatformInterface.h"
#include "game/profile/PlayerManager.h"
#include "game/remote/RemoteManager.h"
#include "game/shop/ShopPayManager.h"

namespace sol::game {
namespace {

// The back key's question: the confirm dialog's message, OK button and title keys.
constexpr const char* ExitMessageKey = "Exit.Desc";
constexpr const char* ExitOkKey = "Exit.Submit";
constexpr const char* ExitTitleKey = "Game.QuitTitle";

}  // namespace

PlatformComponent::PlatformComponent(Timers& timers, PlatformEnvironment environment, BridgeFactory makeBridge,
                                     PlatformServices services)
    : PlatformComponentBase(timers, std::move(environment), std::move(makeBridge)), mServices(std::move(services)) {
    mExitAnswer = [this](bool leave) {
        if (leave && mServices.Quit) mServices.Quit();
    };
    SetReceiver("OnKeyBack", [this](std::string_view) { OnKeyBack(); });
    SetReceiver("OnFireBaseRemoteConfig", [this](std::string_view text) { OnFireBaseRemoteConfig(text); });
    SetReceiver("OnFromDeepLinkConfig", [this](std::string_view text) { OnFromDeepLinkConfig(text); });
    SetReceiver("OnAttributionConfig", [this](std::string_view text) { OnAttributionConfig(text); });
    // Coming back is SimulateBackgroundAction's; this message needs nothing more.
    SetReceiver("OnResume", [](std::string_view) {});
}

void PlatformComponent::CloseAd(AdsType kind) { Platform().CloseAd(kind); }

void PlatformComponent::SubmitScore(int, std::int64_t, std::string_view) {}
void PlatformComponent::LeaderboardsData(int) {}
void PlatformComponent::GetMyScore(std::string_view, TextCallback) {}

void PlatformComponent::ToPay(int productId, PayCallback callBack) {
    // The base stores the callback under "ToPay", replacing any, an empty one included.
    PlatformComponentBase::ToPay(productId, QXPayType::Sku, std::move(callBack));
}

void PlatformComponent::AdStatusListen(std::string_view text) {
    (void)FromJson<QXAdData>(text);
    QXDebug::LogD("AdStatusListen {0}", text);
}

void PlatformComponent::OnVideoAdReward(std::string_view text) {
    auto record = FromJson<QXAdData>(text);
    if (record.mStatus == CallBackStatus::CALL_AD_SHOW || record.mStatus == CallBackStatus::CALL_AD_CLICK) return;
    mIsShowingAd = false;
    RunAdCallBack(record);
}

void PlatformComponent::PaymentDataList(std::string_view text) {
    auto list = FromJson<QXPayList>(text);
    auto& shop = ShopPayManager::Instance();
    // The first entry of a known type decides which list this is; missing entries and
    // entries of other types are passed over.
    for (const auto& entry : list.mValue) {
        if (!entry) continue;
        if (entry->mType == QXPayType::InApp) {
            shop.PayList = std::move(list);
            break;
        }
        if (entry->mType == QXPayType::Sku) {
            shop.MySubPayList = std::move(list);
            break;
        }
    }
    shop.CheckSubs();
}

void PlatformComponent::OnKeyBack() {
    if (mServices.Confirm) mServices.Confirm(ExitMessageKey, mExitAnswer, ExitOkKey, ExitTitleKey);
}

void PlatformComponent::OnFireBaseRemoteConfig(std::string_view text) {
    if (!text.empty()) RemoteManager::Instance().InitRemote(text);
}

void PlatformComponent::OnFromDeepLinkConfig(std::string_view text) {
    if (!text.empty()) PlayerManager::Instance().AppFromDeepLink(text);
}

void PlatformComponent::OnAttributionConfig(std::string_view text) {
    PlayerManager::Instance().SingularAttributionConfig(text);
}

}  // namespace sol::game
