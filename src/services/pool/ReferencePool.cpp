/*
 * Holds the free lists behind the record pool, one list for each concrete record type.
 */
#include "services/pool/ReferencePool.h"

namespace sol {
namespace {
std::unordered_map<std::type_index, std::vector<std::unique_ptr<Reference>>>& Table() {
    static std::unordered_map<std::type_index, std::vector<std::unique_ptr<Reference>>> table;
    return table;
}
}  // namespace

void ReferencePool::Release(std::unique_ptr<Reference> item) {
    if (!item) return;
    item->Clear();
    // The dynamic type picks the list, so a record released as a plain Reference is found again by
    // Acquire of its own type.
    auto& free = Free(typeid(*item));
    free.push_back(std::move(item));
}

std::vector<std::unique_ptr<Reference>>& ReferencePool::Free(std::type_index type) { return Table()[type]; }

}  // namespace sol
