/*
 * Keeps settings in one map whose values are either an int or a string. Setters and deletes change
 * the map, then append the key to a log that reads never touch; getters and the by-kind listings
 * go by the kind a key holds now.
 */
#include "platform/store/MemoryStore.h"

namespace cf {

int MemoryStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* value = std::get_if<int>(&it->second);
    // get_if gives null when the key holds a string, so a stored "12" reads as 0, not 12.
    return value ? *value : 0;
}

std::string MemoryStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string{};
}

void MemoryStore::setInt(const std::string& key, int value) {
    // Assignment replaces a string held before, so getString on this key then gives "".
    values_[key] = value;
    writtenKeys_.push_back(key);
}

void MemoryStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    writtenKeys_.push_back(key);
}

bool MemoryStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void MemoryStore::deleteKey(const std::string& key) {
    values_.erase(key);
    // Logged even when the key was absent and erase removed nothing.
    writtenKeys_.push_back(key);
}

std::map<std::string, int> MemoryStore::allInts() const {
    std::map<std::string, int> result;
    for (const auto& [key, value] : values_)
        if (const int* number = std::get_if<int>(&value)) result.emplace(key, *number);
    return result;
}

std::map<std::string, std::string> MemoryStore::allStrings() const {
    std::map<std::string, std::string> result;
    for (const auto& [key, value] : values_)
        if (const std::string* text = std::get_if<std::string>(&value)) result.emplace(key, *text);
    return result;
}

} // namespace cf
