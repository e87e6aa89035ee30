#pragma once
/// What the collection screens ask of the remote configuration, the shop and the analytics,
/// kept apart so that the screens' own code does not see the platform's headers.
#include <string>
#include <vector>

namespace sol::game {

/// The remote gift settings as the home screen reads them.
struct HomeGiftSettings {
    int Close = 0;
    int Stop = 0;
    /// Role ids of the unlock levels; a piece that is no number reads as 0 and matches no role.
    std::vector<int> LockLevels;
};

HomeGiftSettings ReadHomeGiftSettings();
/// The home screen opening's calls: the remove-ads flag, the bottom banner and the analytics start.
void RunHomeOpeningCalls();
/// Whether the device reaches the network, as the platform component last saw it; without a
/// platform component it counts as reachable and the update service reports its own failures.
bool IsNetworkReachable();
/// Asks for the bottom banner again.
void RunBanner();
/// Takes the bottom banner away while a picture fills the screen.
void HideBanner();
/// Whether a rewarded advertisement of that placement is ready now.
bool IsRewardReady(const std::string& placement);
/// A lottery draw paid with that cost text ("0" for the free one) in a pool ("JPG", "GIF", "MP4").
void SendLotteryEvent(const std::string& cost, const std::string& source);

}  // namespace sol::game
