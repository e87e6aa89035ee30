#pragma once
/// A list of listeners called together: a button's click, a toggle's change, a clip's end.
/// A listener added with an owner is skipped, and dropped, once the owner is destroyed, so a
/// lambda that captured a component never runs after it. Each call is guarded: one listener
/// that throws does not keep the next from running.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/scene/Handle.h"

namespace sol {

struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

template <class... A>
class Event {
public:
    using Listener = std::function<void(A...)>;

    ListenerId Add(Listener listener) { return Push(std::move(listener), {}, false); }
    ListenerId Add(Tracked& owner, Listener listener) {
        return Push(std::move(listener), Handle<Tracked>(owner), true);
    }
    void Remove(ListenerId id) {
        for (auto& entry : mEntries) {
            if (entry.id == id) entry.removed = true;
        }
        Compact();
    }
    void Clear() {
        for (auto& entry : mEntries)
            entry.removed = true;
        Compact();
    }
    bool Empty() const {
        for (const auto& entry : mEntries) {
            if (!entry.removed && (!entry.owned || entry.owner)) return false;
        }
        return true;
    }

    /// Calls every listener in the order added. Listeners added during the call wait for the
    /// next one; listeners removed during it are not called.
    void Invoke(A... args) {
        ++mDepth;
        const std::size_t count = mEntries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (mEntries[i].removed) continue;
            if (mEntries[i].owned && !mEntries[i].owner) {
                mEntries[i].removed = true;
                continue;
            }
            Listener listener = mEntries[i].listener;  // the list may grow while it runs
            Guarded("event listener", [&] { listener(args...); });
        }
        --mDepth;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        Handle<Tracked> owner;
        bool owned;
        bool removed;
    };
    ListenerId Push(Listener listener, Handle<Tracked> owner, bool owned) {
        ListenerId id{mNext++};
        mEntries.push_back({id, std::move(listener), owner, owned, false});
        return id;
    }
    void Compact() {
        if (mDepth == 0) std::erase_if(mEntries, [](const Entry& e) { return e.removed; });
    }
    std::vector<Entry> mEntries;
    std::uint64_t mNext = 1;
    int mDepth = 0;
};

}  // namespace sol
