#pragma once
/// A bridge host for tests: it records the messages handed to the platform component and runs
/// one-shot timers on a stepped game clock.
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/BridgeHost.h"
#include "framework/platform/PlatformInterface.h"

namespace sol::test {

class TestBridgeHost : public BridgeHost {
public:
    void DeliverMessage(std::string_view method, std::string_view text) override;
    int RunAfter(float seconds, std::function<void()> action) override;
    void CancelTimer(int id) override;

    /// Advances the game clock and runs the timers that come due, in order.
    void Step(double seconds);
    /// Also sends each delivered message on to this receiver, when set.
    std::function<void(const PlatformMessage&)> Receiver;

    std::vector<PlatformMessage> Messages;
    std::vector<std::thread::id> DeliveryThreads;
    double Now = 0;

private:
    struct Timer {
        double Due;
        std::function<void()> Action;
    };
    std::map<int, Timer> mTimers;
    int mNext = 1;
};

}  // namespace sol::test
