#pragma once
/// Emptied lists kept per element type for reuse, so that short working lists do not allocate.
/// The last list given back is the first handed out. A list must not be given back twice.
/// `ListPool<T>` is the one entry point: naming the element type picks its pool, so no untyped
/// front that forwards to it is needed.
#include <vector>

namespace sol {

template <class T>
class ListPool {
public:
    static std::size_t Count() { return Pool().size(); }
    static std::vector<T> Spawn() {
        if (Pool().empty()) return {};
        std::vector<T> list = std::move(Pool().back());
        Pool().pop_back();
        return list;
    }
    /// Keeps the list, emptied; its capacity stays.
    static void Despawn(std::vector<T>&& list) {
        list.clear();
        Pool().push_back(std::move(list));
    }
    static void Recycle() { Pool().clear(); }

private:
    static std::vector<std::vector<T>>& Pool() {
        static std::vector<std::vector<T>> pool;
        return pool;
    }
};

}  // namespace sol
