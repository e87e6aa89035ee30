#pragma once
/// What the home screen asks of the remote configuration, the shop and the analytics, kept
/// apart so that the screen's own code does not see the platform's headers.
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
/// The opening's calls: the remove-ads flag, the bottom banner and the analytics start.
void RunHomeOpeningCalls();

}  // namespace sol::game
