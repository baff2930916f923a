#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace cf {

// What one key holds: nothing, an int or a string.
using StoredValue = std::optional<std::variant<int, std::string>>;

// One change to one key. Every store applies changes by the same rules, so a
// change that has to wait for the file reads the same as one already written.
struct StoreWrite {
    enum class Kind { SetInt, SetString, AddInt, RaiseInt, Delete };
    Kind kind;
    std::string key;
    int number = 0;
    std::string text = {};
};

// What the key holds after `write`, given what it held before.
StoredValue applied(const StoredValue& before, const StoreWrite& write);

// The game's view of a stored value: an int, a UTF-8 string, or missing.
StoredValue readable(StoredValue value);

int intOf(const StoredValue& value);
std::string stringOf(const StoredValue& value);

// Splits a store's contents by kind, for the state dump.
std::map<std::string, int> intsOf(const std::map<std::string, StoredValue>& values);
std::map<std::string, std::string> stringsOf(const std::map<std::string, StoredValue>& values);

}  // namespace cf
