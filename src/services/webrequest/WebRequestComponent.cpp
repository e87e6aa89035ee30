/*
 * Sends a request through the web client and turns its answer into exactly one event, success or
 * failure, carrying the serial id, address and user data given at the start.
 */
#include "services/webrequest/WebRequestComponent.h"

#include "engine/net/WebClient.h"
#include "services/event/EventComponent.h"

namespace sol {

WebRequestComponent::WebRequestComponent(EventComponent& events, WebClient& client)
    : mEvents(events), mClient(client) {}

int WebRequestComponent::AddWebRequest(const std::string& uri, const std::string& postData, const void* userData) {
    int serialId = mNext++;
    WebRequest request;
    request.url = uri;
    // Empty post data leaves the request's default method and body in place, so a POST with an
    // empty body cannot be asked for here.
    if (!postData.empty()) {
        request.method = "POST";
        request.body = postData;
    }
    // The address and the pointer are copied into the callback; what userData points to is never
    // read here, so its lifetime is the caller's concern.
    mClientIds[serialId] = mClient.Send(std::move(request), [this, serialId, uri, userData](const WebResponse& answer) {
        mClientIds.erase(serialId);
        if (answer.ok) {
            auto event = WebRequestSuccessEventArgs::Create();
            event->SerialId = serialId, event->WebRequestUri = uri, event->WebResponseBytes = answer.body;
            event->UserData = userData;
            mEvents.Fire(this, std::move(event));
        } else {
            auto event = WebRequestFailureEventArgs::Create();
            event->SerialId = serialId, event->WebRequestUri = uri, event->ErrorMessage = answer.error;
            event->UserData = userData;
            mEvents.Fire(this, std::move(event));
        }
    });
    return serialId;
}

}  // namespace sol
