#pragma once
/// The event service: handlers subscribe to an event id; a fired record is queued and handed to
/// every handler of its id at the next update, in subscription order. Records fired while the
/// queue is being delivered join its end and are delivered in the same pass.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "services/event/EventHandler.h"

namespace sol {

class EventComponent {
public:
    EventComponent() = default;
    EventComponent(const EventComponent&) = delete;
    EventComponent& operator=(const EventComponent&) = delete;

    /// Throws StateError "Event '<id>' not allow duplicate handler." for a handler already there.
    void Subscribe(int id, EventHandler handler);
    /// False when the handler was not subscribed. Safe during delivery: a removed handler that
    /// has not run yet in this pass does not run.
    bool Unsubscribe(int id, const EventHandler& handler);
    bool Check(int id, const EventHandler& handler) const;
    std::size_t Count(int id) const;

    /// Queues the record; its handlers run at the next update.
    void Fire(const void* sender, std::unique_ptr<GameEventArgs> args);
    /// Runs the handlers now; they have all run when it returns.
    void FireNow(const void* sender, std::unique_ptr<GameEventArgs> args);
    /// Delivers everything queued, including what the handlers fire meanwhile. A handler that
    /// throws is logged and the others still run.
    void Update();

private:
    struct Entry {
        EventHandler handler;
        bool removed = false;
    };
    void Deliver(const void* sender, std::unique_ptr<GameEventArgs> args);

    std::map<int, std::vector<std::shared_ptr<Entry>>> mHandlers;
    std::deque<std::pair<const void*, std::unique_ptr<GameEventArgs>>> mQueue;
};

}  // namespace sol
