#pragma once
/// A store kept in memory and written to disk on request. The auto-saver watches its change
/// count to decide when to write it.
#include <cstdint>

namespace sol {

class DurableStore {
public:
    virtual ~DurableStore() = default;
    /// Grows with every change; a store is dirty while it differs from the last saved count.
    virtual std::uint64_t ChangeCount() const = 0;
    virtual std::uint64_t SavedCount() const = 0;
    /// Writes the store; false when the write failed (the store stays dirty).
    virtual bool Save() = 0;
    bool IsDirty() const { return ChangeCount() != SavedCount(); }
};

}  // namespace sol
