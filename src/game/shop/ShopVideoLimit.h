#pragma once
/// The view limit of one rewarded-video row of the shop: every successful view adds one to a
/// count that all video rows share, starting from this row's own copy of it; the fifth view
/// starts a 600-second cool-down on this row. The state lives in the settings store, so it
/// holds across a restart. The row's widgets draw what this reports.
#include <cstdint>
#include <string>

#include "game/shell/Constant.h"

namespace sol::game {

class ShopVideoLimit {
public:
    /// Views before the cool-down, and the cool-down itself in seconds: the game's
    /// free-advertisement constants, so that the two cannot drift apart.
    static constexpr int ViewLimit = Constant::FreeAdGold::hourFiveTimes;
    static constexpr std::int64_t CoolDownSeconds = Constant::FreeAdGold::hourLimitStartCdS;

    /// `firstWindow` is the row's `CdTime`: seconds from its first view to its first end time.
    ShopVideoLimit(int rowId, float firstWindow);

    /// The row is redrawn at `now` (Unix seconds): reads the stored end time and the shared
    /// count, resets both when the end time has come with the limit reached, and reports
    /// whether the row cools down.
    bool Refresh(std::int64_t now);
    /// A successful view at `now`. True when it reached the limit: every row must redraw.
    bool CountView(std::int64_t now);
    /// The per-frame tick; true when the cool-down ended just now (the row redraws).
    bool Tick(std::int64_t now);

    bool IsCding() const { return mAdCd; }
    /// Whole seconds left of the cool-down, 0 when none.
    std::int64_t Remaining(std::int64_t now) const;
    std::int64_t EndTime() const { return mAdEndTime; }
    int LastFreeTime() const { return mLastFreeTime; }

private:
    void Reset();
    std::string EndKey() const;

    int mRowId;
    float mFirstWindow;
    bool mAdCd = false;
    std::int64_t mAdEndTime = 0;
    int mLastFreeTime = 0;
};

}  // namespace sol::game
