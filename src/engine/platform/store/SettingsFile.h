#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace cf {

constexpr const char* settingsFileName = "settings.sqlite";

struct CloseSqliteConnection {
    void operator()(sqlite3* db) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, CloseSqliteConnection>;

// The settings database a launch works on, found or made in the data folder.
struct OpenedSettings {
    SqliteConnection db;         // null only when not even memory could be had
    std::filesystem::path file;  // the settings file; empty when none was found or made
    bool persistent = false;     // false: changes live in memory for this launch
    std::string message;         // one line on what happened; empty when all went as expected
};

// Opens settings.sqlite in `dataDir`, checking it before anything writes to
// it. A damaged or foreign file is moved aside (never deleted) and a fresh
// one is made; a new file appears complete or not at all, so a second copy
// of the game starting at the same moment never takes it for damage. A file
// that may not be written is read into memory and its values are used.
OpenedSettings openSettingsFile(const std::filesystem::path& dataDir);

// Moves a damaged database file and its journals aside, to
// `<file>.bad-YYYYMMDD-HHMMSS`, all together or not at all; the new name, or
// nothing with the reason in `error`.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

// A database in memory with the settings tables; null when out of memory.
SqliteConnection settingsInMemory();

// The same connection settings wherever a settings file is opened: WAL, and
// commits that survive a crash of the game.
int applyConnectionSettings(sqlite3* db);

}  // namespace cf
