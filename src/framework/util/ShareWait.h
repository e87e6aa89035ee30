#pragma once
/// Shared wait objects for routines: one per duration, made on first request and kept.
#include <map>

#include "engine/scene/Routine.h"

namespace sol {

class ShareWait {
public:
    static detail::RoutineAwait& EndOfFrame() {
        static detail::RoutineAwait wait = sol::EndOfFrame();
        return wait;
    }
    static detail::RoutineAwait& FixedUpdate() {
        static detail::RoutineAwait wait = WaitFixedStep();
        return wait;
    }
    /// The same object for the same duration of game time.
    static detail::RoutineAwait& ForSeconds(float seconds) {
        auto [it, added] = Seconds().try_emplace(seconds, Wait(seconds));
        return it->second;
    }
    static detail::RoutineAwait& ForRealtime(float seconds) {
        auto [it, added] = Realtime().try_emplace(seconds, WaitRealtime(seconds));
        return it->second;
    }

private:
    static std::map<float, detail::RoutineAwait>& Seconds() {
        static std::map<float, detail::RoutineAwait> waits;
        return waits;
    }
    static std::map<float, detail::RoutineAwait>& Realtime() {
        static std::map<float, detail::RoutineAwait> waits;
        return waits;
    }
};

}  // namespace sol
