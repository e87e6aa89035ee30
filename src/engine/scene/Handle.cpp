/*
 * Keeps the table that turns a handle's slot and generation back into a live object. Slots are
 * reused, and each reuse raises the generation, so a handle to the former occupant no longer
 * matches.
 */
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace sol::detail {
namespace {

struct Slot {
    Tracked* item = nullptr;
    std::uint32_t generation = 0;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default handle names nothing
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

std::uint32_t AcquireSlot(Tracked* item, std::uint32_t& generation) {
    auto& table = Table();
    std::uint32_t slot;
    if (!table.free.empty()) {
        slot = table.free.back();
        table.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    // Taken after the push_back, which may move the slots.
    auto& entry = table.slots[slot];
    entry.item = item;
    // A slot last used at generation 1 comes back at 2, so older handles to it fail. A wrap to 0
    // is skipped, since 0 marks an empty handle.
    if (++entry.generation == 0) entry.generation = 1;
    generation = entry.generation;
    return slot;
}

void ReleaseSlot(std::uint32_t slot) {
    auto& table = Table();
    if (slot == 0 || slot >= table.slots.size()) return;
    // The generation stays until AcquireSlot raises it; meanwhile the null item makes lookups
    // fail.
    table.slots[slot].item = nullptr;
    table.free.push_back(slot);
}

Tracked* LookupSlot(std::uint32_t slot, std::uint32_t generation) {
    auto& table = Table();
    if (slot == 0 || slot >= table.slots.size()) return nullptr;
    const auto& entry = table.slots[slot];
    return entry.generation == generation ? entry.item : nullptr;
}

void ThrowDeadHandle(const char* what) { throw HandleError(std::string("handle used after its target was ") + what); }

}  // namespace sol::detail
