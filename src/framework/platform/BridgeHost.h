#pragma once
/// What a bridge needs of the program around it: a way to hand a message to the platform
/// component's receiver of that name, and the scene's timers on game time. The platform
/// component provides it; tests provide a stepped one.
#include <string_view>

namespace sol {

class Timers;

class BridgeHost {
public:
    virtual ~BridgeHost() = default;
    /// Runs the platform component's receiver named by the method with the text, at once and
    /// on the calling thread, which is always the main thread.
    virtual void DeliverMessage(std::string_view method, std::string_view text) = 0;
    /// The scene's timers; the bridge's delays run on game time, so a paused game waits.
    virtual Timers& GameTimers() = 0;
};

}  // namespace sol
