/*
 * Holds stored values in memory and keeps a list of the keys written, in order and with repeats.
 */
#include "platform/store/MemoryStore.h"

namespace cf {

StoredValue MemoryStore::read(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::nullopt : it->second;
}

StoredValue MemoryStore::apply(StoreWrite write) {
    // The result depends on the current value; an empty one erases the key.
    StoredValue after = applied(readable(read(write.key)), write);
    if (after) values_[write.key] = after;
    else values_.erase(write.key);
    // Moved last, since the lines above still need the key.
    writtenKeys_.push_back(std::move(write.key));
    return after;
}

}  // namespace cf
