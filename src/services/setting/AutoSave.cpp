#include "services/setting/AutoSave.h"

#include <string>

#include "base/Log.h"

namespace sol {

void AutoSave::Track(DurableStore& store) { mWatches.push_back(Watch{&store, store.SavedCount()}); }

void AutoSave::Update(double now, bool atRest) {
    for (auto& watch : mWatches) {
        auto* store = watch.store;
        // One write of a store at a time; what changes meanwhile waits for the next.
        std::string error;
        if (store->WriteUnderWay(&error)) continue;
        if (!error.empty()) {
            Log::Warning("a store was not saved: " + error);
            // A failed write is tried again after the same waits, not every frame.
            watch.firstChange = watch.lastChange = now;
        }
        if (!store->IsDirty()) {
            watch.firstChange = -1;
            watch.seen = store->ChangeCount();
            continue;
        }
        if (watch.firstChange < 0) watch.firstChange = now;
        if (watch.lastChange < 0 || store->ChangeCount() != watch.seen) {
            watch.seen = store->ChangeCount();
            watch.lastChange = now;
        }
        bool rested = atRest && now - watch.lastChange >= kRestSeconds;
        bool overdue = now - watch.firstChange >= kLatestSeconds;
        if (!rested && !overdue) continue;
        if (store->BeginSave()) {
            watch.firstChange = -1;
        } else if (store->Save()) {
            watch.firstChange = -1;
        } else {
            // A failed write is tried again after the same waits, not every frame.
            watch.firstChange = watch.lastChange = now;
        }
    }
}

void AutoSave::SaveAll() {
    for (auto& watch : mWatches) {
        watch.store->FinishWrite();
        if (watch.store->IsDirty() && watch.store->Save()) watch.firstChange = -1;
    }
}

}  // namespace sol
