#pragma once
/// Recycled records: a released record is cleared and handed out again by the next acquire,
/// so that events and queue entries posted every frame allocate nothing once warm.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sol {

/// What a pooled record offers the pool: a reset to its empty state.
class Reference {
public:
    virtual ~Reference() = default;
    virtual void Clear() = 0;
};

class ReferencePool {
public:
    /// A cleared record of type T, recycled when one is free.
    template <class T>
    static std::unique_ptr<T> Acquire() {
        auto& free = Free(typeid(T));
        if (free.empty()) return std::make_unique<T>();
        std::unique_ptr<Reference> item = std::move(free.back());
        free.pop_back();
        return std::unique_ptr<T>(static_cast<T*>(item.release()));
    }
    /// Clears the record and keeps it for the next acquire of its exact type.
    static void Release(std::unique_ptr<Reference> item);

private:
    static std::vector<std::unique_ptr<Reference>>& Free(std::type_index type);
};

}  // namespace sol
