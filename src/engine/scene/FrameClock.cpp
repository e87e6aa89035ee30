#include "engine/scene/FrameClock.h"

#include <algorithm>

namespace sol {

int FrameClock::TicksDue() { return TicksDueBy(mClock.Now()); }

int FrameClock::TicksDueBy(double time) {
    const double now = std::min(time, mClock.Now());
    if (now <= mLast) return 0;
    mDebt += now - mLast;
    mLast = now;
    // A hair of slack, so a clock that steps by exactly one tick always gives one tick.
    constexpr double kSlack = 1e-6;
    int ticks = static_cast<int>((mDebt + kSlack) / kTick);
    mDebt = std::max(mDebt - ticks * static_cast<double>(kTick), 0.0);
    if (ticks > kMaxTicks) {
        ticks = kMaxTicks;
        mDebt = 0;
    }
    return ticks;
}

double FrameClock::UntilNextTick() const { return std::max(static_cast<double>(kTick) - mDebt, 0.0); }

}  // namespace sol
