#pragma once
/// A store kept in memory and written to disk on request. The auto-saver watches its change
/// count to decide when to write it. A store that can give a snapshot of itself may also be
/// written on a worker thread, so that the frame that decides to save does not wait for the
/// disk; a save in place waits for such a write first, so that writes land in order.
#include <cstdint>
#include <future>
#include <optional>
#include <string>

namespace sol {

/// What a save of a store writes, taken on the frame thread so that another thread can
/// write it: the file, its whole new contents, and the change count they hold.
struct StoreSnapshot {
    std::string path;
    std::string bytes;
    std::uint64_t count = 0;
};

class DurableStore {
public:
    virtual ~DurableStore() = default;
    /// Grows with every change; a store is dirty while it differs from the last saved count.
    virtual std::uint64_t ChangeCount() const = 0;
    virtual std::uint64_t SavedCount() const = 0;
    /// Writes the store; false when the write failed (the store stays dirty). Implementations
    /// call FinishWrite first.
    virtual bool Save() = 0;
    bool IsDirty() const { return ChangeCount() != SavedCount(); }

    /// Starts writing a snapshot of the store on a worker thread; the store counts as saved
    /// up to it once the write has reached the disk. False when the store gives no snapshots
    /// or no thread could be had: then only Save writes it.
    bool BeginSave();
    /// Whether a write begun is still under way. Once it has finished its answer is taken
    /// in: the store is saved up to its snapshot, or `error` (when given) hears why not.
    bool WriteUnderWay(std::string* error = nullptr);
    /// Waits for a write under way and takes in its answer.
    void FinishWrite(std::string* error = nullptr);

protected:
    /// The store as its file should hold it now; none for a store that only saves in place.
    virtual std::optional<StoreSnapshot> Snapshot() const { return std::nullopt; }
    /// A snapshot of this many changes reached the disk.
    virtual void MarkSaved(std::uint64_t) {}

private:
    void TakeAnswer(std::string* error);
    std::future<std::string> mWriting;
    std::uint64_t mWritingCount = 0;
};

}  // namespace sol
