#pragma once
/// A web-request agent for tests: it sends each request over loopback when polled, with a
/// short time-out, and reports the outcome to the net service like the real component would.
#include <string>
#include <vector>

#include "framework/online/NetService.h"
#include "framework/online/WebRequestAgent.h"

namespace sol::test {

class LoopbackAgent : public WebRequestAgent {
public:
    int Send(WebRequest request) override;
    /// Sends everything started so far and reports each answer to the service.
    void Poll(NetService& net);

    std::vector<WebRequest> Sent;
    /// Seconds before an unanswered request fails.
    int TimeoutSeconds = 1;

private:
    struct Waiting {
        int Serial;
        WebRequest Request;
    };
    std::vector<Waiting> mWaiting;
    int mNext = 1;
};

}  // namespace sol::test
