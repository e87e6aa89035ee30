/*
 * Passes the static notification calls on to the one event component, wrapping each posted message
 * in a pooled record. Both posting calls fill the record through Create and hand over its
 * ownership; they differ only in calling Fire or FireNow. Adding and posting throw StateError
 * while no component is registered.
 */
#include "framework/core/QXNotification.h"

#include "base/Error.h"
#include "framework/core/GameEntryBase.h"
#include "services/event/EventComponent.h"

namespace sol {
namespace {
EventComponent& Events() {
    if (!GameEntryBase::Event) throw StateError("the event component is not registered");
    return *GameEntryBase::Event;
}
}  // namespace

std::unique_ptr<QXEventArgs> QXEventArgs::Create(int eventId, std::string_view eventType, Value userData) {
    auto args = ReferencePool::Acquire<QXEventArgs>();
    args->RestStatus(eventId, eventType, std::move(userData));
    return args;
}

// Overwrites all three fields, so nothing from a record's earlier use shows through.
void QXEventArgs::RestStatus(int eventId, std::string_view eventType, Value userData) {
    mEventType = std::string(eventType);
    mUserData = std::move(userData);
    m_eventId = eventId;
}

// Drops the payload as well, so an idle record does not hold on to it.
void QXEventArgs::Clear() {
    m_eventId = 0;
    mUserData = Value();
    mEventType.clear();
}

void QXNotification::AddNotification(int eventId, const EventHandler& handler) {
    // Skipping a repeated add means one removal undoes however many adds were made here.
    if (!Events().Check(eventId, handler)) Events().Subscribe(eventId, handler);
}

void QXNotification::RemoveNotification(int eventId, const EventHandler& handler) {
    // At shut-down the event component may go before the objects that listened: its
    // subscriptions went with it, so there is nothing left to remove.
    if (!GameEntryBase::Event) return;
    if (Events().Check(eventId, handler)) Events().Unsubscribe(eventId, handler);
}

void QXNotification::Push(const void* sender, int eventId, std::string_view key, Value userData) {
    Events().Fire(sender, QXEventArgs::Create(eventId, key, std::move(userData)));
}

void QXNotification::PushNow(const void* sender, int eventId, std::string_view key, Value userData) {
    Events().FireNow(sender, QXEventArgs::Create(eventId, key, std::move(userData)));
}

}  // namespace sol
