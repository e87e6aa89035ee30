#pragma once
/// The dispatcher of the server protocol. It takes requests, refuses duplicates, sends them
/// through the transport and keeps them until their reply; the replies are matched on a
/// looping timer every 1/60 s of game time, so a paused game answers nothing, decoded by the
/// installed decoder and answered once through each request's callback. A request left
/// without a reply fails once it is older than the web-request time-out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Timers.h"
#include "framework/online/NetData.h"

namespace sol {

class Timers;
class NetService;

/// The replaceable reply decoder.
class CommandDelegate {
public:
    virtual ~CommandDelegate() = default;
    /// Nothing is kept in step with the server here; a decoder that does so overrides this.
    virtual void UpdateDataToServer(const Value& mode, bool toServer) {
        (void)mode;
        (void)toServer;
    }
    /// Decodes a successful reply's data text into the request's ResponseData.
    virtual void ExecuteCommand(NetData& request, const std::string& data);
    /// No request is made from a pushed event here, so the answer is none.
    virtual std::shared_ptr<NetData> CreateNetData(const std::string& eventName, const std::string& data) {
        (void)eventName;
        (void)data;
        return nullptr;
    }
    virtual void AddCommand(std::shared_ptr<NetData> request);
    /// Runs after a failed request's callback; the request's own callback has already told
    /// its caller, so the base does nothing more.
    virtual void ErrorCommand(NetData& request) { (void)request; }

    /// The installed decoder; none until one is installed.
    inline static CommandDelegate* Delegate = nullptr;
};

/// The hook of a socket transport; none is installed in this game.
class QXSocketInterface {
public:
    virtual ~QXSocketInterface() = default;
    /// Without a transport the request goes nowhere.
    virtual void SendMsg(NetData& request) { (void)request; }
    inline static QXSocketInterface* Delegate = nullptr;
};

class CommandService {
public:
    /// The window of the duplicate test, in milliseconds.
    static constexpr std::int64_t Timeout = 5000;

    /// Registers the dispatch timer.
    CommandService(NetService& net, Timers& timers, std::function<std::int64_t()> nowMillis);
    ~CommandService();
    CommandService(const CommandService&) = delete;
    CommandService& operator=(const CommandService&) = delete;

    /// The process's service. The platform makes it at start-up rather than at the first
    /// request, as the transport and the clock it needs are made there; tests make their own.
    static CommandService* Instance() { return sInstance; }

    void AddCommand(std::shared_ptr<NetData> request) { AddExecuteCommand(std::move(request)); }
    void AddExecuteCommand(std::shared_ptr<NetData> request);
    /// Queues a reply text for the next dispatch; empty texts are ignored.
    void AddExecuteCommand(std::string reply);
    void RemoveCommand(const NetData& request);
    /// One dispatch run: answers every queued reply, then fails at most one timed-out request.
    void ExecuteCommand();
    /// Registers one more dispatch timer.
    void InitData();

    static std::string GetKey(const NetData& request);
    std::size_t PendingCount() const { return mCommandList.size(); }
    std::int64_t Now() const { return mNowMillis(); }
    NetService& Net() { return mNet; }

private:
    void Answer(const std::string& text);
    void Fail(std::shared_ptr<NetData> request, int errorCode);
    /// Runs the request's callback, guarded.
    static void Call(NetData& request, CallBackStatus status);
    /// Makes the dispatch timers quiet while there is nothing to dispatch, loud once there is.
    void Quieten();

    NetService& mNet;
    Timers& mTimers;
    std::function<std::int64_t()> mNowMillis;
    std::vector<std::string> mCommands;
    OrderedMap<std::string, std::shared_ptr<NetData>> mCommandList;
    std::vector<TimerId> mTimerIds;
    bool mQuiet = false;
    inline static CommandService* sInstance = nullptr;
};

/// The game's decoder: replies are kept as their data text. It installs itself and sends
/// the start-up "properties" request.
class CommandHandler : public CommandDelegate {
public:
    static CommandHandler& Instance();
    void ExecuteCommand(NetData& request, const std::string& data) override;
    void AddCommand(std::shared_ptr<NetData> request) override;
    /// A socket request for the command with the data.
    void AddCommand(const std::string& command, std::optional<Value> data);
    /// Sends "properties" to the "CommonUrl" address ("CommoTestUrl" when testing); with no
    /// address configured nothing is sent.
    void TestProperties(const std::string& channelId);
    /// Registers one more dispatch timer.
    void RestarTimer();

private:
    CommandHandler() = default;
};

}  // namespace sol
