#pragma once
/// The game's broadcast messages: a channel id, a type text and an optional payload, delivered
/// at the framework's next update to every handler of the channel in subscription order. A
/// notification posted while handlers run is delivered in the same pass. Records are pooled
/// and cleared after delivery, so handlers copy what they keep.
#include <string>
#include <string_view>

#include "base/Value.h"
#include "services/event/EventHandler.h"

namespace sol {

class QXEventArgs : public GameEventArgs {
public:
    QXEventArgs() = default;
    explicit QXEventArgs(std::string eventType) : mEventType(std::move(eventType)) {}
    QXEventArgs(int eventId, std::string eventType, Value userData)
        : m_eventId(eventId), mUserData(std::move(userData)), mEventType(std::move(eventType)) {}

    /// A record from the pool with these fields.
    static std::unique_ptr<QXEventArgs> Create(int eventId, std::string_view eventType, Value userData = {});
    void RestStatus(int eventId, std::string_view eventType, Value userData);
    static int GetEventId(int myEventId) { return myEventId; }
    int Id() const override { return GetEventId(m_eventId); }
    const Value& UserData() const { return mUserData; }
    void SetUserData(Value value) { mUserData = std::move(value); }
    const std::string& EventType() const { return mEventType; }
    void SetEventType(std::string type) { mEventType = std::move(type); }
    void Clear() override;

private:
    int m_eventId = 0;
    Value mUserData;
    std::string mEventType;
};

class QXNotification {
public:
    /// Subscribes unless the handler is already on the channel.
    static void AddNotification(int eventId, const EventHandler& handler);
    static void SubscribeNotification(int eventId, const EventHandler& handler) { AddNotification(eventId, handler); }
    /// Unsubscribes when the handler is on the channel; nothing once the event component is gone.
    static void RemoveNotification(int eventId, const EventHandler& handler);
    static void UnsubscribeNotification(int eventId, const EventHandler& handler) {
        RemoveNotification(eventId, handler);
    }
    /// Queues the notification for the next update and returns at once.
    static void Push(const void* sender, int eventId, std::string_view key, Value userData = {});
    /// Delivers the notification before returning.
    static void PushNow(const void* sender, int eventId, std::string_view key, Value userData = {});
};

}  // namespace sol
