#pragma once
/// Web requests by serial id, answered through success and failure events on the main thread,
/// over the engine's web client.
#include <map>
#include <memory>
#include <string>

#include "services/event/EventArgsOf.h"

namespace sol {

class EventComponent;
class WebClient;

struct WebRequestSuccessEventArgs : EventArgsOf<WebRequestSuccessEventArgs> {
    int SerialId = 0;
    std::string WebRequestUri;
    std::string WebResponseBytes;
    const void* UserData = nullptr;
    void Clear() override { *this = WebRequestSuccessEventArgs(); }
};

struct WebRequestFailureEventArgs : EventArgsOf<WebRequestFailureEventArgs> {
    int SerialId = 0;
    std::string WebRequestUri;
    std::string ErrorMessage;
    const void* UserData = nullptr;
    void Clear() override { *this = WebRequestFailureEventArgs(); }
};

class WebRequestComponent {
public:
    /// The client must outlive the component.
    WebRequestComponent(EventComponent& events, WebClient& client);
    /// A GET without a body, a POST with one; the serial id names it in the events.
    int AddWebRequest(const std::string& webRequestUri, const std::string& postData = {},
                      const void* userData = nullptr);
    /// The client that carries the transfers; the server protocol sends through it too.
    WebClient& Client() const { return mClient; }

private:
    EventComponent& mEvents;
    WebClient& mClient;
    int mNext = 1;
    std::map<int, int> mClientIds;
};

}  // namespace sol
