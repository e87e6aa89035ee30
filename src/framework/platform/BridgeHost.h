#pragma once
/// What a bridge needs of the program around it: a way to hand a message to the platform
/// component's receiver of that name, and one-shot timers on game time. The platform
/// component provides it; tests provide a stepped one.
#include <functional>
#include <string_view>

namespace sol {

/// One-shot timers on game time, so that a paused game waits. Seam: the scene's interval
/// timer provides them.
class GameTimers {
public:
    virtual ~GameTimers() = default;
    /// Runs the action once after the delay in seconds of game time; the number cancels it.
    virtual int RunAfter(float seconds, std::function<void()> action) = 0;
    /// Cancels a timer that has not run yet; an unknown or finished number is ignored.
    virtual void CancelTimer(int id) = 0;
};

class BridgeHost : public GameTimers {
public:
    /// Runs the platform component's receiver named by the method with the text, at once and
    /// on the calling thread, which is always the main thread.
    virtual void DeliverMessage(std::string_view method, std::string_view text) = 0;
};

}  // namespace sol
