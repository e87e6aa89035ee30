/*
 * Keeps a list of entries per event id and a queue of fired records. Fire leaves a record for
 * Update, FireNow skips the queue, and both end in Deliver, which runs the handlers and gives the
 * record back to the pool. Entries are shared pointers so that a running delivery sees the removed
 * flag Unsubscribe sets.
 */
#include "services/event/EventComponent.h"

#include <algorithm>

#include "base/Log.h"

namespace sol {

void EventComponent::Subscribe(int id, EventHandler handler) {
    if (Check(id, handler)) throw StateError("Event '" + std::to_string(id) + "' not allow duplicate handler.");
    mHandlers[id].push_back(std::make_shared<Entry>(Entry{std::move(handler)}));
}

bool EventComponent::Unsubscribe(int id, const EventHandler& handler) {
    auto it = mHandlers.find(id);
    if (it == mHandlers.end()) return false;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->handler == handler; });
    if (found == list.end()) return false;
    (*found)->removed = true;
    list.erase(found);
    return true;
}

bool EventComponent::Check(int id, const EventHandler& handler) const {
    auto it = mHandlers.find(id);
    if (it == mHandlers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](auto& e) { return e->handler == handler; });
}

std::size_t EventComponent::Count(int id) const {
    auto it = mHandlers.find(id);
    return it == mHandlers.end() ? 0 : it->second.size();
}

void EventComponent::Fire(const void* sender, std::unique_ptr<GameEventArgs> args) {
    if (!args) return;
    mQueue.emplace_back(sender, std::move(args));
}

void EventComponent::FireNow(const void* sender, std::unique_ptr<GameEventArgs> args) {
    if (args) Deliver(sender, std::move(args));
}

void EventComponent::Update() {
    while (!mQueue.empty()) {
        // The record leaves the queue before delivery, since handlers may push new ones meanwhile.
        auto [sender, args] = std::move(mQueue.front());
        mQueue.pop_front();
        Deliver(sender, std::move(args));
    }
}

void EventComponent::Deliver(const void* sender, std::unique_ptr<GameEventArgs> args) {
    auto it = mHandlers.find(args->Id());
    if (it != mHandlers.end()) {
        // A snapshot, so that handlers may subscribe and unsubscribe while it runs.
        auto snapshot = it->second;
        for (auto& entry : snapshot) {
            // With handlers A, B and C, if A unsubscribes B, the snapshot still holds B but its
            // flag is set, so only A and C run. A handler subscribed meanwhile is not in the
            // snapshot and waits for the next record.
            if (entry->removed) continue;
            Guarded("event", [&] { entry->handler(sender, *args); });
        }
    }
    // Reached for a record without handlers too.
    ReferencePool::Release(std::move(args));
}

}  // namespace sol
