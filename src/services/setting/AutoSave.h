#pragma once
/// When the stores are written: each changed store once the game has been at rest for 2 s
/// after its last change, and at the latest 10 s after its first unsaved change; every store at
/// pause and at quit. The frame loop drives it.
///
/// A running game's saves are written on a worker thread from a snapshot taken in the frame
/// (DurableStore::BeginSave), so that no frame waits for the disk to confirm a write; the
/// store counts as saved once it has. Pause and quit wait for a write under way and then
/// write in place.
#include <vector>

#include "services/setting/DurableStore.h"

namespace sol {

class AutoSave {
public:
    static constexpr double kRestSeconds = 2.0;
    static constexpr double kLatestSeconds = 10.0;

    /// The store must outlive the saver.
    void Track(DurableStore& store);
    /// Once a frame: `now` in real seconds, `atRest` when the frame changed nothing on screen.
    void Update(double now, bool atRest);
    /// Writes every dirty store now (pause and quit, after the quit handlers).
    void SaveAll();

private:
    struct Watch {
        DurableStore* store;
        std::uint64_t seen = 0;
        double firstChange = -1;
        double lastChange = -1;
    };
    std::vector<Watch> mWatches;
};

}  // namespace sol
