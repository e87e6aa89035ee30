#include "support/TestBridgeHost.h"

#include <algorithm>

namespace sol::test {

void TestBridgeHost::DeliverMessage(std::string_view method, std::string_view text) {
    PlatformMessage message{std::string(method), std::string(text)};
    Messages.push_back(message);
    DeliveryThreads.push_back(std::this_thread::get_id());
    if (Receiver) Receiver(message);
}

int TestBridgeHost::RunAfter(float seconds, std::function<void()> action) {
    int id = mNext++;
    mTimers[id] = Timer{Now + seconds, std::move(action)};
    return id;
}

void TestBridgeHost::CancelTimer(int id) { mTimers.erase(id); }

void TestBridgeHost::Step(double seconds) {
    double end = Now + seconds;
    while (true) {
        auto next = mTimers.end();
        for (auto it = mTimers.begin(); it != mTimers.end(); ++it) {
            if (it->second.Due <= end + 1e-6 && (next == mTimers.end() || it->second.Due < next->second.Due)) next = it;
        }
        if (next == mTimers.end()) break;
        Now = std::max(Now, next->second.Due);
        auto action = std::move(next->second.Action);
        mTimers.erase(next);
        action();
    }
    Now = end;
}

}  // namespace sol::test
