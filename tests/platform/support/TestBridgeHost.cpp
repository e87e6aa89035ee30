/*
 * Each message is recorded with its delivering thread before Receiver runs, and Step moves Now
 * forward before ticking the timers with it.
 */
#include "support/TestBridgeHost.h"

namespace sol::test {

void TestBridgeHost::DeliverMessage(std::string_view method, std::string_view text) {
    PlatformMessage message{std::string(method), std::string(text)};
    Messages.push_back(message);
    DeliveryThreads.push_back(std::this_thread::get_id());
    if (Receiver) Receiver(message);
}

void TestBridgeHost::Step(double seconds) {
    Now += seconds;
    mTimers.Tick(static_cast<float>(Now), static_cast<float>(Now));
}

}  // namespace sol::test
