#pragma once
/// What the server protocol needs of the framework's web-request component: start a request
/// and hear, on the main thread, whether it was answered. Seam: the engine's HTTP client will
/// provide it; tests provide one over loopback.
#include <string>
#include <utility>
#include <vector>

namespace sol {

struct WebRequest {
    /// "POST" with a body, "GET" without.
    std::string Method = "GET";
    std::string Url;
    /// Sent as it stands, with the content type below.
    std::string Body;
    std::string ContentType;
    std::vector<std::pair<std::string, std::string>> Headers;
    /// Handed back with the answer; the protocol routes replies by it.
    std::string UserData;
};

class WebRequestAgent {
public:
    virtual ~WebRequestAgent() = default;
    /// Starts the request and answers its serial id. The answer comes later through
    /// NetService::OnWebRequestSuccess or OnWebRequestFailure; an HTTP error status and the
    /// time-out count as failure.
    virtual int Send(WebRequest request) = 0;
};

}  // namespace sol
