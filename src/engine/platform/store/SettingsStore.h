#pragma once

#include "platform/store/StoreWrite.h"

#include <map>
#include <string>

namespace cf {

// The persistent player state: string keys holding either an int or a string.
// A key holds one kind at a time; writing the other kind replaces it. Reading
// a missing key, or a key of the other kind, gives 0 or "" so that a first
// launch and a damaged value look the same to the game. A stored text that is
// not UTF-8 was not written by the game and reads as missing too.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    int getInt(const std::string& key) const;
    std::string getString(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);

    // Adds `delta` to the int under `key` (missing or a string counts as 0) in
    // one step with what is stored, so that two running copies of the game
    // both keep their additions. The sum stops at the ends of the int range.
    // Returns the value now stored.
    int addInt(const std::string& key, int delta);
    // Writes `value` only where the key holds no int or a smaller one, so a
    // best score only ever rises, whatever another running copy wrote in the
    // meantime. Returns the value now stored.
    int setIntIfGreater(const std::string& key, int value);

    // Writes that had to wait for another program's lock are tried again,
    // without waiting. Called once a frame.
    virtual void retryWaitingWrites() {}
    // Some write waits to be tried again.
    virtual bool hasWaitingWrites() const { return false; }

    // Everything stored, by kind, for the state dump. Texts come as stored,
    // even when they are not UTF-8.
    std::map<std::string, int> allInts() const;
    std::map<std::string, std::string> allStrings() const;

protected:
    // What a store does: one key as stored, every key, one change (giving
    // back what the key then holds).
    virtual StoredValue read(const std::string& key) const = 0;
    virtual std::map<std::string, StoredValue> readAll() const = 0;
    virtual StoredValue apply(StoreWrite write) = 0;
};

}  // namespace cf
