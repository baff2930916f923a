/*
 * Keeps objects in numbered slots and reuses the most recently freed slot first, telling its
 * successive tenants apart by generation.
 */
#include "platform/Ref.h"

#include "platform/GameObject.h"

namespace cf {

ObjectTable::ObjectTable() = default;
ObjectTable::~ObjectTable() = default;

ObjectId ObjectTable::add(std::unique_ptr<GameObject> obj) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = std::move(obj);
    return {index, slots_[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    // An id that is stale or was never given out is ignored, so a second removal cannot free the
    // slot's next tenant.
    if (!find(id)) return;
    Slot& s = slots_[id.index];
    auto dying = std::move(s.object);  // freed after the slot reads empty
    ++s.generation;
    free_.push_back(id.index);
}

}  // namespace cf
