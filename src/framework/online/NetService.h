#pragma once
/// The transport of the game server's protocol: it compresses a request's envelope, posts it
/// as form data through the web-request component and turns every answer or failure into a
/// reply text for the command service. It also carries plain GET requests with one-shot
/// callbacks for other parts of the game. The engine's web client carries the bytes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/online/NetData.h"

namespace sol {

class QXConfigComponent;
class WebClient;

/// The start configuration the protocol reads.
struct NetConfig {
    /// "OnlineUrl", "TestUrl", "CommonUrl", "CommoTestUrl"; an empty address sends nothing.
    std::map<std::string, std::string> netConfigs;
    bool IsDebugTestUrl = false;
    /// Asked at every request: the net log opens once the platform says it is a debug build.
    std::function<bool()> IsShowNetLog;
    NetIdentity Identity;
    /// The web-request component's time-out.
    float WebRequestTimeoutSeconds = 30;

    /// The values of the start configuration, which must outlive the result.
    static NetConfig From(const QXConfigComponent& config);
};

/// A plain GET with one-shot callbacks; each runs at most once.
class CustomWebRequest {
public:
    using Callback = std::function<void(std::string_view answerOrError)>;
    CustomWebRequest(std::string url, Callback onSucceed, Callback onFail);
    void Succeed(std::string_view answer);
    void Fail(std::string_view error);
    std::string URL;

private:
    Callback mOnSucceed;
    Callback mOnFail;
};

/// Percent-encodes a form body as a whole: letters, digits and ( ) * - . _ ~ stay, every other
/// byte becomes "%" and two lower-case hex digits, the form the game server reads.
std::string FormEncode(std::string_view body);

class NetService {
public:
    /// The reply texts go to the command service through queueReply.
    NetService(WebClient& client, NetConfig config, std::function<void(std::string)> queueReply);
    /// Drops the requests still in flight; their answers go nowhere.
    ~NetService();
    NetService(const NetService&) = delete;
    NetService& operator=(const NetService&) = delete;

    /// Sends a protocol request.
    void HttpUrl(NetData& request, std::int64_t nowMillis);
    /// "command#body": a plain request whose answer is not routed.
    void HttpUrl(std::string_view commandAndBody);
    void CustomRequest(std::shared_ptr<CustomWebRequest> request);
    /// An empty address restores the configured one.
    void SetServerUrl(std::string_view url);
    const std::string& ServerUrl() const { return mServerUrl; }
    const NetConfig& Config() const { return mConfig; }

    /// The web-request component's events, on the main thread.
    void OnWebRequestSuccess(int serialId, std::string_view answer, std::string_view userData);
    void OnWebRequestFailure(int serialId, std::string_view error, std::string_view userData);

private:
    std::string ConfiguredServerUrl() const;
    bool NetLog() const { return mConfig.IsShowNetLog && mConfig.IsShowNetLog(); }
    void QueueFailure(std::string_view userData);
    /// Starts a transfer; its answer reaches OnWebRequestSuccess or OnWebRequestFailure.
    int Send(const std::string& method, const std::string& url, std::string body, bool form, std::string userData);

    WebClient& mClient;
    /// Serial id to the web client's id, while the transfer runs.
    std::map<int, int> mInFlight;
    int mNextSerial = 1;
    NetConfig mConfig;
    std::function<void(std::string)> mQueueReply;
    std::string mServerUrl;
    std::map<int, std::shared_ptr<CustomWebRequest>> mCustomWebRequestDict;
    std::map<int, bool> mNetRequestDict;
};

}  // namespace sol
