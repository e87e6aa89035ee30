#pragma once
/// The game's platform component: the framework's facade with the game's own answers. Every
/// advertisement result frees the ad lock, purchases go out as store products, the reported
/// product list fills the shop, the back key asks whether to leave, and deep links,
/// attribution and fresh remote configuration reach the managers that keep them.
#include <functional>
#include <string>
#include <string_view>

#include "framework/platform/PlatformComponentBase.h"

namespace sol::game {

/// What the component needs of the program around it; the game's entry provides it.
struct PlatformServices {
    /// Opens the two-button confirm dialog with a message key, the answer (true for OK, false
    /// for cancel), the OK button's key and the title key.
    std::function<void(const std::string& messageKey, std::function<void(bool)> answer, const std::string& okKey,
                       const std::string& titleKey)>
        Confirm;
    /// Ends the application.
    std::function<void()> Quit;
};

class PlatformComponent : public PlatformComponentBase {
public:
    PlatformComponent(Timers& timers, PlatformEnvironment environment, BridgeFactory makeBridge,
                      PlatformServices services = {});

    void CloseAd(AdsType kind) override;
    /// These do nothing, and GetMyScore never calls back: leaderboards are reached through their
    /// services instead.
    void SubmitScore(int type, std::int64_t score, std::string_view leaderboardId) override;
    void LeaderboardsData(int type) override;
    void GetMyScore(std::string_view leaderboardId, TextCallback callBack) override;
    /// Every purchase of the shop is a store product; the result comes as PaymentReturnData.
    void ToPay(int productId, PayCallback callBack) override;

    /// The confirm dialog and quitting of the back key; the entry sets them once the forms exist.
    void SetServices(PlatformServices services) { mServices = std::move(services); }

    /// A placement id kept for trying advertisements by hand; nothing reads it.
    std::string TestPlaceId;

protected:
    /// Only logged: the game keeps no banner bookkeeping of its own.
    void AdStatusListen(std::string_view text) override;
    /// Any final result frees the ad lock, whatever its kind.
    void OnVideoAdReward(std::string_view text) override;
    void PaymentDataList(std::string_view text) override;

private:
    void OnKeyBack();
    void OnFireBaseRemoteConfig(std::string_view text);
    void OnFromDeepLinkConfig(std::string_view text);
    void OnAttributionConfig(std::string_view text);

    PlatformServices mServices;
    /// The back key's question has one answer object, whichever opening it serves.
    std::function<void(bool)> mExitAnswer;
};

}  // namespace sol::game
