#include "platform/store/SettingsFile.h"

#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace cf {

namespace {

constexpr int schemaVersion = 1;
// Opening happens before the first frame, so it may wait out another running
// copy of the game that is writing a value.
constexpr int openingBusyTimeoutMs = 2000;

// Both tables are created in one transaction, so a store either has the
// version row or was never finished. A zero-byte or foreign file has no
// version row and is recognised by that.
std::string createSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE IF NOT EXISTS meta("
           " name TEXT PRIMARY KEY NOT NULL,"
           " value INTEGER NOT NULL);"
           "INSERT OR IGNORE INTO meta(name, value) VALUES('schema_version', " +
           std::to_string(schemaVersion) +
           ");"
           // Exactly one of the two value columns is set: the kind of the key.
           "CREATE TABLE IF NOT EXISTS settings("
           " key TEXT PRIMARY KEY NOT NULL,"
           " int_value INTEGER,"
           " text_value TEXT,"
           " CHECK ((int_value IS NULL) <> (text_value IS NULL)));"
           "COMMIT;";
}

constexpr const char* memoryOnly = "settings are kept in memory only and will not be saved";

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

const char* const journalSuffixes[] = {"-wal", "-shm", ""};

void removeWithJournals(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : journalSuffixes) fs::remove(withSuffix(file, suffix), ec);
}

// Check reports span several lines and paths may hold anything; the
// message is shown as one line.
std::string singleLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return text;
}

std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A path as an SQLite file URI, every byte that could mean something there
// written as %XX.
std::string fileUri(const fs::path& path, const char* query) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

// The result of looking at a settings file that is already there.
struct Inspection {
    enum class Verdict {
        Good,        // ours and sound: `db` is ready to use
        ReadOnly,    // ours and sound, but it may not be written: `db` reads it
        Bad,         // damaged or not ours: move it aside
        Unavailable  // sound as far as we know, but held by someone else: leave it alone
    };
    Verdict verdict;
    sqlite3* db = nullptr;
    std::string reason;
    int rc = SQLITE_OK;
};

std::string describeFailure(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB: return "is not a database";
        case SQLITE_CORRUPT: return std::string("is corrupt (") + sqlite3_errmsg(db) + ")";
        default: return std::string("could not be read (") + sqlite3_errmsg(db) + ")";
    }
}

Inspection::Verdict verdictFor(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM: return Inspection::Verdict::Unavailable;
        default: return Inspection::Verdict::Bad;
    }
}

Inspection failed(sqlite3* db, int rc, std::string reason) {
    sqlite3_close_v2(db);
    return {verdictFor(rc), nullptr, std::move(reason), rc};
}

Inspection rejected(sqlite3* db, std::string reason) {
    sqlite3_close_v2(db);
    return {Inspection::Verdict::Bad, nullptr, std::move(reason), SQLITE_OK};
}

// Checks an open settings file: sound, ours, of our version and layout.
// Closes `db` unless the file is good.
Inspection examine(sqlite3* db) {
    int rc;
    {
        SqliteStatement check;
        // The full check, indexes against their tables too: a damaged index
        // would give a key one value when looked up and another when listed.
        // A settings file is small enough for it to cost nothing.
        rc = check.prepare(db, "PRAGMA integrity_check(1)");
        if (rc != SQLITE_OK) return failed(db, rc, describeFailure(db, rc));
        auto run = check.run();
        rc = run.step();
        if (rc != SQLITE_ROW) return failed(db, rc, describeFailure(db, rc));
        std::string result = run.columnText(0);
        if (result != "ok") return rejected(db, "is corrupt (" + result + ")");
    }
    {
        SqliteStatement version;
        rc = version.prepare(db, "SELECT value FROM meta WHERE name = 'schema_version'");
        if (rc != SQLITE_OK) {
            if ((rc & 0xff) == SQLITE_ERROR) return rejected(db, "is not a settings database (no version row)");
            return failed(db, rc, describeFailure(db, rc));
        }
        auto run = version.run();
        rc = run.step();
        if (rc == SQLITE_DONE) return rejected(db, "is not a settings database (no version row)");
        if (rc != SQLITE_ROW) return failed(db, rc, describeFailure(db, rc));
        std::int64_t found = run.columnInt(0);
        if (found != schemaVersion)
            return rejected(db, "has settings version " + std::to_string(found) + ", this game reads version " +
                                    std::to_string(schemaVersion));
    }
    {
        SqliteStatement layout;
        rc = layout.prepare(db, "SELECT key, int_value, text_value FROM settings LIMIT 0");
        if ((rc & 0xff) == SQLITE_ERROR) return rejected(db, "is not a settings database (unknown table layout)");
        if (rc != SQLITE_OK) return failed(db, rc, describeFailure(db, rc));
    }
    return {Inspection::Verdict::Good, db, {}, SQLITE_OK};
}

sqlite3* openForInspection(const std::string& name, int flags, int& rc) {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        // Closing the last connection would otherwise fold a journal into a
        // file that we may be about to keep aside as evidence.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, openingBusyTimeoutMs);
    }
    return db;
}

// Looks at an existing file before anything writes to it, so that a bad file
// is moved aside exactly as it was found.
Inspection inspect(const fs::path& file) {
    std::error_code ec;
    // Files are made complete before they get this name, so an empty one was
    // cut short by something else.
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec)
        return {Inspection::Verdict::Bad, nullptr, "is an empty file (0 bytes)"};

    int rc;
    sqlite3* db = openForInspection(file.string(), SQLITE_OPEN_READWRITE, rc);
    if (rc != SQLITE_OK) return failed(db, rc, std::string("could not be opened (") + sqlite3_errstr(rc) + ")");
    if (sqlite3_db_readonly(db, "main") != 1) return examine(db);

    // Write-protected. Where the journal's index cannot be made beside it
    // either, the file is read as it stands on disk.
    Inspection found = examine(db);
    const int code = found.rc & 0xff;
    if (found.verdict != Inspection::Verdict::Good && (code == SQLITE_READONLY || code == SQLITE_CANTOPEN)) {
        db = openForInspection(fileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
        if (rc != SQLITE_OK) return failed(db, rc, std::string("could not be opened (") + sqlite3_errstr(rc) + ")");
        found = examine(db);
    }
    if (found.verdict == Inspection::Verdict::Good) found.verdict = Inspection::Verdict::ReadOnly;
    return found;
}

}  // namespace

// Moves the bad file and its journal files to one timestamped name beside
// it, so that the set can still be opened together later. Either all of them
// move or none does: a journal left behind would be replayed into the new
// file, and a half-moved set would be hard to put back together.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const std::string base = ".bad-" + localTimestamp();
    auto taken = [&](const fs::path& target) {
        for (const char* suffix : journalSuffixes)
            if (pathExists(withSuffix(target, suffix))) return true;
        return false;
    };
    fs::path target = withSuffix(file, base);
    for (int n = 2; taken(target); ++n) target = withSuffix(file, base + "-" + std::to_string(n));

    std::vector<const char*> moved;
    for (const char* suffix : journalSuffixes) {
        const fs::path from = withSuffix(file, suffix);
        if (*suffix && !pathExists(from)) continue;
        std::error_code ec;
        fs::rename(from, withSuffix(target, suffix), ec);
        if (ec) {
            error = quoted(from) + " could not be renamed: " + ec.message();
            for (const char* done : moved) fs::rename(withSuffix(target, done), withSuffix(file, done), ec);
            return std::nullopt;
        }
        moved.push_back(suffix);
    }
    return target;
}

namespace {

int createSchema(sqlite3* db) {
    int rc = sqlite3_exec(db, createSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

enum class Creation { Made, AlreadyThere, Failed };

constexpr const char* kMakingSuffix = ".new-";

// A file being made is named after the process making it; one whose process
// is gone was cut short by a crash and is of no use to anyone.
void removeAbandonedFiles(const fs::path& file) {
    const std::string prefix = file.filename().string() + kMakingSuffix;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

// Makes a complete settings file under a name of its own, then gives it the
// real name in one step that never replaces a file: of two copies of the
// game starting together, one makes the file and the other opens it.
Creation createAtomically(const fs::path& file, std::string& why) {
    static std::atomic<unsigned> serial{0};
    const fs::path temp =
        withSuffix(file, kMakingSuffix + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1)));
    removeWithJournals(temp);
    {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        SqliteConnection db(raw);
        if (rc == SQLITE_OK) rc = applyConnectionSettings(db.get());
        if (rc == SQLITE_OK) rc = createSchema(db.get());
        if (rc != SQLITE_OK) {
            why = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
            db.reset();
            removeWithJournals(temp);
            return Creation::Failed;
        }
        // Closing folds the journal into the file, so the one file is whole.
    }
    int err = 0;
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return Creation::Made;
    err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without that kind of rename: a hard link never
        // replaces a file either.
        if (link(temp.c_str(), file.c_str()) == 0) {
            removeWithJournals(temp);
            return Creation::Made;
        }
        err = errno;
    }
    removeWithJournals(temp);
    if (err == EEXIST) return Creation::AlreadyThere;
    why = std::strerror(err);
    return Creation::Failed;
}

// A copy in memory of a database that may not be written.
SqliteConnection copyInMemory(sqlite3* source) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteConnection copy(raw);
    if (rc != SQLITE_OK) return nullptr;
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source, "main");
    if (!backup) return nullptr;
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? std::move(copy) : nullptr;
}

OpenedSettings inMemory(std::string message) { return {settingsInMemory(), {}, false, std::move(message)}; }

OpenedSettings openOrFallBack(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec)
        return inMemory("Settings folder " + quoted(dataDir) + " could not be created (" + ec.message() +
                        "): " + memoryOnly + ".");

    const fs::path file = dataDir / settingsFileName;
    const std::string name = "Settings file " + quoted(file);
    std::string movedNote;  // what happened to a bad file, when one was found
    // A second round follows a file moved aside; a third covers another copy
    // of the game putting a bad file back in that moment.
    removeAbandonedFiles(file);
    for (int round = 0; round < 3; ++round) {
        if (!pathExists(file)) {
            std::string why;
            if (createAtomically(file, why) == Creation::Failed) {
                if (movedNote.empty())
                    return inMemory(name + " could not be created (" + why + "): " + memoryOnly + ".");
                return inMemory(movedNote + ", but a new one could not be created (" + why + "): " + memoryOnly + ".");
            }
        }
        Inspection found = inspect(file);
        switch (found.verdict) {
            case Inspection::Verdict::Good: {
                SqliteConnection db(found.db);
                sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
                // Should another copy hold the file just now, the journal mode
                // stays as it is; every mode keeps each commit atomic.
                applyConnectionSettings(db.get());
                return {std::move(db), file, true,
                        movedNote.empty() ? "" : movedNote + " and new empty settings were started."};
            }
            case Inspection::Verdict::ReadOnly: {
                SqliteConnection source(found.db);
                SqliteConnection copy = copyInMemory(source.get());
                if (!copy)
                    return inMemory(name + " cannot be written and could not be read into memory: " + memoryOnly + ".");
                return {std::move(copy), file, false,
                        name + " cannot be written: its values are used, but changes will not be saved."};
            }
            case Inspection::Verdict::Unavailable:
                return inMemory(name + " " + found.reason + "; it was left untouched, and " + memoryOnly + ".");
            case Inspection::Verdict::Bad: break;
        }
        std::string error;
        std::optional<fs::path> movedTo = moveAside(file, error);
        if (!movedTo)
            return inMemory(name + " " + found.reason + " and could not be moved aside (" + error +
                            "); it was left untouched, and " + memoryOnly + ".");
        movedNote = name + " " + found.reason + "; it was moved to " + quoted(*movedTo);
    }
    return inMemory(movedNote + ", and the file kept changing under it: " + memoryOnly + ".");
}

}  // namespace

void CloseSqliteConnection::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

int applyConnectionSettings(sqlite3* db) {
    sqlite3_busy_timeout(db, openingBusyTimeoutMs);
    // WAL keeps each commit to one append; NORMAL can lose the last commits
    // only on power loss, never on a crash of the game.
    int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

SqliteConnection settingsInMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK || createSchema(db.get()) != SQLITE_OK) return nullptr;
    return db;
}

OpenedSettings openSettingsFile(const fs::path& dataDir) {
    OpenedSettings opened = openOrFallBack(dataDir);
    opened.message = singleLine(opened.message);
    return opened;
}

}  // namespace cf
