#pragma once

#include "platform/store/SettingsStore.h"

#include <map>
#include <string>
#include <vector>

namespace cf {

// Settings kept in memory only, for tests and headless runs. It also keeps
// the order of the keys that were written or deleted, so a test can see that
// a change reached the store at once.
class MemoryStore final : public SettingsStore {
public:
    // Keys in the order of every call that writes or deletes.
    const std::vector<std::string>& writtenKeys() const { return writtenKeys_; }

protected:
    StoredValue read(const std::string& key) const override;
    std::map<std::string, StoredValue> readAll() const override { return values_; }
    StoredValue apply(StoreWrite write) override;

private:
    std::map<std::string, StoredValue> values_;
    std::vector<std::string> writtenKeys_;
};

}  // namespace cf
