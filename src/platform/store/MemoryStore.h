#pragma once

#include "platform/store/SettingsStore.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace cf {

// Settings kept in memory only, for tests and headless runs. It also keeps
// the order of the keys that were written or deleted, so a test can see that
// a change reached the store at once.
class MemoryStore final : public SettingsStore {
public:
    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    std::map<std::string, int> allInts() const override;
    std::map<std::string, std::string> allStrings() const override;

    // Keys in the order of every setInt, setString and deleteKey call.
    const std::vector<std::string>& writtenKeys() const { return writtenKeys_; }
    void clearWrittenKeys() { writtenKeys_.clear(); }

private:
    std::map<std::string, std::variant<int, std::string>> values_;
    std::vector<std::string> writtenKeys_;
};

} // namespace cf
