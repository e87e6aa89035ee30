#pragma once
/// The base of a framework event record type: its event id is its own, handed out on first use.
/// Ids of framework event types start at 1 << 20, away from the game's notification channels.
#include "services/event/GameEventArgs.h"

namespace sol {

namespace detail {
int NextFrameworkEventId();
}

template <class Derived>
class EventArgsOf : public GameEventArgs {
public:
    static int EventId() {
        static const int id = detail::NextFrameworkEventId();
        return id;
    }
    int Id() const override { return EventId(); }
    /// A record from the pool.
    static std::unique_ptr<Derived> Create() { return ReferencePool::Acquire<Derived>(); }
};

}  // namespace sol
