#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: a default Ref resolves to null
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

void ObjectTable::Register(Object& obj) {
    Table& t = TheTable();
    uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& s = t.slots[slot];
    s.object = &obj;
    ++s.generation;
    obj._slot = slot;
    obj._generation = s.generation;
    obj._instanceId = t.nextInstanceId++;
}

void ObjectTable::Unregister(Object& obj) {
    Table& t = TheTable();
    if (obj._slot == 0 || obj._slot >= t.slots.size()) return;
    Slot& s = t.slots[obj._slot];
    if (s.object != &obj) return;
    s.object = nullptr;
    ++s.generation;  // every Ref to the old generation is now empty
    t.freeSlots.push_back(obj._slot);
}

Object* ObjectTable::Resolve(uint32_t slot, uint32_t generation) {
    // A reference never set (or reset) needs no look at the table: many are looked at each frame.
    if (slot == 0) return nullptr;
    const Table& t = TheTable();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
