/*
 * Carries protocol requests, plain command requests and custom GETs over one web client and sorts
 * their answers by serial id. Send gives a transfer its serial, and the caller then files that
 * serial in the table for its kind; the answer handlers look it up there to decide who hears the
 * result. Protocol results leave as JSON texts through mQueueReply, with the command and number
 * taken from the user data that travelled with the transfer, not from the NetData itself. Custom
 * requests get their callback directly, and a serial found in neither table is ignored.
 */
#include "framework/online/NetService.h"

#include <cctype>

#include "base/Log.h"
#include "engine/net/WebClient.h"
#include "framework/core/QXConfigComponent.h"
#include "framework/core/QXConstant.h"
#include "framework/util/StringUtils.h"

namespace sol {
namespace {

constexpr std::string_view EncodingHeader = QXConstant::NetKey::AcceptEncoding;
constexpr const char* EncodingValue = "libRovantaZip";
constexpr const char* FormContentType = "application/x-www-form-urlencoded";
// The error code of a reply that never came: a transport failure or a time-out.
constexpr int TransportError = -404;

// The routing note that stays with the transfer until its answer. A locally made reply takes its
// command and number from here, so it needs no pointer to the request.
std::string UserData(const NetData& request) {
    Value data = Value::MakeMap();
    data[QXNetKey::Command] = request.Command;
    data[QXNetKey::Timestamp] = std::to_string(request.Index);
    data[EncodingHeader] = EncodingValue;
    data["ThirdPartyUrl"] = request.ThirdPartyUrl ? "True" : "False";
    return data.Dump();
}

// The command and timestamp of a request's user data, as texts; absent members give "".
std::pair<std::string, std::string> RouteOf(std::string_view userData) {
    Value data = Value::Parse(userData);
    auto text = [&](const char* key) {
        // A member that is present but not a text also gives "". Unparsable user data throws from
        // Parse above, which the answer handlers catch.
        const Value* member = data.Find(key);
        return member && member->IsText() ? member->AsText() : std::string();
    };
    return {text("mCommand"), text("mTimestamp")};
}

// Gives a locally made answer the "responseMsg" wrapping that server replies carry, so both kinds
// go through the same queue.
std::string Reply(const std::string& command, const std::string& timestamp, Value data) {
    Value message = Value::MakeMap();
    message[QXNetKey::Command] = command;
    message[QXNetKey::Timestamp] = timestamp;
    message[QXNetKey::Data] = std::move(data);
    Value reply = Value::MakeMap();
    reply["responseMsg"] = std::move(message);
    return reply.Dump();
}

}  // namespace

std::string FormEncode(std::string_view body) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(body.size() * 3 / 2);
    for (char c : body) {
        auto byte = static_cast<unsigned char>(c);
        // The 0x80 test keeps a locale from letting other bytes count as letters, and isalnum
        // needs the unsigned value because a negative char is outside its range.
        if (std::isalnum(byte) && byte < 0x80) {
            out.push_back(c);
        } else if (c == '(' || c == ')' || c == '*' || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            // The high half of the byte comes first: "=" is 0x3d, so it gives 3 and then d,
            // written "%3d".
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 15]);
        }
    }
    return out;
}

CustomWebRequest::CustomWebRequest(std::string url, Callback onSucceed, Callback onFail)
    : URL(std::move(url)), mOnSucceed(std::move(onSucceed)), mOnFail(std::move(onFail)) {}

void CustomWebRequest::Succeed(std::string_view answer) {
    // The callback is taken out and the member cleared before the call, so a second Succeed, even
    // one made from inside the callback, does nothing.
    auto callback = std::move(mOnSucceed);
    mOnSucceed = nullptr;
    if (callback) callback(answer);
}

void CustomWebRequest::Fail(std::string_view error) {
    auto callback = std::move(mOnFail);
    mOnFail = nullptr;
    if (callback) callback(error);
}

NetConfig NetConfig::From(const QXConfigComponent& config) {
    NetConfig out;
    for (const auto& [key, value] : config.netConfigs.Live())
        out.netConfigs[key] = value;
    out.IsDebugTestUrl = config.IsDebugTestUrl;
    // Unlike the values copied around it, this one keeps a reference and asks the configuration
    // anew at each call.
    out.IsShowNetLog = [&config] { return config.IsShowNetLog(); };
    out.Identity.DeviceId = config.DeviceUniqueIdentifier();
    out.Identity.Version = config.VersionName;
    out.Identity.GameId = config.GameId;
    return out;
}

NetService::NetService(WebClient& client, NetConfig config, std::function<void(std::string)> queueReply)
    : mClient(client), mConfig(std::move(config)), mQueueReply(std::move(queueReply)) {
    mServerUrl = ConfiguredServerUrl();
}

NetService::~NetService() {
    // The answer lambdas hold this, so transfers still running are cancelled before the service is
    // gone.
    for (auto& [serial, id] : mInFlight)
        mClient.Cancel(id);
}

int NetService::Send(const std::string& method, const std::string& url, std::string body, bool form,
                     std::string userData) {
    WebRequest request;
    request.method = method;
    request.url = url;
    request.body = std::move(body);
    request.timeoutSeconds = mConfig.WebRequestTimeoutSeconds;
    if (form) request.headers.emplace_back("Content-Type", FormContentType);
    // Every protocol request carries the encoding header; plain requests have no user data.
    if (!userData.empty()) request.headers.emplace_back(EncodingHeader, EncodingValue);
    // The lambda needs an id before the web client has returned its own, so the service numbers
    // its transfers itself.
    int serial = mNextSerial++;
    mInFlight[serial] = mClient.Send(std::move(request), [this, serial, userData](const WebResponse& response) {
        mInFlight.erase(serial);
        if (response.ok) {
            OnWebRequestSuccess(serial, response.body, userData);
        } else {
            // A failure without an error text is described by its status, for example "HTTP 500".
            OnWebRequestFailure(
                serial, response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error, userData);
        }
    });
    return serial;
}

std::string NetService::ConfiguredServerUrl() const {
    // An entry that is present but empty is returned without an error; only a missing one is
    // logged.
    const char* key = mConfig.IsDebugTestUrl ? "TestUrl" : "OnlineUrl";
    auto it = mConfig.netConfigs.find(key);
    if (it == mConfig.netConfigs.end()) {
        // Reading a missing entry is an error; the game still runs, it only reaches no server.
        Log::Error(std::string("the server address table has no \"") + key + "\"");
        return {};
    }
    return it->second;
}

void NetService::SetServerUrl(std::string_view url) {
    if (url.empty()) {
        mServerUrl = ConfiguredServerUrl();
    } else if (mConfig.IsDebugTestUrl) {
        // In test mode the given address is ignored and the configured "TestUrl" stays in force.
        mServerUrl = ConfiguredServerUrl();
    } else {
        mServerUrl = std::string(url);
    }
    Log::Info("=[" + mServerUrl + "]=");
}

void NetService::HttpUrl(NetData& request, std::int64_t nowMillis) {
    // An address set on the request wins over the server's for this request alone.
    std::string address = request.UrlStr.empty() ? mServerUrl : request.UrlStr;
    std::string userData = UserData(request);
    if (address.empty()) {
        // No address is configured (the shipped configuration): nothing leaves the device,
        // and the request hears of it as of any transport failure.
        Log::Info("no server address for \"" + request.Command + "\"; nothing is sent");
        QueueFailure(userData);
        return;
    }
    std::string method = "GET", url = address, body;
    // An outside address keeps the GET set above, with no ".action" ending, envelope or form body.
    if (!request.ThirdPartyUrl) {
        method = "POST";
        // Nothing is put between the parts: the command "login" adds "login.action", so the
        // address has to bring its own closing separator.
        url = address + request.Command + ".action";
        std::string envelope = request.Serialize(mConfig.Identity, nowMillis);
        if (NetLog()) {
            Log::Info("Raw data = " + envelope);
            Log::Info(url + "?requestMsg=" + envelope);
        }
        std::string form = "requestMsg=" + StringUtils::CompressString(envelope);
        if (NetLog()) {
            // The body bytes are the UTF-8 bytes of the form text.
            Log::Info("data base64 = " + form);
            Log::Info("postData=" + form);
        }
        // The "=" after the field name is encoded too: "requestMsg=ab+" becomes
        // "requestMsg%3dab%2b".
        body = FormEncode(form);
    }
    int serial = Send(method, url, std::move(body), !request.ThirdPartyUrl, userData);
    // The answer is recognised only through this entry, so it has to arrive after Send has
    // returned.
    mNetRequestDict.emplace(serial, true);
}

void NetService::HttpUrl(std::string_view commandAndBody) {
    std::string command(commandAndBody), body;
    // The text is split only at a single "#": "a#b" posts b to a, while "a#b#c" is taken whole as
    // the command and goes out as a GET.
    if (auto hash = commandAndBody.find('#');
        hash != std::string_view::npos && commandAndBody.find('#', hash + 1) == std::string_view::npos) {
        command = std::string(commandAndBody.substr(0, hash));
        body = std::string(commandAndBody.substr(hash + 1));
    }
    if (mServerUrl.empty()) {
        Log::Info("no server address for \"" + command + "\"; nothing is sent");
        return;
    }
    Log::Info(">>>>" + body);
    // The web client runs every transfer at once, so these carry no priority of their own.
    bool post = !body.empty();
    // The serial is not filed in either table, so the answer is ignored, and the empty user data
    // leaves the encoding header off.
    Send(post ? "POST" : "GET", mServerUrl + command + ".action", post ? FormEncode(body) : "", post, "");
}

void NetService::CustomRequest(std::shared_ptr<CustomWebRequest> request) {
    if (!request) return;
    int serial = Send("GET", request->URL, "", false, "");
    mCustomWebRequestDict[serial] = std::move(request);
}

void NetService::OnWebRequestSuccess(int serialId, std::string_view answer, std::string_view userData) {
    if (auto it = mCustomWebRequestDict.find(serialId); it != mCustomWebRequestDict.end()) {
        // The local pointer keeps the request alive after its entry is erased, and the table is
        // already up to date if the callback starts another request.
        auto request = it->second;
        mCustomWebRequestDict.erase(it);
        request->Succeed(answer);
        return;
    }
    if (!mNetRequestDict.erase(serialId)) return;
    // An empty answer gives no reply: the request fails later by the time-out.
    if (answer.empty()) return;
    std::string reply;
    try {
        Value data = Value::Parse(userData);
        const Value* third = data.Find("ThirdPartyUrl");
        // An outside server does not speak the protocol, so its answer text is not passed on; the
        // request gets a success reply whose mValue is empty.
        if (third && third->IsText() && third->AsText() == "True") {
            auto [command, timestamp] = RouteOf(userData);
            Value value = Value::MakeMap();
            value["mValue"] = "";
            reply = Reply(command, timestamp, std::move(value));
        } else {
            reply = StringUtils::DecompressString(answer);
            if (NetLog()) Log::Info("responseJson\xEF\xBC\x9A" + reply);
        }
    } catch (const Error& error) {
        // A garbled answer is dropped; its request fails by the time-out, and the game goes on.
        Log::Warning(std::string("an unreadable server answer was dropped: ") + error.what());
        return;
    }
    // A reply that lacks the wrapping gets it here: {"a":1} becomes {"responseMsg":{"a":1}}.
    if (reply.find("responseMsg") == std::string::npos) reply = "{\"responseMsg\":" + reply + "}";
    if (!reply.empty()) mQueueReply(std::move(reply));
}

void NetService::OnWebRequestFailure(int serialId, std::string_view error, std::string_view userData) {
    if (auto it = mCustomWebRequestDict.find(serialId); it != mCustomWebRequestDict.end()) {
        auto request = it->second;
        mCustomWebRequestDict.erase(it);
        request->Fail(error);
        return;
    }
    // Erasing the entry also tests for it, so a failed plain command request ends here without a
    // reply or a log line.
    if (!mNetRequestDict.erase(serialId)) return;
    try {
        QueueFailure(userData);
    } catch (const Error& problem) {
        Log::Warning(std::string("a failed request had unreadable user data: ") + problem.what());
    }
    Log::Warning("Request failed" + std::string(error));
}

// Makes a failure look like a server reply whose data is {"mError":-404}, so the request hears of
// it through the usual reply queue and not from inside this call.
void NetService::QueueFailure(std::string_view userData) {
    auto [command, timestamp] = RouteOf(userData);
    Value data = Value::MakeMap();
    data["mError"] = TransportError;
    mQueueReply(Reply(command, timestamp, std::move(data)));
}

}  // namespace sol
