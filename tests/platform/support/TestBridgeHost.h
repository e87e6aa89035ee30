#pragma once
/// A bridge host for tests: it records the messages handed to the platform component and runs
/// the scene's timers on a stepped game clock.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Timers.h"
#include "framework/platform/BridgeHost.h"
#include "framework/platform/PlatformInterface.h"

namespace sol::test {

class TestBridgeHost : public BridgeHost {
public:
    void DeliverMessage(std::string_view method, std::string_view text) override;
    Timers& GameTimers() override { return mTimers; }

    /// One frame of the given length: the clock advances and the timers that came due run.
    void Step(double seconds);
    /// Also sends each delivered message on to this receiver, when set.
    std::function<void(const PlatformMessage&)> Receiver;

    std::vector<PlatformMessage> Messages;
    std::vector<std::thread::id> DeliveryThreads;
    double Now = 0;

private:
    Timers mTimers;
};

}  // namespace sol::test
