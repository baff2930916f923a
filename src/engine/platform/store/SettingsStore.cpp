/*
 * Turns each typed getter and setter into a call on the virtual operations: reads narrow what read
 * or readAll gives to the kind asked for, and changes go to apply as one StoreWrite.
 */
#include "platform/store/SettingsStore.h"

namespace cf {

int SettingsStore::getInt(const std::string& key) const { return intOf(readable(read(key))); }
std::string SettingsStore::getString(const std::string& key) const { return stringOf(readable(read(key))); }
bool SettingsStore::hasKey(const std::string& key) const { return readable(read(key)).has_value(); }

void SettingsStore::setInt(const std::string& key, int value) { apply({StoreWrite::Kind::SetInt, key, value}); }

void SettingsStore::setString(const std::string& key, const std::string& value) {
    apply({StoreWrite::Kind::SetString, key, 0, value});
}

void SettingsStore::deleteKey(const std::string& key) { apply({StoreWrite::Kind::Delete, key}); }

int SettingsStore::addInt(const std::string& key, int delta) {
    return intOf(apply({StoreWrite::Kind::AddInt, key, delta}));
}

int SettingsStore::setIntIfGreater(const std::string& key, int value) {
    // With 9 stored and 5 passed, SqliteStore's apply gives back 9, so the result can differ from
    // the argument.
    return intOf(apply({StoreWrite::Kind::RaiseInt, key, value}));
}

std::map<std::string, int> SettingsStore::allInts() const { return intsOf(readAll()); }
std::map<std::string, std::string> SettingsStore::allStrings() const { return stringsOf(readAll()); }

}  // namespace cf
