#pragma once

#include <map>
#include <string>

namespace cf {

// The persistent player state: string keys holding either an int or a string.
// A key holds one kind at a time; writing the other kind replaces it. Reading
// a missing key, or a key of the other kind, gives 0 or "" so that a first
// launch and a damaged value look the same to the game.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int getInt(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;

    // Everything stored, by kind, for the state dump.
    virtual std::map<std::string, int> allInts() const = 0;
    virtual std::map<std::string, std::string> allStrings() const = 0;
};

} // namespace cf
