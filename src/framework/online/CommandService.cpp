#include "framework/online/CommandService.h"

#include <limits>

#include "base/Log.h"
#include "framework/data/QXModelBase.h"
#include "framework/online/NetService.h"
#include "framework/online/QXValue.h"
#include "framework/online/ServerPayloads.h"

namespace sol {
namespace {

// The dispatch runs sixty times a second of game time.
constexpr float DispatchInterval = 1.0f / 60.0f;
constexpr int TransportError = -404;

}  // namespace

void CommandDelegate::ExecuteCommand(NetData& request, const std::string& data) {
    const auto& command = request.Command;
    if (command == "findCondition") {
        request.DeSerialize<QXArray<QXCondition>>(data);
    } else if (command == "findDictionaryApi") {
        request.DeSerialize<QXArray<QXDictionary>>(data);
    } else if (command == "time") {
        request.DeSerialize<QXStringValue>(data);
    } else if (command == "findNotice") {
        request.DeSerialize<QXArray<NoticeData>>(data);
    } else if (command == "findMail") {
        request.DeSerialize<QXArray<QXMail>>(data);
    } else if (command == "checkMail") {
        request.DeSerialize<QXIntValue>(data);
    }
}

void CommandDelegate::AddCommand(std::shared_ptr<NetData> request) {
    if (auto* service = CommandService::Instance()) service->AddExecuteCommand(std::move(request));
}

CommandService::CommandService(NetService& net, Timers& timers, std::function<std::int64_t()> nowMillis)
    : mNet(net), mTimers(timers), mNowMillis(std::move(nowMillis)) {
    sInstance = this;
    InitData();
}

CommandService::~CommandService() {
    for (TimerId id : mTimerIds)
        mTimers.Cancel(id);
    if (sInstance == this) sInstance = nullptr;
}

void CommandService::InitData() {
    mTimerIds.push_back(mTimers.Loop(DispatchInterval, [this] { ExecuteCommand(); }));
    mTimers.SetQuiet(mTimerIds.back(), mQuiet);
    Quieten();
}

void CommandService::Quieten() {
    // With no reply queued and no request waiting a run has nothing to look at: the timers keep
    // their beat without calling, until a command arrives.
    const bool quiet = mCommands.empty() && mCommandList.empty();
    if (quiet == mQuiet) return;
    mQuiet = quiet;
    for (TimerId id : mTimerIds)
        mTimers.SetQuiet(id, quiet);
}

std::string CommandService::GetKey(const NetData& request) {
    if (request.Index == 0 || request.Command == "time") return request.Command;
    return request.Command + "_" + std::to_string(request.Index);
}

void CommandService::AddExecuteCommand(std::shared_ptr<NetData> request) {
    if (!request || request->Queue) return;
    if (request->RequestConnectType != ERequestConnectType::RCT_WSocket) {
        auto key = GetKey(*request);
        if (auto it = mCommandList.find(key); it != mCommandList.end()) {
            auto& pending = it->second;
            if (Now() - pending->Time <= Timeout) {
                if (!request->Asyn) pending->Asyn = false;
                return;
            }
            mCommandList.erase(key);
        }
        mCommandList.set(key, request);
        Quieten();
    }
    if (request->RequestStatus != ERequestStatus::RS_MYDATA) return;
    if (request->RequestConnectType == ERequestConnectType::RCT_WSocket) {
        if (QXSocketInterface::Delegate) QXSocketInterface::Delegate->SendMsg(*request);
    } else if (request->RequestConnectType == ERequestConnectType::RCT_Http) {
        mNet.HttpUrl(*request, Now());
    }
}

void CommandService::AddExecuteCommand(std::string reply) {
    if (reply.empty()) return;
    mCommands.push_back(std::move(reply));
    Quieten();
}

void CommandService::RemoveCommand(const NetData& request) { mCommandList.erase(GetKey(request)); }

void CommandService::ExecuteCommand() {
    // With no reply queued and no request waiting there is nothing to look at.
    if (mCommands.empty() && mCommandList.empty()) return Quieten();
    // Taken out first: a reply queued while this run answers (by a callback or a socket hook)
    // waits for the next run instead of being emptied away unread.
    auto texts = std::move(mCommands);
    mCommands.clear();
    for (const auto& text : texts) {
        if (text.empty()) continue;
        try {
            Answer(text);
        } catch (const Error& error) {
            // A reply of the wrong shape is dropped; its request fails later by the time-out.
            Log::Warning(std::string("an unreadable server reply was dropped: ") + error.what());
        }
    }
    auto timeoutMillis = static_cast<std::int64_t>(mNet.Config().WebRequestTimeoutSeconds * 1000);
    // The first one found is failed at once and the visit ends; failing one a run needs no list.
    for (auto& [key, request] : mCommandList) {
        if (request->RequestStatus != ERequestStatus::RS_NONE && Now() - request->Time > timeoutMillis) {
            Fail(request, TransportError);
            break;
        }
    }
}

void CommandService::Answer(const std::string& text) {
    Value reply = Value::Parse(text);
    const Value& message = reply.At("responseMsg");
    if (!message.IsMap()) throw ParseError("\"responseMsg\" is not an object");
    const Value* commandValue = message.Find("mCommand");
    std::string command = commandValue && !commandValue->IsNull() ? commandValue->AsText() : "";
    if (command.empty()) return;
    std::string key = command;
    if (const Value* stamp = message.Find("mTimestamp"); stamp && !stamp->IsNull()) {
        std::string timestamp = stamp->IsText() ? stamp->AsText() : std::to_string(stamp->AsInt());
        if (!timestamp.empty()) key += "_" + timestamp;
    }
    auto it = mCommandList.find(key);
    if (it == mCommandList.end()) return;
    auto request = it->second;
    // Null or missing data is no object either: there would be nothing to decode.
    const Value* data = message.Find("mData");
    if (!data || !data->IsMap()) throw ParseError("\"mData\" is not an object");
    int errorCode = 0;
    if (const Value* error = data->Find("mError")) {
        std::int64_t code = error->AsInt();
        // Error codes are 32-bit; a wider one would wrap, even to 0, and a failure would be
        // answered as a success.
        if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
            throw ParseError("\"mError\" is outside the error codes");
        errorCode = static_cast<int>(code);
    }
    request->ErrorCode = errorCode;
    if (errorCode != 0) {
        Fail(request, errorCode);
        return;
    }
    std::string dataText = data->Dump();
    if (CommandDelegate::Delegate) {
        CommandDelegate::Delegate->ExecuteCommand(*request, dataText);
    } else {
        Log::Info("CommandDelegate.Delegate is null");
    }
    // Out of the table before its callback: a callback that submits the request again would
    // otherwise be refused as its own duplicate, and the retry lost unsent and unanswered.
    mCommandList.erase(key);
    Call(*request, CallBackStatus::CALL_SUCCESS);
}

void CommandService::Fail(std::shared_ptr<NetData> request, int errorCode) {
    request->ErrorCode = errorCode;
    // Removed before the callback, for the same reasons as an answered request.
    RemoveCommand(*request);
    Call(*request, CallBackStatus::CALL_FALIED);
    if (CommandDelegate::Delegate) {
        Guarded("server request failure", [&] { CommandDelegate::Delegate->ErrorCommand(*request); });
    }
}

void CommandService::Call(NetData& request, CallBackStatus status) {
    // The caller's own fault is an error of its own, not an unreadable reply, and the run
    // goes on with the next reply.
    if (request.CallBackFc) Guarded("server request callback", [&] { request.CallBackFc(status, request); });
}

CommandHandler& CommandHandler::Instance() {
    static CommandHandler* handler = [] {
        static CommandHandler instance;
        CommandDelegate::Delegate = &instance;
        return &instance;
    }();
    return *handler;
}

void CommandHandler::ExecuteCommand(NetData& request, const std::string& data) {
    if (request.RequestConnectType == ERequestConnectType::RCT_WSocket) return;
    if (request.Command == "hotter") {
        request.DeSerialize<BuildInfo>(data);
        return;
    }
    request.ResponseData = data;
}

void CommandHandler::AddCommand(std::shared_ptr<NetData> request) {
    if (auto* service = CommandService::Instance()) service->AddCommand(std::move(request));
}

void CommandHandler::AddCommand(const std::string& command, std::optional<Value> data) {
    auto* service = CommandService::Instance();
    if (!service) return;
    auto request = std::make_shared<NetData>(command, std::move(data), nullptr, false, true, true, "", service->Now());
    request->RequestConnectType = ERequestConnectType::RCT_WSocket;
    service->AddExecuteCommand(std::move(request));
}

void CommandHandler::TestProperties(const std::string& channelId) {
    auto* service = CommandService::Instance();
    if (!service) return;
    const auto& config = service->Net().Config();
    const char* key = config.IsDebugTestUrl ? "CommoTestUrl" : "CommonUrl";
    auto it = config.netConfigs.find(key);
    if (it == config.netConfigs.end()) {
        Log::Error(std::string("the server address table has no \"") + key + "\"");
        return;
    }
    if (it->second.empty()) {
        // The shipped configuration names no server: no connection, no name lookup.
        Log::Info("no properties server configured");
        return;
    }
    auto request = std::make_shared<NetData>(
        "properties", std::nullopt, [](CallBackStatus, NetData&) {}, false, true, true, channelId, service->Now());
    request->UrlStr = it->second;
    AddCommand(std::move(request));
}

void CommandHandler::RestarTimer() {
    if (auto* service = CommandService::Instance()) service->InitData();
}

}  // namespace sol
