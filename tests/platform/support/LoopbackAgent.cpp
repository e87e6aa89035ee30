/*
 * Send only queues a request and returns its serial; Poll then carries out the queue in order,
 * blocking on each request, and reports the outcome to the net service under that serial.
 */
#include "support/LoopbackAgent.h"

#include <httplib.h>

namespace sol::test {

int LoopbackAgent::Send(WebRequest request) {
    Sent.push_back(request);
    mWaiting.push_back({mNext, std::move(request)});
    return mNext++;
}

void LoopbackAgent::Poll(NetService& net) {
    // The queue is emptied first, so a request that a callback starts waits for the next Poll
    // instead of growing the vector under the loop.
    auto waiting = std::move(mWaiting);
    mWaiting.clear();
    for (auto& [serial, request] : waiting) {
        // Split "http://host:port/path" into the client's base and the path.
        auto schemeEnd = request.Url.find("://");
        auto pathStart = request.Url.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
        std::string base = request.Url.substr(0, pathStart);
        std::string path = pathStart == std::string::npos ? "/" : request.Url.substr(pathStart);
        httplib::Client client(base);
        client.set_connection_timeout(TimeoutSeconds, 0);
        client.set_read_timeout(TimeoutSeconds, 0);
        httplib::Headers headers;
        for (auto& [name, value] : request.Headers)
            headers.emplace(name, value);
        auto result = request.Method == "POST" ? client.Post(path, headers, request.Body, request.ContentType)
                                               : client.Get(path, headers);
        if (!result) {
            net.OnWebRequestFailure(serial, httplib::to_string(result.error()), request.UserData);
        } else if (result->status < 200 || result->status >= 300) {
            net.OnWebRequestFailure(serial, "HTTP " + std::to_string(result->status), request.UserData);
        } else {
            net.OnWebRequestSuccess(serial, result->body, request.UserData);
        }
    }
}

}  // namespace sol::test
